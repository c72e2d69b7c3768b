// The zone list's goods grid: the real screen (ProductViewController: its collection view of
// reused Cell5 tiles) against a QListView in icon mode with uniform item sizes on the same grid,
// whose delegate paints the same tile from the same pictures. 10,000 goods whose pictures come
// from the local API server and are in the image loader's memory before the timed passes.
//   first frame  the reply of the 10,000 goods written by the server, to the painted grid
//   scroll step  one step of 37.5 points with a repaint, over the warm pictures
//   append       a page of 20 more goods: the reply written, to the painted grid
// It also counts the tile widgets alive, checks that the warm pass fetched, decoded and scaled
// no picture on the main thread (every tile shows its picture at once, at its own size, so its
// picture view does not resample it when painting) and that the loader's memory stays within
// its limit after the whole list has gone by. Goal: a scroll step and an append at most twice
// the QListView's; tiles alive the visible count plus a few, whatever the goods count.
//   QT_QPA_PLATFORM=offscreen build/bench/bench_catalogue
#include <QAbstractListModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QListView>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>

#include "Median.h"
#include "app/MainStoryboard.h"
#include "fakeapi/PngBytes.h"
#include "framework/AppSettings.h"
#include "goods/Banner.h"
#include "goods/Cell5.h"
#include "goods/GoodsNumbers.h"
#include "goods/ProductViewController.h"
#include "goods/ProductViewModel.h"
#include "platform/image/ImageLoader.h"
#include "platform/net/NetworkAccess.h"
#include "platform/store/DataDir.h"
#include "platform/store/UserDefaults.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"
#include "support/ApiFixture.h"
#include "widgets/Palette.h"

namespace {
constexpr int kWidth = 375, kHeight = 667, kGoods = 10000, kPage = 20, kPictures = 100;
constexpr int kSteps = 600, kAppends = 15, kPicturePixels = 160;
constexpr double kStep = 37.5; // points per scroll step, a brisk flick
const QString kList = QStringLiteral("/dt/sys/item/list/v1");

QString pictureUrl(const FakeApi &api, int n) {
    return QStringLiteral("http://%1/bench/pic/%2.png").arg(api.host()).arg(n % kPictures);
}

// A goods picture as the catalogue serves them: a plain colour with a light disc.
QByteArray picturePng(int n) {
    QImage image(kPicturePixels, kPicturePixels, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((n * 37) % 360, 120, 230));
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 170));
    p.drawEllipse(QPoint(kPicturePixels / 2, kPicturePixels / 2), kPicturePixels / 4, kPicturePixels / 4);
    p.end();
    return pngBytes(image);
}

QJsonObject goods(const FakeApi &api, int n) {
    return {{"itemid", QString::number(100000 + n)},
            {"title", QStringLiteral("夏季新款纯棉短袖T恤男士宽松半袖 %1号").arg(n)},
            {"price", QStringLiteral("%1.90").arg(20 + n % 200)},
            {"couponprice", QStringLiteral("%1.00").arg(10 + n % 100)},
            {"commission", QStringLiteral("%1.50").arg(1 + n % 30)},
            {"commissionrate", "10.00"},
            {"volume", QString::number((n * 53) % 5000)},
            {"imageurl", pictureUrl(api, n)},
            {"linkurl", QStringLiteral("http://%1/goods/detail.htm?id=%2").arg(api.host()).arg(n)},
            {"advuid", "taobao"},
            {"advdesc", QStringLiteral("淘宝")},
            {"added", false}};
}

// The goods of a page: page 1 holds the 10,000, every later page 20 more.
QByteArray pageReply(const FakeApi &api, int page) {
    const int from = page <= 1 ? 0 : kGoods + (page - 2) * kPage;
    const int count = page <= 1 ? kGoods : kPage;
    QJsonArray list;
    for (int n = from; n < from + count; ++n)
        list.append(goods(api, n));
    return QJsonDocument(QJsonObject{{"success", 1}, {"msg", ""}, {"total", kGoods * 2}, {"data", list}})
        .toJson(QJsonDocument::Compact);
}

// Runs the event loop until done() holds (at most 60 s).
template <class Done> bool waitUntil(Done done) {
    return QTest::qWaitFor(done, 60000);
}

