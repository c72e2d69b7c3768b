/*
 * Answers the money calls of the local API server: balance, bound cards, the bank list,
 * withdrawals and income entries, plus a logo picture for each bank. A call first passes a wrapper
 * that refuses unknown users, then gets a reference to that user's finance record, which is built
 * on first use and changed in place. The records sit in one object owned by the server, so the
 * routes and direct calls on it see the same state. Amounts are kept as text and turned into whole
 * cents for arithmetic. A withdrawal leaves the balance at once and stays pending, blocking the
 * next one, until it is settled.
 */
#include "fakeapi/routes/IncomeRoutes.h"

#include <QImage>
#include <QJsonArray>
#include <QPainter>
#include <QRegularExpression>
#include <optional>

#include "fakeapi/FakeApi.h"
#include "fakeapi/PngBytes.h"

namespace {
// Shared by the check call and the apply call, so both refuse a second withdrawal with the same
// text.
const QString kPendingMessage = QStringLiteral("已存在未处理的提现申请！");

// An amount of at most two places in cents; none for anything else.
std::optional<qint64> cents(const QString &text) {
    // Takes "12", "12.3" and "-0.50"; refuses "", ".5", "1." and "1.234".
    static const QRegularExpression re(QStringLiteral("^(-?)([0-9]+)(?:\\.([0-9]{1,2}))?$"));
    const QRegularExpressionMatch m = re.match(text);
    // Fifteen digits before the point stay far below the limit of qint64 even after multiplying by
    // 100.
    if (!m.hasMatch() || m.captured(2).size() > 15)
        return std::nullopt;
    // The fraction is padded on the right, so "12.5" reads as 12 and "50", giving 1250, while
    // "12.05" gives 1205. With no fraction the padding yields "00".
    const qint64 value =
        m.captured(2).toLongLong() * 100 + m.captured(3).leftJustified(2, QLatin1Char('0')).toLongLong();
    // The sign goes on last because a whole part of "0" cannot carry it: "-0.50" becomes -50.
    return m.captured(1).isEmpty() ? value : -value;
}

// Writes cents in a form that cents() reads back to the same value. The sign is split off first,
// since -50 / 100 is 0 and would lose it: -50 gives "-0.50".
QString centsText(qint64 value) {
    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    const qint64 a = value < 0 ? -value : value;
    return sign + QStringLiteral("%1.%2").arg(a / 100).arg(a % 100, 2, 10, QLatin1Char('0'));
}

// A bank logo: a coloured disc with the bank's first letter shape (no text, no window system).
QByteArray logoPng(const QColor &color) {
    // The alpha channel keeps the corners outside the disc transparent.
    QImage image(80, 80, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QRect(2, 2, 76, 76));
    p.setBrush(Qt::white);
    // The two bars cross at the centre (40, 40) into a white plus, so logos differ by disc colour
    // alone.
    p.drawRect(QRect(22, 34, 36, 12));
    p.drawRect(QRect(34, 22, 12, 36));
    // Painting has to be finished before the image is encoded.
    p.end();
    return pngBytes(image);
}

// One table feeds the name lookup, the bank list and the logo routes, so a new row shows up in all
// three. A code must not contain "-", because applicationJson() cuts the code out of a bank id at
// the first hyphen.
const struct {
    const char *code, *name;
} kBanks[] = {{"bankcomm", "交通银行"},   {"cmbchina", "招商银行"},  {"boc", "中国银行"},
              {"ccb", "建设银行"},        {"abchina", "农业银行"},   {"cmbc", "民生银行"},
              {"cebbank", "光大银行"},    {"pingan", "平安银行"},    {"cgbchina", "广发银行"},
              {"icbc", "工商银行"},       {"rcc", "农村信用合作社"}, {"industrial", "兴业银行"},
              {"postal", "邮政储蓄银行"}, {"alipay", "支付宝"},      {"citic", "中信银行"},
              {"hxb", "华夏银行"},        {"bob", "北京银行"},       {"bos", "上海银行"},
              {"njcb", "南京银行"},       {"hzb", "杭州银行"},       {"czb", "浙商银行"},
              {"spdb", "浦发银行"},       {"gzcb", "广州银行"},      {"hsb", "徽商银行"},
              {"bohc", "渤海银行"}};

// An unknown code gives an empty string, which the save route takes as an unsupported bank. The
// match is case-sensitive.
QString bankName(const QString &code) {
    for (const auto &b : kBanks)
        if (code == QLatin1String(b.code))
            return QString::fromUtf8(b.name);
    return {};
}

// The bank id is the code, a hyphen and the card's uuid. The part before the first hyphen picks
// the logo: "cmbchina-card-sample-1" leads to /bank/cmbchina.png.
QJsonObject applicationJson(const FakeCashApplication &a, const QString &host) {
    return {{"uuid", a.uuid},
            {"accountname", a.accountname},
            {"bankname", a.bankname},
            {"cardno", a.cardno},
            {"applypayment", a.amount},
            {"applytime", a.applytime},
            {"status", a.status},
            {"remark", a.status == "0" ? "处理中" : "已到账"},
            {"bankimg", QStringLiteral("http://%1/bank/%2.png").arg(host, a.bankid.section('-', 0, 0))}};
}

// Page `pageindex` (1 when not sent) of `pagesize` (20 when not sent) entries.
std::optional<QJsonArray> page(const FakeRequest &r, const QList<QJsonObject> &all) {
    // Text that is not a number becomes 0 here, so it is refused below together with zero and
    // negative values.
    const int size = r.has("pagesize") ? r.field("pagesize").toInt() : 20;
    const int index = r.has("pageindex") ? r.field("pageindex").toInt() : 1;
    if (size < 1 || index < 1)
        return std::nullopt;
    QJsonArray data;
    // Page 2 of 20 covers indexes 20 to 39. A page past the end gives an empty array, not a
    // refusal.
    for (qsizetype i = qsizetype(index - 1) * size; i < all.size() && i < qsizetype(index) * size; ++i)
        data.append(all.at(i));
    return data;
}
} // namespace

