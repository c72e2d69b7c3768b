#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "fakeapi/FakeApi.h"
#include "fakeapi/PngBytes.h"
#include "platform/image/ImageLoader.h"
#include "platform/ui/TableCell.h"
#include "platform/ui/TableView.h"
#include "support/CountingNetworkManager.h"
#include "support/TestMain.h"

namespace {
QByteArray pngOf(const QColor &color, const QSize &size = {8, 8}) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    return pngBytes(image);
}

QColor shownColor(const QLabel &label) {
    const QPixmap pixmap = label.pixmap();
    return pixmap.isNull() ? QColor() : pixmap.toImage().pixelColor(0, 0);
}
} // namespace

// The local API server serving /pic/<name>.png in the colour of its name (404 for a name that
// is no colour). Picture fetches carry no signature, so the call checks are off.
class PictureServer {
public:
    PictureServer() {
        m_api.setChecking(false);
        port = m_api.listen();
    }
    QString url(const QString &name, int delayMs = 0) {
        const QString path = "/pic/" + name;
        const QString colour = name.section('.', 0, 0);
        const FakeReply reply = QColor::isValidColorName(colour)
                                    ? FakeReply::raw(pngOf(QColor::fromString(colour)), 200, "image/png")
                                    : FakeReply::status(404);
        m_api.script(path, reply.after(delayMs));
        return QString("http://127.0.0.1:%1%2").arg(port).arg(path);
    }
    int hits(const QString &name) const { return m_api.count("/pic/" + name); }
    quint16 port = 0;

private:
    FakeApi m_api;
};

// A list whose rows show one picture each; the first rows' pictures come slowly.
class PictureRows : public TableViewDataSource {
public:
    PictureRows(PictureServer &server, ImageLoader &loader) : server(server), loader(loader) {}
    int numberOfRows(TableView *, int) override { return 40; }
    TableCell *cellForRow(TableView *table, const IndexPath &path) override {
        TableCell *cell = table->dequeueReusableCell("Row");
        asked << path.row;
        auto *picture = cell->contentView()->findChild<QLabel *>();
        loader.setImage(picture, server.url(colourOf(path.row), path.row < 4 ? 300 : 0));
        return cell;
    }
    static QString colourOf(int row) {
        static const QStringList colours{"red", "green", "blue", "navy", "olive", "teal", "maroon", "purple"};
        return colours[row % colours.size()] + ".png";
    }
    PictureServer &server;
    ImageLoader &loader;
    QList<int> asked;
};

class TestImageLoader : public QObject {
    Q_OBJECT
private slots:
    void loadsIntoViewAfterPlaceholderThenFromMemory() {
        PictureServer server;
        QVERIFY(server.port);
        QTemporaryDir dir;
        ImageLoader loader(dir.path());
        QLabel view;
        QPixmap placeholder(4, 4);
        placeholder.fill(Qt::gray);

        bool done = false;
        loader.setImage(&view, server.url("red.png"), placeholder,
                        [&](const QImage &image) { done = !image.isNull(); });
        QCOMPARE(shownColor(view), QColor(Qt::gray));
        QTRY_VERIFY(done);
        QCOMPARE(shownColor(view), QColor("red"));

        // Second time: straight from memory, before the call returns.
        QLabel other;
        loader.setImage(&other, server.url("red.png"), placeholder);
        QCOMPARE(shownColor(other), QColor("red"));
        QCOMPARE(server.hits("red.png"), 1);
        QVERIFY(loader.diskImageExists(server.url("red.png")));
    }

    void fetchesThroughTheEngineHandedIn() {
        PictureServer server;
        QTemporaryDir dir;
        CountingNetworkManager network;
        ImageLoader loader(dir.path(), nullptr, &network);
        QLabel view;
        loader.setImage(&view, server.url("teal.png"));
        QTRY_COMPARE(shownColor(view), QColor("teal"));
        QCOMPARE(network.transfers, 1);
    }