struct Figures {
    double firstFrameMs = 0;
    double stepUs = 0;
    double stepWithButtonUs = 0; // a button over the scrolling area: no pixels are moved
    double appendMs = 0;
    int liveTiles = 0;
    int visibleTiles = 0;
    // The warm pass: tiles that showed no picture at once, tiles given a picture of another
    // size than their picture view's (resampled at paint), picture calls to the server.
    int notAtOnce = 0;
    int resampled = 0;
    int pictureCalls = 0;
    qint64 memoryAfterWholeList = 0;
};

int pictureCalls(const FakeApi &api) {
    int n = 0;
    for (const FakeRequest &r : api.requests())
        if (r.path.startsWith("/bench/pic/"))
            ++n;
    return n;
}

// ----- The real screen -----

class GridRun {
public:
    explicit GridRun(ApiFixture &fx) : m_fx(fx) {}

    Figures run() {
        Figures f;
        auto *window = new Window;
        auto *screen = qobject_cast<ProductViewController *>(
            Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier(
                "ProductViewController"));
        auto *entry = Model::initModelFromDictionary<Banner>(
            QJsonObject{{"name", QStringLiteral("夏季专区")}, {"categoryid", "1"}}, screen);
        screen->setProperty("banner", QVariant::fromValue<QObject *>(entry));
        auto *nav = new NavigationController(screen);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();

        // The clock of a call starts when the server has written its reply.
        QElapsedTimer sinceReply;
        QObject::connect(&m_fx.api, &FakeApi::replyWritten, window, [&](const FakeRequest &r) {
            if (r.path == kList)
                sinceReply.start();
        });
        QList<double> arrivals;
        // After the screen's own observer, which has laid the page out by then.
        QObject::connect(screen->productViewModel(), &ProductViewModel::productArrayChanged, window,
                         [&](ProductArray *page) {
                             if (!page)
                                 return;
                             screen->cv()->repaint();
                             arrivals << sinceReply.nsecsElapsed() / 1e6;
                         });
        // The first appearance sends page 1.
        waitUntil([&] { return arrivals.size() == 1 && screen->goods().size() == kGoods; });
        f.firstFrameMs = arrivals.value(0);
        CollectionView *cv = screen->cv();

        // Warm: a pass over the first pictures' goods, as a user scrolling there would.
        const double max = cv->contentSize().height() - cv->height();
        for (double y = 0; y < 2.0 * kPictures / 2 * 280; y += kHeight / 2.0) {
            cv->setContentOffset({0, y});
            waitUntil([&] { return allShown(cv); });
            cv->repaint();
        }

        // Timed: steps over the warm pictures, watching every tile; first with the back-to-top
        // button where the screen puts it, over the grid, then with the button taken off.
        const int callsBefore = pictureCalls(m_fx.api);
        f.stepWithButtonUs = timeSteps(cv, max, f);
        // Moved aside, the screen would put it back as soon as the list passes 1000 points down;
        // off the window, as when its screen goes, it stays away.
        screen->scrollBtn()->takeOffWindow();
        f.stepUs = timeSteps(cv, max, f);
        screen->scrollBtn()->putOnWindow(window);
        f.pictureCalls = pictureCalls(m_fx.api) - callsBefore;
        f.visibleTiles = tilesIn(cv->visibleCells());

        // Appends at the end of the list, as pull-ups there.
        cv->setContentOffset({0, max});
        cv->repaint();
        for (int i = 0; i < kAppends; ++i) {
            const int before = int(screen->goods().size());
            const qsizetype arrived = arrivals.size();
            screen->handlePullLoader(screen->footer(), 1);
            waitUntil([&] { return arrivals.size() > arrived && screen->goods().size() == before + kPage; });
        }
        f.appendMs = median(arrivals.mid(1));

        // The whole list, one screen a step, then back to the middle.
        const double end = cv->contentSize().height() - cv->height();
        for (double at = 0; at <= end; at += kHeight) {
            cv->setContentOffset({0, at});
            cv->repaint();
            QCoreApplication::processEvents();
        }
        cv->setContentOffset({0, end / 2});
        cv->repaint();
        waitUntil([&] { return allShown(cv); });
        f.liveTiles = int(cv->findChildren<Cell5 *>().size());
        f.memoryAfterWholeList = ImageLoader::shared()->memoryUse();

        delete nav;
        delete window;
        return f;
    }

private:
    // Microseconds a step, without the watching.
    static double timeSteps(CollectionView *cv, double max, Figures &f) {
        QHash<QLabel *, qint64> shownKey;
        double y = 0;
        qint64 watching = 0;
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < kSteps; ++i) {
            y += kStep;
            if (y > max)
                y = 0;
            cv->setContentOffset({0, y});
            cv->repaint();
            QElapsedTimer w;
            w.start();
            for (CollectionCell *c : cv->visibleCells()) {
                auto *tile = qobject_cast<Cell5 *>(c);
                if (!tile || !tile->product)
                    continue;
                const QPixmap shown = tile->img->pixmap();
                if (shown.isNull()) {
                    ++f.notAtOnce;
                    continue;
                }
                // A new pixmap in the view, of a size other than the view's: painting it scaled it.
                if (shownKey.value(tile->img) != shown.cacheKey() &&
                    shown.deviceIndependentSize().toSize() != tile->img->size())
                    ++f.resampled;
                shownKey.insert(tile->img, shown.cacheKey());
            }
            watching += w.nsecsElapsed();
        }
        return (t.nsecsElapsed() - watching) / 1e3 / kSteps;
    }
    static int tilesIn(const QList<CollectionCell *> &cells) {
        return int(std::count_if(cells.begin(), cells.end(),
                                 [](CollectionCell *c) { return qobject_cast<Cell5 *>(c) != nullptr; }));
    }
    // Every tile in view shows its picture, in its final form: at the size of its picture view.
    static bool allShown(CollectionView *cv) {
        for (CollectionCell *c : cv->visibleCells()) {
            auto *tile = qobject_cast<Cell5 *>(c);
            if (!tile || !tile->product)
                continue;
            const QPixmap shown = tile->img->pixmap();
            if (shown.isNull() || shown.deviceIndependentSize().toSize() != tile->img->size())
                return false;
        }
        return true;
    }

    ApiFixture &m_fx;
};

