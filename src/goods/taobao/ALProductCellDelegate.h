#pragma once

class Product;

// The owner of Taobao goods rows: the row's collect, screenshot and buy buttons.
class ALProductCellDelegate {
public:
    virtual ~ALProductCellDelegate() = default;
    virtual void addCollectProduct(Product *product) = 0;
    virtual void Screencap(Product *product) = 0;
    virtual void bugProduct(Product *product) = 0;
};
