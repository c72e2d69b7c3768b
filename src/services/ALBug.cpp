/*
 * Opens a goods item in the Taobao trade kit so that a purchase is credited to the signed-in
 * member. A null product is dropped silently, while a missing member id or open item id ends in an
 * alert. Otherwise the affiliate tag is set on the shared kit object first, and then the item
 * service is asked to show the page. The two callbacks only log how the trade ended.
 */
#include "services/ALBug.h"
#include "platform/ConsoleLog.h"

#include <QDebug>

#include "BuildSettings.h"
#include "framework/UserInfo.h"
#include "platform/kits/TaeSDK.h"
#include "platform/ui/AlertView.h"
#include "services/Product.h"

namespace {
QString text(const QString &value) {
    // Only a null string is replaced; an empty one stays empty.
    return value.isNull() ? QStringLiteral("(null)") : value;
}
} // namespace

QString ALBug::affiliateTag(const QString &memberid, const Product *product) {
    // Member "42" with a null commission and the rate "5.0" gives "42_ksh_(null)_5.0". The
    // three-argument arg() fills all places in one pass, so a "%2" inside a value is not expanded
    // again.
    return QString("%1_ksh_%2_%3")
        .arg(text(memberid), text(product->commission()), text(product->commissionrate()));
}

void ALBug::showItemDetailByProduct(const Product *product, QObject *viewController) {
    if (!product)
        return;
    // Stays empty without a user or an account. The sign-in message then wins, even if the item id
    // is missing too.
    QString memberid;
    if (UserInfo *user = UserInfo::sharedInstance(); user && user->account())
        memberid = user->account()->memberid();
    // Without the member id the purchase earns nothing, without the item id there is no page.
    if (memberid.isEmpty() || product->openiid().isEmpty()) {
        (new AlertView(QStringLiteral("提示"),
                       memberid.isEmpty() ? QStringLiteral("请先登录后再购买")
                                          : QStringLiteral("暂时无法打开该商品"),
                       nullptr, QStringLiteral("确定")))
            ->show();
        return;
    }
    // Only the exact text "taobao" gives 1; any other value, null included, gives 2.
    const int itemType = product->advuid() == QLatin1String("taobao") ? 1 : 2;
    const QString tag = affiliateTag(memberid, product);
    TaeSDK *sdk = TaeSDK::sharedInstance();
    sdk->setAppTag(tag);
    qCInfo(lcConsole).noquote() << QString("isvcode == %1").arg(tag);

    TaeTaokeParams taoKeParams;
    taoKeParams.setPid(BuildSettings::affiliateId);
    TaeWebViewUISettings ui;
    ui.setTitleColor(Qt::white);
    ui.setTintColor(Qt::white);
    ui.setBarTintColor(QColor::fromRgbF(1.0f, 136 / 255.0f, 102 / 255.0f, 1.0f));
    sdk->getService<ALBBItemService>()->showTaoKeItemDetailByOpenId(
        viewController, false, ui, product->openiid(), itemType, {}, taoKeParams,
        [](const QVariantMap &) { qCInfo(lcConsole).noquote() << QStringLiteral("交易成功"); },
        [](const TaeError &error) {
            qCInfo(lcConsole).noquote() << QStringLiteral("交易失败，错误码是：%1，错误原因是：%2")
                                               .arg(error.code)
                                               .arg(error.description);
        });
}