    void diskCacheSurvivesRestart() {
        QTemporaryDir dir;
        QString url;
        {
            PictureServer server;
            url = server.url("blue.png");
            ImageLoader loader(dir.path());
            bool done = false;
            loader.loadImage(url, this, [&](const QImage &) { done = true; });
            QTRY_VERIFY(done);
            // A picture the app derived from it, kept under its own key.
            loader.storeImage(QImage::fromData(pngOf(QColor("green"))), url + "+0000");
            loader.waitForDiskWrites();
        } // server gone: only the disk can answer now

        ImageLoader restarted(dir.path());
        QVERIFY(restarted.imageFromMemory(url).isNull());
        QVERIFY(restarted.diskImageExists(url));
        QVERIFY(restarted.diskImageExists(url + "+0000"));
        QVERIFY(!restarted.diskImageExists(url + "+0001"));
        QLabel view;
        restarted.setImage(&view, url);
        QTRY_COMPARE(shownColor(view), QColor("blue"));
        QLabel derived;
        restarted.setImage(&derived, url + "+0000");
        QTRY_COMPARE(shownColor(derived), QColor("green"));
        // Cache files are named by a hash, never by the key itself.
        QVERIFY(QFileInfo(restarted.cacheFilePath("../../x?y")).absolutePath() ==
                QFileInfo(dir.path()).absoluteFilePath());
    }

