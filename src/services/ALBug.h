#pragma once
#include <QObject>
#include <QString>

class Product;

// Opens a goods item in the Taobao trade kit's item page with the affiliate parameters, so that
// the signed-in user earns commission on a purchase.
class ALBug {
public:
    static void showItemDetailByProduct(const Product *product, QObject *ViewController);
    // The app tag "<memberid>_ksh_<commission>_<commissionrate>".
    static QString affiliateTag(const QString &memberid, const Product *product);
};
