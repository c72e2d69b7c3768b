#pragma once

class Product;

// The owner of Taobao goods cells of a grid: as the rows, and removing a collected item.
class ALProductCVCellDelegate {
public:
    virtual ~ALProductCVCellDelegate() = default;
    virtual void addCollectProduct(Product *product) = 0;
    virtual void delCollectProduct(Product *product) = 0;
    virtual void Screencap(Product *product) = 0;
    virtual void bugProduct(Product *product) = 0;
};