// ----- The reference: a QListView painting the same tiles -----

class GoodsModel : public QAbstractListModel {
public:
    QList<QJsonObject> goods;
    int rowCount(const QModelIndex &parent) const override {
        return parent.isValid() ? 0 : int(goods.size());
    }
    QVariant data(const QModelIndex &index, int role) const override {
        return role == Qt::DisplayRole ? QVariant(index.row()) : QVariant();
    }
    void append(const QJsonArray &list) {
        beginInsertRows({}, int(goods.size()), int(goods.size() + list.size()) - 1);
        for (const QJsonValue &v : list)
            goods << v.toObject();
        endInsertRows();
    }
};

QFont pixelFont(int size) {
    QFont f = QApplication::font();
    f.setPixelSize(size);
    return f;
}

// Paints what Cell5 shows, from the loader's pictures in memory.
class TileDelegate : public QStyledItemDelegate {
public:
    TileDelegate(const GoodsModel *model, QSize tile) : m_model(model), m_tile(tile) {}
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
        const QJsonObject &g = m_model->goods.at(index.row());
        const QRect r(option.rect.topLeft(), m_tile);
        const int w = r.width(), h = r.height(), pic = std::min(w, h - 80);
        p->fillRect(r, Qt::white);
        const QImage image = ImageLoader::shared()->imageFromMemory(g.value("imageurl").toString());
        if (!image.isNull())
            p->drawImage(QRect(r.x(), r.y(), w, pic), image);
        const QString shop = g.value("advdesc").toString();
        p->drawPixmap(QRect(r.x(), r.y() + pic - 20, 12 * int(shop.size()) + 5, 15), m_shopGround);
        p->setFont(pixelFont(10));
        p->setPen(Qt::white);
        p->drawText(QRect(r.x() + 3, r.y() + pic - 20, w - 6, 15), Qt::AlignVCenter, shop);
        p->setFont(pixelFont(12));
        p->setPen(QColor(51, 51, 51));
        p->drawText(QRect(r.x() + 5, r.y() + pic + 4, w - 10, 30),
                    Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, g.value("title").toString());
        p->setFont(pixelFont(14));
        p->setPen(QColor(255, 102, 0));
        p->drawText(QRect(r.x() + 5, r.y() + pic + 36, w / 2 + 10, 18), Qt::AlignVCenter,
                    QStringLiteral("¥%1").arg(GoodsNumbers::shownPrice(g.value("couponprice").toString(),
                                                                       g.value("price").toString())));
        p->setFont(pixelFont(10));
        p->setPen(QColor(153, 153, 153));
        p->drawText(QRect(r.x() + w / 2, r.y() + pic + 36, w / 2 - 5, 18), Qt::AlignRight | Qt::AlignVCenter,
                    QStringLiteral("售出%1件").arg(g.value("volume").toString()));
        p->setFont(pixelFont(11));
        p->setPen(Palette::orange);
        p->drawText(QRect(r.x() + 5, r.y() + h - 24, w - 72, 18), Qt::AlignVCenter,
                    QStringLiteral("佣金 ¥%1").arg(g.value("commission").toString()));
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(Qt::NoPen);
        p->setBrush(Palette::orange);
        p->drawRoundedRect(QRect(r.x() + w - 64, r.y() + h - 26, 59, 22), 2, 2);
        p->setRenderHint(QPainter::Antialiasing, false);
        p->setPen(Qt::white);
        p->drawText(QRect(r.x() + w - 64, r.y() + h - 26, 59, 22), Qt::AlignCenter,
                    QStringLiteral("添至店铺"));
        p->setPen(QColor(221, 221, 221));
        p->setBrush(Qt::NoBrush);
        p->drawRect(r.adjusted(0, 0, -1, -1));
        p->drawLine(r.x(), r.y() + pic, r.right(), r.y() + pic);
    }
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return m_tile; }

