#pragma once

class Product;

// The owner of goods tiles: a tile's add button asks it to add the goods to the store.
class Cell5Delegate {
public:
    virtual ~Cell5Delegate() = default;
    virtual void btnAddClick(Product *product) = 0;
};