// One application with status "0" is enough to block a new withdrawal; settleAll() lifts the
// block.
bool FakeFinance::pending() const {
    for (const FakeCashApplication &a : applications)
        if (a.status == "0")
            return true;
    return false;
}

// The server is the QObject parent: it deletes this object, and of() finds it again among its
// children.
FakeMoney::FakeMoney(FakeApi *api) : QObject(api), m_api(api) {}

// Creates the object on the first call and returns that same one afterwards, so callers need not
// set anything up.
FakeMoney *FakeMoney::of(FakeApi &api) {
    if (auto *money = api.findChild<FakeMoney *>(QString(), Qt::FindDirectChildrenOnly))
        return money;
    return new FakeMoney(&api);
}

// The logo address must keep the path form registered in installIncomeRoutes().
QList<QJsonObject> FakeMoney::banks(const QString &host) {
    QList<QJsonObject> list;
    for (const auto &b : kBanks)
        list << QJsonObject{
            {"bankname", QString::fromUtf8(b.name)},
            {"bankcode", QString::fromLatin1(b.code)},
            {"url", QStringLiteral("http://%1/bank/%2.png").arg(host, QLatin1String(b.code))}};
    return list;
}

QJsonObject FakeMoney::cardJson(const FakeCard &card, const QString &host) {
    return {{"uuid", card.uuid},
            {"bankname", card.bankname},
            {"cardno", card.cardno},
            {"accountname", card.accountname},
            {"banktype", card.bankcode == "alipay" ? "2" : "1"},
            {"bankimg", QStringLiteral("http://%1/bank/%2.png").arg(host, card.bankcode)}};
}