    void failedLoadKeepsPlaceholder_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("limit");
        QTest::newRow("404") << "nocolour.png" << qint64(0);
        QTest::newRow("no address") << "" << qint64(0);
        QTest::newRow("not http") << "ftp" << qint64(0);
        // A picture longer than the loader takes is not read at all.
        QTest::newRow("past the size cap") << "red.png" << qint64(16);
    }
    void failedLoadKeepsPlaceholder() {
        QFETCH(QString, name);
        QFETCH(qint64, limit);
        PictureServer server;
        QTemporaryDir dir;
        ImageLoader loader(dir.path());
        if (limit > 0)
            loader.setDownloadLimit(limit);
        QLabel view;
        QPixmap placeholder(4, 4);
        placeholder.fill(Qt::yellow);
        const QString url = name.isEmpty()  ? QString()
                            : name == "ftp" ? QString("ftp://127.0.0.1/x.png")
                                            : server.url(name);
        bool finished = false, gotImage = true;
        loader.setImage(&view, url, placeholder, [&](const QImage &image) {
            finished = true;
            gotImage = !image.isNull();
        });
        QTRY_VERIFY(finished);
        QVERIFY(!gotImage);
        QCOMPARE(shownColor(view), QColor(Qt::yellow));
        QVERIFY(!loader.diskImageExists(url));
    }

    void reusedCellNeverShowsTheOldRowsPicture() {
        PictureServer server;
        QTemporaryDir dir;
        ImageLoader loader(dir.path());
        bool warm = false;
        loader.loadImage(server.url("green.png"), this, [&](const QImage &) { warm = true; });
        QTRY_VERIFY(warm);

        QLabel cell;
        bool oldDone = false;
        // The old row's picture is slow: it arrives after the cell shows the new row.
        loader.setImage(&cell, server.url("red.png", 200), {}, [&](const QImage &) { oldDone = true; });
        // The cell is reused for another row before the first picture has come.
        loader.setImage(&cell, server.url("green.png"));
        QCOMPARE(shownColor(cell), QColor("green"));
        QObject other;
        bool redArrived = false;
        loader.loadImage(server.url("red.png", 200), &other, [&](const QImage &) { redArrived = true; });
        QTRY_VERIFY(redArrived);
        QCoreApplication::processEvents();
        QVERIFY(!oldDone);
        QCOMPARE(shownColor(cell), QColor("green"));

        // An explicit cancel stops the delivery as well.
        QPushButton button;
        bool buttonDone = false;
        loader.setImage(&button, server.url("purple.png"), {}, [&](const QImage &) { buttonDone = true; });
        loader.cancel(&button);
        bool purpleArrived = false;
        loader.loadImage(server.url("purple.png"), &other, [&](const QImage &) { purpleArrived = true; });
        QTRY_VERIFY(purpleArrived);
        QCoreApplication::processEvents();
        QVERIFY(!buttonDone);
        QVERIFY(button.icon().isNull());
    }

    void listRowsShowTheirOwnPictures() {
        PictureServer server;
        QTemporaryDir dir;
        ImageLoader loader(dir.path());
        TableView table;
        table.resize(320, 120);
        table.setRowHeight(60);
        table.registerCell("Row", [] {
            auto *cell = new TableCell("Row");
            auto *picture = new QLabel(cell->contentView());
            picture->setGeometry(0, 0, 60, 60);
            return cell;
        });
        PictureRows rows(server, loader);
        table.setDataSource(&rows);
        table.show();
        table.reloadData();
        // Off to rows 13 and 14 before the first rows' pictures have come: their cells are reused.
        table.setContentOffset(QPointF(0, 60 * 13));
        QObject waiter;
        int slowDone = 0;
        for (int row = 0; row < 4; ++row)
            loader.loadImage(server.url(PictureRows::colourOf(row), 300), &waiter,
                             [&](const QImage &) { ++slowDone; });
        QTRY_COMPARE_WITH_TIMEOUT(slowDone, 4, 10000);
        QCoreApplication::processEvents();
        // Fewer cells than rows asked for: the first rows' cells now show later rows.
        QVERIFY(table.liveCellCount() < rows.asked.size());
        for (TableCell *cell : table.visibleCells()) {
            const int row = table.indexPathForCell(cell).row;
            QTRY_COMPARE(shownColor(*cell->contentView()->findChild<QLabel *>()),
                         QColor(PictureRows::colourOf(row).section('.', 0, 0)));
        }
    }

    void buttonGetsPicture() {
        PictureServer server;
        QTemporaryDir dir;
        ImageLoader loader(dir.path());
        QPushButton button;
        loader.setImage(&button, server.url("navy.png"));
        QTRY_VERIFY(!button.icon().isNull());
        QCOMPARE(button.icon().pixmap(8, 8).toImage().pixelColor(0, 0), QColor("navy"));
    }

    // A stretched view gets its picture at its own size, scaled once and then served from memory.
    void fittedPictureIsScaledOnceToTheView() {
        PictureServer server;
        QTemporaryDir dir;
        ImageLoader loader(dir.path());
        const QString url = server.url("olive.png");
        QLabel view;
        view.setScaledContents(true);
        view.resize(30, 20);
        loader.setFittedImage(&view, url);
        QTRY_VERIFY(!view.pixmap().isNull());
        QCOMPARE(view.pixmap().deviceIndependentSize().toSize(), QSize(30, 20));
        QCOMPARE(shownColor(view), QColor("olive"));
        const qint64 kept = loader.memoryUse();
        QCOMPARE(kept, qint64(8 * 8 * 4 + 30 * 20 * 4)); // the picture and its fitted copy

        // Another view of that size: at once, nothing scaled or kept anew.
        QLabel again;
        again.setScaledContents(true);
        again.resize(30, 20);
        loader.setFittedImage(&again, url);
        QCOMPARE(again.pixmap().deviceIndependentSize().toSize(), QSize(30, 20));
        QCOMPARE(loader.memoryUse(), kept);
        QCOMPARE(server.hits("olive.png"), 1);

        // A new size: the picture in memory at once, then its copy at that size.
        QLabel wider;
        wider.setScaledContents(true);
        wider.resize(40, 20);
        loader.setFittedImage(&wider, url);
        QCOMPARE(wider.pixmap().size(), QSize(8, 8));
        QTRY_COMPARE(wider.pixmap().deviceIndependentSize().toSize(), QSize(40, 20));
        // Keeping what is shown: the old picture stays until the new one's copy is there.
        loader.setFittedImage(&wider, server.url("navy.png"), true);
        QCOMPARE(shownColor(wider), QColor("olive"));
        QTRY_COMPARE(shownColor(wider), QColor("navy"));
        QCOMPARE(wider.pixmap().deviceIndependentSize().toSize(), QSize(40, 20));

        // A view with no size yet gets the picture as it is.
        QLabel unsized;
        unsized.resize(0, 0);
        loader.setFittedImage(&unsized, url);
        QCOMPARE(unsized.pixmap().size(), QSize(8, 8));
    }

    void aReusedFittedViewNeverShowsTheOldPicture() {
        PictureServer server;
        QTemporaryDir dir;
        ImageLoader loader(dir.path());
        QLabel view;
        view.setScaledContents(true);
        view.resize(16, 16);
        loader.setFittedImage(&view, server.url("red.png", 200));
        loader.setFittedImage(&view, server.url("green.png"));
        QTRY_COMPARE(shownColor(view), QColor("green"));
        QObject other;
        bool redArrived = false;
        loader.loadImage(server.url("red.png", 200), &other, [&](const QImage &) { redArrived = true; });
        QTRY_VERIFY(redArrived);
        QCoreApplication::processEvents();
        QCOMPARE(shownColor(view), QColor("green"));
        // A plain load into the view replaces a fitted one on its way too.
        loader.setFittedImage(&view, server.url("blue.png", 200));
        loader.setImage(&view, server.url("green.png"));
        bool blueArrived = false;
        loader.loadImage(server.url("blue.png", 200), &other, [&](const QImage &) { blueArrived = true; });
        QTRY_VERIFY(blueArrived);
        QCoreApplication::processEvents();
        QCOMPARE(shownColor(view), QColor("green"));
    }

    // A look (here the picture inverted) is made on the fitted copy in the pool, for the view,
    // then on the whole picture, which is kept under its own key in memory and on disk: other
    // sizes and later showings only scale that.
    void aLookIsMadeForTheViewThenKept() {
        PictureServer server;
        QTemporaryDir dir;
        ImageLoader loader(dir.path());
        const QString url = server.url("olive.png");
        const QString lookKey = url + "+inverted";
        QAtomicInt made = 0;
        const ImageLoader::Look inverted{"+inverted", [&made](const QImage &source) {
                                             made.fetchAndAddRelaxed(1);
                                             QImage out = source.convertToFormat(QImage::Format_RGB32);
                                             out.invertPixels();
                                             return out;
                                         }};
        const QColor olive("olive");
        const QColor expected(255 - olive.red(), 255 - olive.green(), 255 - olive.blue());
        for (int showing = 1; showing <= 3; ++showing) {
            if (showing == 3) {
                loader.waitForDiskWrites();
                QVERIFY(loader.diskImageExists(lookKey));
                loader.clearMemory();
            }
            QLabel view;
            view.setScaledContents(true);
            view.resize(showing == 2 ? QSize(40, 20) : QSize(30, 20));
            loader.setFittedImage(&view, url, false, inverted);
            QTRY_COMPARE(view.pixmap().deviceIndependentSize().toSize(), view.size());
            QCOMPARE(shownColor(view), expected);
            if (showing == 1) {
                QTRY_VERIFY(!loader.imageFromMemory(lookKey).isNull());
                QCOMPARE(loader.imageFromMemory(lookKey).size(), QSize(8, 8));
                QCOMPARE(loader.imageFromMemory(lookKey).pixelColor(0, 0), expected);
            }
            QCOMPARE(made.loadRelaxed(), 2);
        }
        QCOMPARE(server.hits("olive.png"), 1);
    }

    void memoryStaysWithinLimit() {
        PictureServer server;
        QTemporaryDir dir;
        ImageLoader loader(dir.path());
        const qint64 onePicture = 8 * 8 * 4;
        loader.setMemoryLimit(onePicture * 2);
        int done = 0;
        const QStringList names{"red.png", "green.png", "blue.png", "black.png"};
        for (const QString &n : names)
            loader.loadImage(server.url(n), this, [&](const QImage &) { ++done; });
        QTRY_COMPARE(done, int(names.size()));
        QVERIFY(loader.memoryUse() <= onePicture * 2);
        // Dropped from memory, still on disk.
        for (const QString &n : names)
            QVERIFY(loader.diskImageExists(server.url(n)));
    }
};

SF_TEST_MAIN(TestImageLoader)
#include "tst_imageloader.moc"