private:
    const GoodsModel *m_model;
    QSize m_tile;
    QPixmap m_shopGround = Image::imageNamed("img_bg.png");
};

class ListRun {
public:
    ListRun(ApiFixture &fx, QSize tile, QSize grid) : m_fx(fx), m_tile(tile), m_grid(grid) {
        for (int page = 1; page <= 1 + kAppends; ++page)
            fx.api.page(QStringLiteral("/bench/list/%1").arg(page),
                        FakeReply::raw(pageReply(fx.api, page), 200, "application/json"));
    }

    Figures run() {
        Figures f;
        QWidget window;
        window.resize(kWidth, kHeight);
        window.show();
        GoodsModel model;
        TileDelegate delegate(&model, m_tile);
        auto *view = new QListView(&window);
        view->setGeometry(0, 64, kWidth, kHeight - 64);
        view->setViewMode(QListView::IconMode);
        // The tiles of a phone grid stay in place (icon mode would let them be dragged about).
        view->setMovement(QListView::Static);
        view->setResizeMode(QListView::Adjust);
        view->setUniformItemSizes(true);
        view->setGridSize(m_grid);
        view->setSpacing(0);
        view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setItemDelegate(&delegate);
        view->setModel(&model);
        view->show();
        QCoreApplication::processEvents();

        QElapsedTimer sinceReply;
        QObject::connect(&m_fx.api, &FakeApi::replyWritten, &window, [&](const FakeRequest &r) {
            if (r.path.startsWith("/bench/list/"))
                sinceReply.start();
        });
        QList<double> arrivals;
        auto fetch = [&](int page) {
            QNetworkReply *reply = NetworkAccess::manager()->get(QNetworkRequest(
                QUrl(QStringLiteral("http://%1/bench/list/%2").arg(m_fx.api.host()).arg(page))));
            QObject::connect(reply, &QNetworkReply::finished, &window, [&, reply] {
                reply->deleteLater();
                const QJsonArray list =
                    QJsonDocument::fromJson(reply->readAll()).object().value("data").toArray();
                model.append(list);
                view->repaint();
                arrivals << sinceReply.nsecsElapsed() / 1e6;
            });
        };
        fetch(1);
        waitUntil([&] { return arrivals.size() == 1; });
        f.firstFrameMs = arrivals.value(0);

        QScrollBar *bar = view->verticalScrollBar();
        auto steps = [&] {
            const int max = bar->maximum();
            double y = 0;
            QElapsedTimer t;
            t.start();
            for (int i = 0; i < kSteps; ++i) {
                y += kStep;
                if (y > max)
                    y = 0;
                bar->setValue(int(y));
                view->repaint();
            }
            return t.nsecsElapsed() / 1e3 / kSteps;
        };
        {
            // A button of the back-to-top button's size and place over the list.
            QPushButton button(&window);
            button.setGeometry(kWidth - 50, kHeight - 50, 40, 40);
            button.show();
            f.stepWithButtonUs = steps();
        }
        f.stepUs = steps();

        bar->setValue(bar->maximum());
        view->repaint();
        for (int i = 0; i < kAppends; ++i) {
            const qsizetype arrived = arrivals.size();
            fetch(2 + i);
            waitUntil([&] { return arrivals.size() > arrived; });
        }
        f.appendMs = median(arrivals.mid(1));
        return f;
    }

private:
    ApiFixture &m_fx;
    QSize m_tile, m_grid;
};

