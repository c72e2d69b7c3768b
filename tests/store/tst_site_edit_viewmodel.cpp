/*
 * Drives SiteEditViewModel through real requests and checks both ends: the parameters and files
 * that reached the fake server, and the view model fields, signals and alerts that followed. Each
 * test builds an ApiFixture, signs in, creates the view model, starts a call and waits for that
 * request's outcome before looking at anything, because replies arrive asynchronously. Where a
 * reply matters it is scripted for its path before the call is made. The _data functions supply
 * the rows for the test of the same name, and what outlives a test, the alerts and the signed-in
 * user, is cleared between rows.
 */
#include <QBuffer>
#include <QImageReader>
#include <QTest>

#include "fakeapi/routes/StoreRoutes.h"
#include "framework/Response.h"
#include "framework/UserInfo.h"
#include "platform/ui/AlertView.h"
#include "store/AvatarRequest.h"
#include "store/BgEditRequest.h"
#include "store/BgUploadRequest.h"
#include "store/SiteEditRequest.h"
#include "store/SiteEditViewModel.h"
#include "support/ApiFixture.h"
#include "support/TestMain.h"

// Replies are carried in a QTest data column, which stores its values through the metatype system,
// so this has to stand before the class that uses them.
Q_DECLARE_METATYPE(FakeReply)

// The store edit view model against the local server: what each call sends and what its reply
// sets, and how a cropped picture becomes an upload.
class TestSiteEditViewModel : public QObject {
    Q_OBJECT

    static QString alertText() {
        // A dismissed alert counts as none, so an empty result means that nothing is on screen.
        AlertView *alert = AlertView::lastAlert();
        return alert && alert->isShown() ? alert->message() : QString();
    }

    // A single flat colour is enough, since the tests look at sizes and format and never at
    // pixels.
    static QImage picture(int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(QColor(30, 144, 255));
        return image;
    }

private slots:
    // QTest runs this after every data row, even when a check has returned early. Both calls clear
    // static state that would otherwise leak: a leftover alert, for instance, would upset the
    // count of visible alerts in a later row.
    void cleanup() {
        AlertView::dismissAll();
        UserInfo::clear();
    }

    // The fields set are the parameters sent: unset ones absent, an empty text present.
    void storeInformationParameters_data() {
        QTest::addColumn<QStringList>("set"); // name=value, "name=" for an empty text
        QTest::addColumn<QStringList>("absent");
        // The spaces around the name are deliberate: the received field is compared with them
        // still in place, so trimming anywhere on the way fails this row.
        QTest::newRow("opening") << QStringList{"shopname= 小店 ", "invitecode="}
                                 << QStringList{"slogan", "weixin"};
        QTest::newRow("settings") << QStringList{"shopname=店", "slogan=", "weixin=wx1"}
                                  << QStringList{"invitecode"};
    }
    void storeInformationParameters() {
        QFETCH(QStringList, set);
        QFETCH(QStringList, absent);
        ApiFixture fx;
        fx.signIn();
        auto *vm = SceneModel::create<SiteEditViewModel>(this);
        SiteEditRequest *request = vm->siteEditRequest();
        // Each pair is split at the first "=": "slogan=" gives the name "slogan" and an empty
        // value. A null value is turned into an empty text first, so that the property is set to
        // something rather than to a null string, which could pass for unset.
        for (const QString &pair : set) {
            const QString name = pair.section('=', 0, 0);
            const QString value = pair.section('=', 1);
            request->setProperty(name.toUtf8(), value.isNull() ? QStringLiteral("") : value);
        }
        vm->SEND_NO_CACHE_ACTION(request);
        QVERIFY(ApiFixture::waitForOutcome(request));
        QVERIFY(vm->siteEditResponse()->success());
        const FakeRequest got = fx.api.lastRequest("/dt/profile/modify/v1");
        for (const QString &pair : set) {
            // QString equality treats null and empty as the same, so the comparison alone can't
            // tell an empty parameter from an absent one. The has() check comes first for that
            // reason.
            const QString name = pair.section('=', 0, 0);
            QVERIFY2(got.has(name), qPrintable(name));
            QCOMPARE(got.field(name), pair.section('=', 1));
        }
        for (const QString &name : absent)
            QVERIFY2(!got.has(name), qPrintable(name));
        // Deleted by hand so that the view model goes before the fixture, which is destroyed at
        // the closing brace.
        delete vm;
    }

