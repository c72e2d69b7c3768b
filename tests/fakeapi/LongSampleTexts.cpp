/*
 * Adds long names, cards and withdrawals to the existing sample user, changing that user in place
 * and its finance record through a reference. Without the user nothing is changed.
 */
#include "LongSampleTexts.h"

#include "FakeApi.h"
#include "routes/IncomeRoutes.h"

void LongSampleTexts::load(FakeApi &api) {
    FakeUser *user = api.userByMobile("13800000000");
    if (!user)
        return;
    user->site.insert("shopname", QString::fromUtf8(kShopname));
    user->site.insert("slogan", QString::fromUtf8(kSlogan));
    user->account.insert("weixin", QString::fromUtf8(kWeixin));
    user->account.insert("realname", QString::fromUtf8(kHolder));
    user->account.insert("cardid", "11010119900101123X");
    FakeFinance &f = FakeMoney::of(api)->finance(user->openid);
    const QList<FakeCard> cards{
        {"card-long-1", "rcc", "农村信用合作社", "6228480402564890018", QString::fromUtf8(kHolder)},
        {"card-long-2", "postal", "邮政储蓄银行", "6221880212345678901", "王小明"}};
    // Backwards, because each prepend goes in front of the last: card-long-2 goes in first, then
    // card-long-1, so both lists begin in the order written above.
    for (qsizetype i = cards.size() - 1; i >= 0; --i) {
        const FakeCard &card = cards.at(i);
        f.cards.prepend(card);
        f.applications.prepend(FakeCashApplication{
            QStringLiteral("apply-long-%1").arg(i + 1), card.bankcode + "-" + card.uuid, card.bankname,
            card.cardno, card.accountname, "98765.43", "2026-12-17 09:05:00", "1"});
    }
}
