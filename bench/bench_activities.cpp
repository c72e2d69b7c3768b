// The activity pictures: a page of 20 finished activities, whose 750 x 370 pictures arrive from
// the local API server and are greyed through the image loader's derived-picture load, against
// the same page of 20 running ones (colour pictures only), in one run. The 20 HuodongCell tiles
// are all on screen; each round uses new picture addresses, so nothing comes from a cache.
//   longest stall  the longest time the main thread's event loop did not come round while the
//                  pictures arrived (a zero-interval timer's longest gap)
//   all shown      from the tiles' reload to the last of the 20 pictures shown (for a finished
//                  activity: its greyed copy)
// Goal, in the Debug build scripts/run uses: with greying, the longest stall at most 1.5 times
// the colour-only one, and all 20 shown within 1.5 times the colour-only time.
//   QT_QPA_PLATFORM=offscreen build/bench/bench_activities [rounds]
#include <QApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "Median.h"
#include "fakeapi/PngBytes.h"
#include "framework/AppSettings.h"
#include "goods/HuodongCell.h"
#include "platform/image/ImageLoader.h"
#include "platform/store/DataDir.h"
#include "platform/ui/Animation.h"
#include "services/Huodong.h"
#include "support/ApiFixture.h"

namespace {
constexpr int kCount = 20, kPictureWidth = 750, kPictureHeight = 370, kTileWidth = 375, kTileHeight = 185;

// A wide picture with bands of colour (so a greyed copy shows shades).
QByteArray activityPng(int n) {
    QImage image(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((n * 47) % 360, 200, 240));
    QPainter p(&image);
    for (int band = 0; band < 6; ++band)
        p.fillRect(0, band * kPictureHeight / 6, kPictureWidth, kPictureHeight / 12,
                   QColor::fromHsv((n * 47 + band * 60) % 360, 160, 220));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawEllipse(QPoint(kPictureWidth / 3, kPictureHeight / 2), kPictureHeight / 3, kPictureHeight / 3);
    p.end();
    return pngBytes(image);
}

// A greyed picture has equal colour channels; the colour ones never do.
bool isGrey(const QPixmap &pixmap) {
    const QColor c = pixmap.toImage().pixelColor(pixmap.width() / 2, 2);
    return c.red() == c.green() && c.green() == c.blue();
}

struct Round {
    double stallMs = 0;
    double allShownMs = 0;
};

class Page {
public:
    explicit Page(ApiFixture &fx) : m_fx(fx) {
        m_window.resize(4 * kTileWidth, 5 * kTileHeight);
        for (int i = 0; i < kCount; ++i) {
            auto *cell = new HuodongCell(&m_window);
            cell->setGeometry((i % 4) * kTileWidth, (i / 4) * kTileHeight, kTileWidth, kTileHeight);
            cell->show();
            m_cells << cell;
        }
        m_window.show();
        QCoreApplication::processEvents();
    }

    Round run(bool finished, int round) {
        QList<Huodong *> page;
        QObject owner;
        for (int i = 0; i < kCount; ++i)
            page << Model::initModelFromDictionary<Huodong>(
                QJsonObject{{"id", QString::number(i)},
                            {"imageurl", QStringLiteral("http://%1/bench/huodong/%2.png?round=%3")
                                             .arg(m_fx.api.host())
                                             .arg(i)
                                             .arg(round)},
                            {"title", QStringLiteral("限时活动 %1").arg(i)},
                            {"commrate", "12%"},
                            {"status", finished ? "0" : "1"}},
                &owner);

        // The loop's heartbeat: the longest gap between two turns is the longest stall.
        QElapsedTimer beat;
        qint64 longest = 0;
        QTimer heartbeat;
        heartbeat.setInterval(0);
        QObject::connect(&heartbeat, &QTimer::timeout, [&] {
            longest = std::max(longest, beat.nsecsElapsed());
            beat.restart();
        });

        QElapsedTimer t;
        t.start();
        for (int i = 0; i < kCount; ++i)
            m_cells.at(i)->reload(page.at(i));
        beat.start();
        heartbeat.start();
        const bool done = QTest::qWaitFor([&] { return allShown(finished); }, 60000);
        const qint64 allShown = t.nsecsElapsed();
        heartbeat.stop();
        if (!done)
            std::fprintf(stderr, "round %d: not every picture arrived\n", round);
        // The tiles' pictures are painted before the round ends.
        m_window.repaint();
        ImageLoader::shared()->waitForDiskWrites();
        ImageLoader::shared()->clearMemory();
        return {longest / 1e6, allShown / 1e6};
    }

private:
    bool allShown(bool finished) const {
        for (HuodongCell *cell : m_cells) {
            const QPixmap shown = cell->imgBig()->pixmap();
            if (shown.isNull() || (finished && !isGrey(shown)))
                return false;
        }
        return true;
    }

    ApiFixture &m_fx;
    QWidget m_window;
    QList<HuodongCell *> m_cells;
};
} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(3, atoi(argv[1])) : 9;
    QTemporaryDir data;
    DataDir::setPath(data.path());
    Animation::setScale(0);

    ApiFixture fx;
    QList<QByteArray> pictures;
    for (int i = 0; i < kCount; ++i)
        pictures << activityPng(i);
    fx.api.pages("/bench/huodong/", [&pictures](const FakeRequest &r) {
        const int n = r.path.section('/', -1).section('.', 0, 0).toInt();
        return FakeReply::raw(pictures.value(n), 200, "image/png");
    });

    Page tiles(fx);
    // A warm-up round of each (fonts, picture plugins, the loader's threads).
    tiles.run(false, 0);
    tiles.run(true, 1);
    QList<double> colourStall, colourShown, greyStall, greyShown;
    for (int r = 0; r < rounds; ++r) {
        const Round colour = tiles.run(false, 2 + 2 * r);
        const Round grey = tiles.run(true, 3 + 2 * r);
        colourStall << colour.stallMs;
        colourShown << colour.allShownMs;
        greyStall << grey.stallMs;
        greyShown << grey.allShownMs;
    }
    const double cs = median(colourStall), ca = median(colourShown);
    const double gs = median(greyStall), ga = median(greyShown);
    std::printf("%-22s %18s %16s\n", "20 activities", "longest stall ms", "all shown ms");
    std::printf("%-22s %18.1f %16.1f\n", "running (colour)", cs, ca);
    std::printf("%-22s %18.1f %16.1f\n", "finished (greyed)", gs, ga);
    std::printf("stall ratio %.2f, all-shown ratio %.2f (goal: at most 1.5, medians of %d): %s\n", gs / cs,
                ga / ca, rounds, gs / cs <= 1.5 && ga / ca <= 1.5 ? "met" : "MISSED");
    return 0;
}