bool loadPictures(ApiFixture &fx) {
    int left = kPictures;
    QObject context;
    for (int n = 0; n < kPictures; ++n)
        ImageLoader::shared()->loadImage(pictureUrl(fx.api, n), &context,
                                         [&left](const QImage &) { --left; });
    waitUntil([&] { return left == 0; });
    for (int n = 0; n < kPictures; ++n)
        if (ImageLoader::shared()->imageFromMemory(pictureUrl(fx.api, n)).isNull())
            return false;
    return true;
}
} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir data;
    DataDir::setPath(data.path());
    Animation::setScale(0);
    Screen::setSize({kWidth, kHeight});
    MainStoryboard::registerAll();
    // The 10,000 goods come as one reply, past the cap meant for a page of 20.
    AppSettings::setReplyCapBytes(64ll * 1024 * 1024);

    ApiFixture fx;
    fx.signIn();
    for (int n = 0; n < kPictures; ++n)
        fx.api.page(QStringLiteral("/bench/pic/%1.png").arg(n),
                    FakeReply::raw(picturePng(n), 200, "image/png"));
    fx.api.script(kList, [&fx](const FakeRequest &r) {
        const QByteArray body = pageReply(fx.api, r.field("pageindex").toInt());
        return FakeReply::raw(body, 200, "application/json");
    });
    if (!loadPictures(fx)) {
        std::fprintf(stderr, "the pictures did not load\n");
        return 1;
    }

    // The screen's tile and its pitch (sizeForItem, insets 10, spacing 10).
    const double g = kWidth / 320.0;
    const QSize tile(int((kWidth - 30 * g) / 2), int(225 * g));
    const QSize grid(kWidth / 2, tile.height() + 10);

    GridRun grid1(fx);
    const Figures real = grid1.run();
    ListRun list1(fx, tile, grid);
    const Figures ref = list1.run();

    std::printf("%-14s %16s %10s %11s\n", "view", "first frame ms", "step us", "append ms");
    std::printf("%-14s %16.1f %10.1f %11.2f\n", "zone grid", real.firstFrameMs, real.stepUs, real.appendMs);
    std::printf("%-14s %16.1f %10.1f %11.2f\n", "QListView", ref.firstFrameMs, ref.stepUs, ref.appendMs);
    std::printf(
        "with a button over the scrolling area (no pixels moved, every tile repainted): step %.1f us, "
        "QListView %.1f us, ratio %.2f\n",
        real.stepWithButtonUs, ref.stepWithButtonUs, real.stepWithButtonUs / ref.stepWithButtonUs);
    const double stepRatio = real.stepUs / ref.stepUs, appendRatio = real.appendMs / ref.appendMs;
    std::printf("step ratio %.2f, append ratio %.2f (goal: at most 2): %s\n", stepRatio, appendRatio,
                stepRatio <= 2 && appendRatio <= 2 ? "met" : "MISSED");
    const bool fewTiles = real.liveTiles <= real.visibleTiles + 6;
    std::printf("tiles alive %d, in view %d, goods %d (goal: the visible count plus a few): %s\n",
                real.liveTiles, real.visibleTiles, kGoods + kAppends * kPage, fewTiles ? "met" : "MISSED");
    const bool warm = real.notAtOnce == 0 && real.resampled == 0 && real.pictureCalls == 0;
    std::printf(
        "warm pass: %d tiles without their picture at once, %d pictures resampled at paint, %d picture "
        "calls: %s\n",
        real.notAtOnce, real.resampled, real.pictureCalls, warm ? "met" : "MISSED");
    const qint64 limit = ImageLoader::shared()->memoryLimit();
    std::printf("loader memory after the whole list: %.1f MB of %.1f MB: %s\n",
                real.memoryAfterWholeList / 1048576.0, limit / 1048576.0,
                real.memoryAfterWholeList <= limit ? "met" : "MISSED");
    return 0;
}