    // "hashb" and "hbamount" are set before `success` turns true; absent ones become absent.
    void grantIsSetBeforeSuccess_data() {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QVariant>("hashb");
        QTest::addColumn<QVariant>("hbamount");
        QTest::newRow("granted") << QJsonObject{{"success", 1}, {"hashb", 1}, {"hbamount", "5.00"}}
                                 << QVariant(1) << QVariant(QStringLiteral("5.00"));
        // Success given as the text "1" must count as success too: the handler below records
        // values only when the flag turns true.
        QTest::newRow("true, text 1") << QJsonObject{{"success", "1"}, {"hashb", true}, {"hbamount", "0.10"}}
                                      << QVariant(1) << QVariant(QStringLiteral("0.10"));
        QTest::newRow("not granted") << QJsonObject{{"success", 1}, {"hashb", 0}, {"hbamount", "0.00"}}
                                     << QVariant(0) << QVariant(QStringLiteral("0.00"));
        QTest::newRow("missing") << QJsonObject{{"success", 1}} << QVariant() << QVariant();
    }
    void grantIsSetBeforeSuccess() {
        QFETCH(QJsonObject, reply);
        QFETCH(QVariant, hashb);
        QFETCH(QVariant, hbamount);
        ApiFixture fx;
        fx.signIn();
        fx.api.script("/dt/profile/modify/v1", FakeReply::json(reply));
        auto *vm = SceneModel::create<SiteEditViewModel>(this);
        // 7 and "9.99" occur in no row's expected values, so a value left over from before the
        // reply can't pass. In the "missing" row both must become invalid variants.
        vm->setHashb(7);
        vm->setHbamount(QStringLiteral("9.99"));
        // Starts as a text no row expects. If the handler never ran, an invalid start value would
        // let the "missing" row pass unnoticed.
        QVariant seenHashb = QStringLiteral("unseen"), seenAmount;
        // The values are read inside the signal, at the moment success turns true. Reading them
        // after the wait would also pass if they were set too late for a listener that acts on
        // success.
        connect(vm->siteEditResponse(), &Response::successChanged, this, [&](bool success) {
            if (success) {
                seenHashb = vm->hashb();
                seenAmount = vm->hbamount();
            }
        });
        vm->siteEditRequest()->setShopname(QStringLiteral("店"));
        vm->SEND_NO_CACHE_ACTION(vm->siteEditRequest());
        QVERIFY(ApiFixture::waitForOutcome(vm->siteEditRequest()));
        QCOMPARE(seenHashb, hashb);
        QCOMPARE(seenAmount, hbamount);
        // The amount has to stay text: as a number, "5.00" would lose its trailing zeros.
        if (hbamount.isValid())
            QCOMPARE(seenAmount.typeId(), int(QMetaType::QString));
        delete vm;
    }

    // A cover change keeps the address sent; an upload the reply's; every success reports.
    void addressResults() {
        ApiFixture fx;
        fx.signIn();
        auto *vm = SceneModel::create<SiteEditViewModel>(this);
        QStringList bgurls, avatars;
        connect(vm, &SiteEditViewModel::bgurlChanged, this, [&](const QString &url) { bgurls << url; });
        connect(vm, &SiteEditViewModel::avatarChanged, this, [&](const QString &url) { avatars << url; });
        const QString cover = FakeStore::of(fx.api)->coverUrls().at(2);
        // The scripted address differs from the one sent, so the comparison below shows which of
        // the two was kept.
        fx.api.script("/dt/bg/modify/v1", FakeReply::ok({{"bgurl", "http://elsewhere/x.png"}}));
        // The same cover is sent twice and must be reported twice, so bgurlChanged can't be
        // suppressed when the value is unchanged.
        for (int i = 0; i < 2; ++i) {
            vm->editBg(cover);
            QVERIFY(ApiFixture::waitForOutcome(vm->bgEditRequest()));
        }
        QCOMPARE(bgurls, QStringList({cover, cover}));
        QCOMPARE(fx.api.lastRequest("/dt/bg/modify/v1").field("bgurl"), cover);

        // No reply is scripted for the uploads, so the address comes from the fake server itself
        // and is recognised by its path.
        QVERIFY(vm->uploadBg(picture(400, 210)));
        QVERIFY(ApiFixture::waitForOutcome(vm->bgUploadRequest()));
        QCOMPARE(bgurls.size(), 3);
        QVERIFY(bgurls.last().contains("/pic/bg-"));
        QVERIFY(vm->uploadAvatar(picture(50, 50)));
        QVERIFY(ApiFixture::waitForOutcome(vm->avatarRequest()));
        QCOMPARE(avatars.size(), 1);
        QVERIFY(avatars.last().contains("/pic/avatar-"));
        QVERIFY(vm->avatarResponse()->success());
        QCOMPARE(alertText(), QString());
        // The server shows both.
        QCOMPARE(fx.user->account.value("avatar").toString(), avatars.last());
        // The last background is the uploaded one, so the upload has replaced the cover chosen
        // before it on the server as well.
        QCOMPARE(fx.user->site.value("bgurl").toString(), bgurls.last());
        delete vm;
    }