// The entry depends on n alone, so repeated runs give the same data. For n = 1 the amount is 837
// cents, "8.37", the order amount is 8469, "84.69", and the time is 2026-12-28 10:01. Days count
// down from 28 to 1, then start at 28 again for n = 29.
QJsonObject FakeMoney::income(int n) {
    const qint64 amount = 100 + (n * 737) % 9000;
    return {{"uuid", QStringLiteral("in%1").arg(n)},
            {"orderno", QStringLiteral("T2026%1").arg(100000 + n)},
            {"amount", centsText(amount)},
            {"orderamount", centsText(amount * 10 + 99)},
            {"ordertime", QStringLiteral("2026-12-%1 10:%2:00")
                              .arg(28 - (n - 1) % 28, 2, 10, QLatin1Char('0'))
                              .arg(n % 60, 2, 10, QLatin1Char('0'))}};
}

// The balance stays as it is, because the apply route already took the amount off.
void FakeMoney::settleAll(const QString &openid) {
    for (FakeCashApplication &a : finance(openid).applications)
        a.status = "1";
}

void FakeMoney::credit(const QString &openid, const QString &amount, const QString &orderno) {
    FakeFinance &f = finance(openid);
    // Text that cents() cannot read counts as 0: the balance keeps its value, but an entry of
    // "0.00" is still added.
    const qint64 value = cents(amount).value_or(0);
    f.balance = centsText(cents(f.balance).value_or(0) + value);
    f.incomes.prepend({{"uuid", QStringLiteral("in-new%1").arg(nextId++)},
                       {"orderno", orderno},
                       {"amount", centsText(value)},
                       {"orderamount", QStringLiteral("0.00")},
                       {"ordertime", QStringLiteral("2026-12-15 12:00:00")}});
}

// Returns a reference into the stored records, so a caller's changes last. The sample data is
// filled in just once, when the record is first asked for, and later changes are not reset.
FakeFinance &FakeMoney::finance(const QString &openid) {
    auto it = m_finances.find(openid);
    if (it != m_finances.end())
        return *it;
    FakeFinance f;
    const FakeUser *user = m_api->userByOpenid(openid);
    if (m_api->sampleMode() && user && user->mobile == "13800000000") {
        f.balance = "1234.56";
        f.totalcom = "3210.98";
        f.yestodaycom = "12.50";
        f.cards << FakeCard{"card-sample-1", "cmbchina", "招商银行", "6225880212345678", "张小店"}
                << FakeCard{"card-sample-2", "alipay", "支付宝", "xiaodian2026@example.com", "张小店"};
        // Counting down puts the newest application first, the same order the apply route keeps by
        // prepending. For n = 23 the amount is 29750 cents, "297.50", on 2026-11-28. Odd n uses
        // the second card, even n the first. All have status "1", so the sample user can apply
        // straight away.
        for (int n = 23; n >= 1; --n) {
            const FakeCard &card = f.cards.at(n % 2);
            f.applications << FakeCashApplication{
                QStringLiteral("apply%1").arg(n),
                card.bankcode + "-" + card.uuid,
                card.bankname,
                card.cardno,
                card.accountname,
                centsText(1000 + n * 1250),
                QStringLiteral("2026-11-%1 15:30:00").arg(n + 5, 2, 10, QLatin1Char('0')),
                "1"};
        }
        // With the default page size these 47 entries fill two pages of 20 and a last one of 7.
        for (int n = 1; n <= 47; ++n)
            f.incomes << income(n);
    }
    // The reference must be to the stored copy, as the local record ends with this function.
    return *m_finances.insert(openid, f);
}

