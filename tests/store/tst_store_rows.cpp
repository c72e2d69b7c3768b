/*
 * Checks the store tab's cell widgets directly, without a window or a server. The goods cell is
 * driven by a table: row_data() supplies raw field strings with the texts, button states and badge
 * width they must give, and Qt Test runs row() once per table entry. Each run builds an item
 * through goods(), loads it into a cell that has already shown another item, and then reads the
 * cell's child widgets. The empty-state cells are built and checked once, apart from the table.
 */
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "store/Goods.h"
#include "store/GoodsEmptyCell.h"
#include "store/GoodsSearchEmptyCell.h"
#include "store/MyShopGoodsCell.h"
#include "store/SearchNoResultTbvCell.h"
#include "support/TestMain.h"
#include "widgets/PictureView.h"

// The store tab's rows: what a goods item shows and which buttons it leaves usable.
class TestStoreRows : public QObject {
    Q_OBJECT

    static Goods *goods(const QString &couponprice, const QString &price, const QString &commission,
                        const QString &status, const QString &advdesc, QObject *parent) {
        // The parent comes from the caller; row() passes the test object, which outlives the cell
        // on its stack.
        auto *g = Model::create<Goods>(parent);
        g->setItemid("7");
        g->setTitle("标题");
        g->setCouponprice(couponprice);
        g->setPrice(price);
        g->setCommission(commission);
        g->setStatus(status);
        g->setAdvdesc(advdesc);
        return g;
    }

private slots:
    // Column names and types must match the QFETCH lines in row(), and each entry must stream its
    // values in this column order.
    void row_data() {
        QTest::addColumn<QString>("couponprice"); // "-" for missing
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("commission");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("advdesc");
        QTest::addColumn<QString>("priceText");
        QTest::addColumn<QString>("profitText");
        QTest::addColumn<bool>("onSale");
        QTest::addColumn<int>("bgWidth");
        // A non-zero coupon price wins over the price: 12.50 is shown, not 15.00.
        QTest::newRow("coupon price") << "12.50"
                                      << "15.00"
                                      << "3.20"
                                      << "1"
                                      << "天猫超市"
                                      << "￥12.50"
                                      << "佣金:￥3.20" << true << 53;
        // A zero coupon price falls back to the price, and a zero commission reads as unknown
        // instead of as an amount.
        QTest::newRow("no coupon") << "0.00"
                                   << "15.00"
                                   << "0.00"
                                   << "1"
                                   << "京东"
                                   << "￥15.00"
                                   << "佣金:不详" << true << 29;
        // Zero counts by value, not by spelling: "0" and "0.0" act like "0.00". The price keeps
        // its own digits, so "9.9" is not padded to 9.90.
        QTest::newRow("zero written otherwise") << "0"
                                                << "9.9"
                                                << "0.0"
                                                << "1"
                                                << ""
                                                << "￥9.9"
                                                << "佣金:不详" << true << 5;
        QTest::newRow("missing values") << "-"
                                        << "8.00"
                                        << "-"
                                        << "0"
                                        << "唯品会"
                                        << "￥8.00"
                                        << "佣金:不详" << false << 41;
        // Status "2" is off sale just like "0", yet price and commission are still shown.
        QTest::newRow("sold out") << "5.00"
                                  << "6.00"
                                  << "1.00"
                                  << "2"
                                  << "淘宝"
                                  << "￥5.00"
                                  << "佣金:￥1.00" << false << 29;
        // Numbers in another form than a plain decimal are never shown as sent, nor as a zero.
        QTest::newRow("plus coupon, exponent commission") << "+5"
                                                          << "15.00"
                                                          << "1e309"
                                                          << "1"
                                                          << ""
                                                          << "￥15.00"
                                                          << "佣金:不详" << true << 5;
        // With no usable coupon price or price the label is empty, without even the currency sign.
        QTest::newRow("hex price, NaN commission") << "0.00"
                                                   << "0x1F"
                                                   << "NaN"
                                                   << "1"
                                                   << ""
                                                   << ""
                                                   << "佣金:不详" << true << 5;
        QTest::newRow("negative zeros") << "-0"
                                        << "-0"
                                        << "-0.00"
                                        << "1"
                                        << ""
                                        << ""
                                        << "佣金:不详" << true << 5;
        // 1e-400 is too small for a double and would underflow to zero if parsed; the price label
        // must stay empty.
        QTest::newRow("plus commission, tiny price") << "0.00"
                                                     << "1e-400"
                                                     << "+5"
                                                     << "1"
                                                     << ""
                                                     << ""
                                                     << "佣金:不详" << true << 5;
    }
    void row() {
        QFETCH(QString, couponprice);
        QFETCH(QString, price);
        QFETCH(QString, commission);
        QFETCH(QString, status);
        QFETCH(QString, advdesc);
        QFETCH(QString, priceText);
        QFETCH(QString, profitText);
        QFETCH(bool, onSale);
        QFETCH(int, bgWidth);
        // "-" becomes a null QString, which differs from a field sent empty. Only the coupon price
        // and commission are translated; a "-" in another column would be passed on literally.
        auto *g = goods(couponprice == "-" ? QString() : couponprice, price,
                        commission == "-" ? QString() : commission, status, advdesc, this);
        MyShopGoodsCell cell;
        // A reused row that showed a sold-out item first.
        cell.reload(goods("1.00", "2.00", "0.50", "0", "x", this), 0);
        // The second load must undo everything the first one set: status "0" disabled buttons, and
        // the tag was 0. A reload that only ever disabled would fail the on-sale entries here.
        cell.reload(g, 4);
        QCOMPARE(cell.lbPrice->text(), priceText);
        QCOMPARE(cell.lbProfit->text(), profitText);
        // isHidden() reads the widget's own flag. isVisible() would be false in any case, as the
        // cell is never shown.
        QCOMPARE(cell.imgSellOut->isHidden(), onSale);
        QCOMPARE(cell.btnShare->isEnabled(), onSale);
        QCOMPARE(cell.btnDel->isEnabled(), onSale);
        // Edit and review stay usable whatever the status, unlike share and delete.
        QVERIFY(cell.btnEdit->isEnabled());
        QVERIFY(cell.btnReview->isEnabled());
        // The expected widths follow 5 + 12 per character of advdesc: none gives 5, two give 29,
        // three 41 and four 53.
        QCOMPARE(cell.imgBg->size(), QSize(bgWidth, 15));
        QCOMPARE(cell.lbTitle->text(), QString("标题"));
        QCOMPARE(cell.lbFrom->text(), advdesc);
        // The tag carries the row passed to reload(), so a leftover 0 from the first load would
        // show up here.
        for (QPushButton *b :
             {cell.btnShare, cell.btnEdit, cell.btnReview, cell.btnDel, cell.btnShare1, cell.btnShare2})
            QCOMPARE(b->property("tag").toInt(), 4);
        // Plain text keeps Qt from interpreting markup in a title.
        QCOMPARE(cell.lbTitle->textFormat(), Qt::PlainText);
    }

    void emptyRows() {
        GoodsSearchEmptyCell *search = GoodsSearchEmptyCell::instanceGoodsSearchEmptyCell("abc");
        QCOMPARE(search->titleLabel->text(), QStringLiteral("暂无搜索到“abc”相关的商品"));
        QCOMPARE(search->titleLabel->textFormat(), Qt::PlainText);
        GoodsEmptyCell *empty = GoodsEmptyCell::instanceGoodsEmptyCell();
        QVERIFY(empty->btn);
        SearchNoResultTbvCell *none = SearchNoResultTbvCell::instanceSearchNoResultCell();
        QVERIFY(none);
        // The cells were created without a parent, so they are deleted here.
        delete search;
        delete empty;
        delete none;
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file.
SF_TEST_MAIN(TestStoreRows)
#include "tst_store_rows.moc"