    // A failure shows one alert and changes no result field; an upload without address fails.
    void failuresChangeNothing_data() {
        QTest::addColumn<QString>("call");
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<QString>("shown");
        // The reply reports success but has no address, which must still end as a failure with the
        // upload text. The next row does the same with an address that is present but empty.
        QTest::newRow("avatar without address")
            << "avatar" << FakeReply::ok() << QStringLiteral("上传失败，请重试。");
        QTest::newRow("background without address")
            << "bg" << FakeReply::ok({{"bgurl", ""}}) << QStringLiteral("上传失败，请重试。");
        QTest::newRow("avatar refused")
            << "avatar" << FakeReply::refuse(2, "图片太大") << QStringLiteral("图片太大");
        QTest::newRow("cover refused")
            << "cover" << FakeReply::refuse(2, "封面不存在") << QStringLiteral("封面不存在");
        QTest::newRow("information refused")
            << "info" << FakeReply::refuse(2, "邀请码不存在") << QStringLiteral("邀请码不存在");
        // An empty expected text means the wording isn't checked; one alert must still be shown.
        QTest::newRow("dropped") << "info" << FakeReply::drop() << QString();
        QTest::newRow("not JSON") << "cover" << FakeReply::raw("<html>") << QString();
    }
    void failuresChangeNothing() {
        QFETCH(QString, call);
        QFETCH(FakeReply, reply);
        QFETCH(QString, shown);
        ApiFixture fx;
        fx.signIn();
        auto *vm = SceneModel::create<SiteEditViewModel>(this);
        // Known values are set before the signals are connected, so these setters don't count as
        // changes.
        vm->setAvatar("a0");
        vm->setBgurl("b0");
        vm->setHashb(1);
        vm->setHbamount(QStringLiteral("1.00"));
        int changes = 0;
        // The two address signals share one signature, so their pointers fit in one list. The
        // other two are connected separately.
        for (auto signal : {&SiteEditViewModel::avatarChanged, &SiteEditViewModel::bgurlChanged})
            connect(vm, signal, this, [&] { ++changes; });
        connect(vm, &SiteEditViewModel::hashbChanged, this, [&] { ++changes; });
        connect(vm, &SiteEditViewModel::hbamountChanged, this, [&] { ++changes; });
        // Base class pointers let the four kinds of call share the checks at the end.
        Request *request = nullptr;
        Response *response = nullptr;
        if (call == "avatar") {
            fx.api.script("/dt/avatar/upload/v1", reply);
            vm->uploadAvatar(picture(20, 20));
            request = vm->avatarRequest();
            response = vm->avatarResponse();
        } else if (call == "bg") {
            fx.api.script("/dt/bg/upload/v1", reply);
            vm->uploadBg(picture(20, 20));
            request = vm->bgUploadRequest();
            response = vm->bgUploadResponse();
        } else if (call == "cover") {
            fx.api.script("/dt/bg/modify/v1", reply);
            vm->editBg(FakeStore::of(fx.api)->coverUrls().first());
            request = vm->bgEditRequest();
            response = vm->bgEditResponse();
        } else {
            // Taken for "info", and for any call name not matched above.
            fx.api.script("/dt/profile/modify/v1", reply);
            vm->siteEditRequest()->setShopname("店");
            vm->siteEditRequest()->setInvitecode("1");
            vm->SEND_NO_CACHE_ACTION(vm->siteEditRequest());
            request = vm->siteEditRequest();
            response = vm->siteEditResponse();
        }
        QVERIFY(ApiFixture::waitForOutcome(request));
        QVERIFY(!response->success());
        // The counter also catches a field that was changed and then put back, which comparing
        // final values would miss. It is the only check on hbamount.
        QCOMPARE(changes, 0);
        QCOMPARE(vm->avatar(), QString("a0"));
        QCOMPARE(vm->bgurl(), QString("b0"));
        QCOMPARE(vm->hashb(), QVariant(1));
        AlertView *alert = AlertView::lastAlert();
        QVERIFY(alert && alert->isShown());
        QCOMPARE(alert->title(), QStringLiteral("提示"));
        if (!shown.isEmpty())
            QCOMPARE(alert->message(), shown);
        QCOMPARE(AlertView::visibleAlerts().size(), 1);
        delete vm;
    }

