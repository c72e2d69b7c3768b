#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include "platform/ui/Image.h"
#include "support/TestMain.h"

// Every picture that the app's code names in full is among its resources (a tip's picture in
// each of its screen-height variants), so that no screen shows an empty space where a picture
// belongs. Names made up at run time ("tab%1.png") are left to the screens' own tests.
class TestPictures : public QObject {
    Q_OBJECT

    static bool isThere(const QString &name) {
        if (Image::exists(name))
            return true;
        for (const char *variant : {"t1_", "t2_", "t3_", "t4_"})
            if (!Image::exists(QLatin1String(variant) + name))
                return false;
        return true;
    }

private slots:
    void everyNamedPictureIsThere() {
        const QString src = QFINDTESTDATA("../../src/app");
        QVERIFY2(!src.isEmpty(), "the app's sources are not beside the tests");
        const QRegularExpression named(QStringLiteral("\"([A-Za-z0-9_\\-]+\\.png)\""));
        QStringList missing;
        int seen = 0;
        QDirIterator it(src + "/..", {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(file.readAll());
            for (const QRegularExpressionMatch &m : named.globalMatch(text)) {
                ++seen;
                if (!isThere(m.captured(1)))
                    missing << m.captured(1) + " (" + QFileInfo(file).fileName() + ")";
            }
        }
        QVERIFY(seen > 50);
        missing.removeDuplicates();
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
    }
};

SF_TEST_MAIN(TestPictures)
#include "tst_pictures.moc"