void installIncomeRoutes(FakeApi &api) {
    // Every money path needs a signed-in user.
    auto withUser = [&api](std::function<FakeReply(const FakeRequest &, FakeFinance &)> handler) {
        // The handler is copied because the route outlives this function's locals; the server is
        // held by reference.
        return [&api, handler](const FakeRequest &r) {
            // Checking first keeps finance() from creating a record for an unknown open id.
            if (!api.userByOpenid(r.openid))
                return FakeReply::refuse(1, "请先登录");
            return handler(r, FakeMoney::of(api)->finance(r.openid));
        };
    };
    for (const auto &b : kBanks) {
        // The remainder keeps the hue within 0 to 359, the range fromHsv() accepts. Deriving it
        // from the code gives a bank the same colour on each request.
        const QColor color = QColor::fromHsv(int(qHash(QByteArray(b.code)) % 360), 170, 210);
        api.picture(QStringLiteral("/bank/%1.png").arg(QLatin1String(b.code)),
                    [color] { return logoPng(color); });
    }

    api.route("/dt/shop/finance/total/v1", SignForm::Token, withUser([](const FakeRequest &, FakeFinance &f) {
                  return FakeReply::ok({{"balance", f.balance},
                                        {"totalcom", f.totalcom},
                                        {"bankcount", QString::number(f.cards.size())}});
              }));
    api.route("/dt/shop/finance/bank/list/v1", SignForm::Token,
              withUser([&api](const FakeRequest &, FakeFinance &f) {
                  QJsonArray data;
                  for (const FakeCard &c : f.cards)
                      data.append(FakeMoney::cardJson(c, api.host()));
                  return FakeReply::ok({{"data", data}});
              }));
    // The total counts the whole list, not the page, so a client can tell when to stop: 25 banks
    // make pages of 20 and 5 by default.
    api.route("/dt/bankinfo/list/v1", SignForm::Token, withUser([&api](const FakeRequest &r, FakeFinance &) {
                  const QList<QJsonObject> all = FakeMoney::banks(api.host());
                  const std::optional<QJsonArray> data = page(r, all);
                  if (!data)
                      return FakeReply::refuse(2, "参数错误");
                  return FakeReply::ok({{"data", *data}, {"total", int(all.size())}});
              }));
    api.route("/dt/shop/finance/bank/save/v1", SignForm::Token,
              withUser([&api](const FakeRequest &r, FakeFinance &f) {
                  // Not null here, since withUser has already looked this user up.
                  const FakeUser *user = api.userByOpenid(r.openid);
                  // The holder's name comes from the account, not from the request, so a card can
                  // be bound only after a real name is set.
                  const QString realname = user->account.value("realname").toString().trimmed();
                  if (realname.isEmpty())
                      return FakeReply::refuse(2, "请先实名认证");
                  const QString code = r.field("bankcode");
                  const QString name = bankName(code);
                  if (name.isEmpty())
                      return FakeReply::refuse(2, "不支持该银行");
                  const QString cardno = r.field("cardno");
                  // Applies to all banks, "alipay" included, whose account may be an e-mail
                  // address. The digits-only rule below is for the others.
                  if (cardno.size() < 8 || cardno.contains(QRegularExpression("\\s")))
                      return FakeReply::refuse(2, "银行卡号不正确");
                  if (code != "alipay" && !QRegularExpression("^[0-9]+$").match(cardno).hasMatch())
                      return FakeReply::refuse(2, "银行卡号不正确");
                  // Compares the number alone, so the same number under another bank is refused
                  // too. Other users' cards are not looked at.
                  for (const FakeCard &c : f.cards)
                      if (c.cardno == cardno)
                          return FakeReply::refuse(2, "该银行卡已绑定");
                  f.cards << FakeCard{QStringLiteral("card%1").arg(FakeMoney::of(api)->nextId++), code, name,
                                      cardno, realname};
                  return FakeReply::ok({}, "绑定成功");
              }));
    api.route("/dt/shop/finance/bank/delete/v1", SignForm::Token,
              withUser([](const FakeRequest &r, FakeFinance &f) {
                  for (qsizetype i = 0; i < f.cards.size(); ++i)
                      if (f.cards.at(i).uuid == r.field("bankid")) {
                          // Returns at once, so the loop never goes on with shifted indexes. Past
                          // applications hold their own copy of the card's details and keep
                          // showing them.
                          f.cards.removeAt(i);
                          return FakeReply::ok({}, "删除成功");
                      }
                  return FakeReply::refuse(2, "银行卡不存在");
              }));

    api.route(
        "/dt/shop/finance/payapply/check/v1", SignForm::Token,
        withUser([](const FakeRequest &, FakeFinance &f) {
            if (f.pending())
                return FakeReply::refuse(2, kPendingMessage);
            return FakeReply::ok({{"bankcount", QString::number(f.cards.size())}, {"balance", f.balance}});
        }));
    api.route("/dt/shop/finance/payapply/v1", SignForm::Token,
              withUser([&api](const FakeRequest &r, FakeFinance &f) {
                  // Repeats the test of the check route, because a client may apply without
                  // calling that first.
                  if (f.pending())
                      return FakeReply::refuse(2, kPendingMessage);
                  // Points into the user's card list, so the list must not change until the
                  // application below is built.
                  const FakeCard *card = nullptr;
                  for (const FakeCard &c : f.cards)
                      if (c.uuid == r.field("bankid"))
                          card = &c;
                  if (!card)
                      return FakeReply::refuse(2, "请选择已绑定的银行卡");
                  const std::optional<qint64> amount = cents(r.field("amount"));
                  // cents() also reads zero and negative amounts, so "0.00" and "-5" have to be
                  // refused here.
                  if (!amount || *amount <= 0)
                      return FakeReply::refuse(2, "请输入正确的提现金额！");
                  const qint64 balance = cents(f.balance).value_or(0);
                  // Withdrawing the full balance is allowed and leaves "0.00".
                  if (*amount > balance)
                      return FakeReply::refuse(2, "提现金额不能超过余额！");
                  // Taken off only after all checks have passed, so a refusal changes nothing.
                  // With "1234.56" and a request for "34.56", 123456 - 3456 leaves "1200.00".
                  f.balance = centsText(balance - *amount);
                  FakeMoney *money = FakeMoney::of(api);
                  // Status "0" makes pending() true from now on. The card's fields are copied in,
                  // and the new entry goes to the front to keep the newest first.
                  f.applications.prepend(FakeCashApplication{
                      QStringLiteral("apply-new%1").arg(money->nextId++), card->bankcode + "-" + card->uuid,
                      card->bankname, card->cardno, card->accountname, centsText(*amount),
                      QStringLiteral("2026-12-15 12:00:00"), "0"});
                  return FakeReply::ok({}, "提现申请已提交");
              }));
    api.route("/dt/shop/finance/payapply/list/v1", SignForm::Token,
              withUser([&api](const FakeRequest &r, FakeFinance &f) {
                  QList<QJsonObject> all;
                  qint64 total = 0;
                  for (const FakeCashApplication &a : f.applications) {
                      all << applicationJson(a, api.host());
                      // Summed over all applications, pending ones included, whichever page is
                      // asked for. The 23 sample ones come to "3680.00".
                      total += cents(a.amount).value_or(0);
                  }
                  const std::optional<QJsonArray> data = page(r, all);
                  if (!data)
                      return FakeReply::refuse(2, "参数错误");
                  return FakeReply::ok(
                      {{"data", *data}, {"total", int(all.size())}, {"totalpayment", centsText(total)}});
              }));
    api.route("/dt/shop/balance/list/v1", SignForm::Token, withUser([](const FakeRequest &r, FakeFinance &f) {
                  qint64 total = 0;
                  // Sums the whole income list before paging, so the total amount is the same on
                  // each page.
                  for (const QJsonObject &entry : f.incomes)
                      total += cents(entry.value("amount").toString()).value_or(0);
                  const std::optional<QJsonArray> data = page(r, f.incomes);
                  if (!data)
                      return FakeReply::refuse(2, "参数错误");
                  return FakeReply::ok(
                      {{"data", *data}, {"total", int(f.incomes.size())}, {"totalamount", centsText(total)}});
              }));
}