    // What the server receives for a cropped picture of each size.
    void uploadPreparation_data() {
        QTest::addColumn<bool>("avatar");
        QTest::addColumn<QSize>("cropped");
        QTest::addColumn<QSize>("received");
        // An avatar always arrives as 180 by 180: the small one is enlarged and the wide one is
        // brought to a square.
        QTest::newRow("avatar, small") << true << QSize(50, 50) << QSize(180, 180);
        QTest::newRow("avatar, large and wide") << true << QSize(1600, 900) << QSize(180, 180);
        QTest::newRow("background 1200 wide") << false << QSize(1200, 630) << QSize(1200, 630);
        // 1200 is the widest background left alone; one pixel more brings it down to 512. The
        // height follows in proportion, 631 * 512 / 1201 = 269.0025, and the expected 270 shows
        // that the fraction goes up, not to the nearest pixel.
        QTest::newRow("background 1201 wide") << false << QSize(1201, 631) << QSize(512, 270);
        // Only the width decides: a height of 2000 isn't reduced.
        QTest::newRow("background, tall") << false << QSize(600, 2000) << QSize(600, 2000);
    }
    void uploadPreparation() {
        QFETCH(bool, avatar);
        QFETCH(QSize, cropped);
        QFETCH(QSize, received);
        ApiFixture fx;
        fx.signIn();
        auto *vm = SceneModel::create<SiteEditViewModel>(this);
        const QImage image = picture(cropped.width(), cropped.height());
        QVERIFY(avatar ? vm->uploadAvatar(image) : vm->uploadBg(image));
        // The two requests have different types, so one branch is cast to the base class to give
        // the conditional a common type.
        Request *request = avatar ? static_cast<Request *>(vm->avatarRequest()) : vm->bgUploadRequest();
        QVERIFY(ApiFixture::waitForOutcome(request));
        const FakeRequest got = fx.api.lastRequest(avatar ? "/dt/avatar/upload/v1" : "/dt/bg/upload/v1");
        QCOMPARE(got.method, QString("POST"));
        QCOMPARE(got.files.size(), 1);
        const FakeFilePart part = got.files.first();
        QCOMPARE(part.name, QString("file"));
        QCOMPARE(part.fileName, avatar ? QString("avatar.jpg") : QString("bg.jpg"));
        QCOMPARE(part.contentType, QString("application/octet-stream"));
        // The reader is given only the bytes, with no file name, so the format it reports comes
        // from the content and not from the ".jpg" ending.
        QBuffer buffer;
        buffer.setData(part.data);
        QImageReader reader(&buffer);
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        QCOMPARE(reader.size(), received);
        // The common parameters and the signature travel as form fields.
        QVERIFY(got.has("sign"));
        QCOMPARE(got.field("openid"), fx.user->openid);
        // Nothing to cut: nothing sent.
        const int before = fx.api.requests().size();
        // A null image must be turned down by the return value. The first upload has already
        // finished, so it can't add to the request count.
        QVERIFY(!(avatar ? vm->uploadAvatar(QImage()) : vm->uploadBg(QImage())));
        QCOMPARE(fx.api.requests().size(), before);
        delete vm;
    }
};

// The class has Q_OBJECT but is defined in a .cpp file, so its moc output is included below, after
// the full definition.
SF_TEST_MAIN(TestSiteEditViewModel)
#include "tst_site_edit_viewmodel.moc"
