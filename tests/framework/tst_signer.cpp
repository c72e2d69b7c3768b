/*
 * Checks the signature texts that Signer builds against fixed upper-case hex digests. A single
 * table-driven test picks the call by the row's form name, while the timestamp and version stay
 * constant, so a digest can change only with the inputs, the key or the way the text is put
 * together. A second test looks at the shape of the key itself.
 */
#include <QTest>

#include "framework/BaseRequest.h"
#include "framework/Signer.h"
#include "framework/UserInfo.h"
#include "platform/system/Clock.h"
#include "support/TestMain.h"

// Expected digests computed with Python's hashlib over the same texts (key K of the build).
class TestSigner : public QObject {
    Q_OBJECT
private slots:
    void forms_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("expected");
        QTest::newRow("token") << "token"
                               << "tok123"
                               << "oid1"
                               << "69A3F780BBD8DC11DEBC96B6BFEF9DCB";
        // Null strings must still yield a digest.
        QTest::newRow("token signed out")
            << "token" << QString() << QString() << "89C11DB2E0202568B6593D13B265E7F3";
        // Chinese and accented letters make the digest depend on how the text is turned into
        // bytes, which ASCII rows cannot show.
        QTest::newRow("token non-ASCII") << "token"
                                         << "令牌é"
                                         << "用户"
                                         << "2A408E89EA12CEF333D261F5DE865B7A";
        QTest::newRow("login") << "login"
                               << "13800000000"
                               << ""
                               << "6BB5CE646D888CE7B55CDFF4D5BD6F11";
        QTest::newRow("login non-ASCII") << "login"
                                         << "张三"
                                         << ""
                                         << "2DCDE3340E3FB20041A2B000E5896414";
        QTest::newRow("outside login") << "outside"
                                       << ""
                                       << ""
                                       << "DCF487E58FA693C020FEC327983D2883";
        QTest::newRow("mobile") << "mobile"
                                << "13800000000"
                                << ""
                                << "96E7BAE685212797D7438797C9DAF576";
    }
    void forms() {
        QFETCH(QString, form);
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, expected);
        // The expected digests hold only for this time together with "v1"; changing either means
        // computing every row again.
        const qint64 ts = 1700000000;
        QString got;
        // Any other form name falls through to mobileForm, so a mistyped name in a new row shows
        // up as a digest mismatch.
        if (form == "token")
            got = Signer::tokenForm(a, b, ts, "v1");
        else if (form == "login")
            got = Signer::loginForm(a, ts, "v1");
        else if (form == "outside")
            got = Signer::outsideLoginForm(ts, "v1");
        else
            got = Signer::mobileForm(a, ts, "v1");
        QCOMPARE(got, expected);
    }

    void signingKeyIs32LowerHex() {
        const QString k = Signer::signingKey();
        QCOMPARE(k.size(), 32);
        // In a regular expression $ also matches before a final newline; the size check above
        // rules that case out.
        QVERIFY(QRegularExpression("^[0-9a-f]{32}$").match(k).hasMatch());
    }
};

SF_TEST_MAIN(TestSigner)
#include "tst_signer.moc"
