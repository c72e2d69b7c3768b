// Reply bodies from a hostile server: read as the request framework reads them, then mapped
// into every reply record of the app, archived and restored again. Any crash, leak or
// undefined behaviour stops the run.
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <memory>

#include "account/NotifyList.h"
#include "account/Register.h"
#include "framework/Account.h"
#include "framework/ModelMapper.h"
#include "framework/Openinfo.h"
#include "framework/ReplyBody.h"
#include "framework/Site.h"
#include "goods/AdvarrayArray.h"
#include "goods/BannerArray.h"
#include "goods/CategoryArray.h"
#include "goods/CollaborationArray.h"
#include "goods/ItemArray.h"
#include "goods/ProductArray.h"
#include "goods/ZhuanquArray.h"
#include "money/BankArray.h"
#include "money/BankInfoArray.h"
#include "money/CashRecordArray.h"
#include "money/HongBao.h"
#include "money/Income.h"
#include "money/IncomeDetailArray.h"
#include "money/OrderArray.h"
#include "services/Push.h"
#include "services/Share.h"
#include "store/BgArray.h"
#include "store/GoodsArray.h"

namespace {
template <class T> void mapAs(const QJsonObject &json) {
    std::unique_ptr<T> record(Model::initModelFromDictionary<T>(json));
    if (!record)
        return;
    // What the object cache keeps must read back.
    std::unique_ptr<T> restored(Model::fromJsonText<T>(record->toJsonText()));
}

template <class... T> void mapAsEach(const QJsonObject &json) {
    (mapAs<T>(json), ...);
}

void mapEverywhere(const QJsonObject &json) {
    mapAsEach<Openinfo, Site, Account, Register, Notify, NotifyList, category, CategoryArray, Advarray,
              AdvarrayArray, Banner, BannerArray, Zhuanqu, ZhuanquArray, Collaboration, CollaborationArray,
              ProductArray, ItemArray, Product, Push, Share, Goods, GoodsArray, BgArray, Bank, BankArray,
              BankInfo, BankInfoArray, CashRecord, CashRecordArray, HongBao, Income, IncomeDetail,
              IncomeDetailArray, Order, OrderArray>(json);
}

// The common fields, as Action and Response read them.
void readCommonFields(const QJsonObject &reply) {
    (void)ModelMapper::readsAsOne(reply.value(QStringLiteral("success")));
    (void)ModelMapper::toText(reply.value(QStringLiteral("msg")));
    (void)ModelMapper::toVariant(reply.value(QStringLiteral("errorcode")));
    (void)ModelMapper::toVariant(reply.value(QStringLiteral("state")));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static int argc = 1;
    static char name[] = "fuzz_replies";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);

    const QByteArray body = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<QJsonObject> reply = ReplyBody::parse(body);
    if (!reply)
        return 0;
    readCommonFields(*reply);
    mapEverywhere(*reply);
    // The records of a reply sit one level down ("openinfo", "site", "list", ...).
    for (const QJsonValue &value : *reply) {
        if (value.isObject())
            mapEverywhere(value.toObject());
        else if (value.isArray())
            for (const QJsonValue &item : value.toArray())
                if (item.isObject())
                    mapEverywhere(item.toObject());
    }
    // Records replaced while filling are deleted later: now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
