#pragma once
#include "goods/CatalogueGridViewController.h"

// The catalogue goods behind a home-tab entry (a zone, or a "zhuanqu" banner): titled with the
// entry's name, filtered by its category, sort, keyword and platform, in a two-column grid
// under the sort bar.
class ProductViewController : public CatalogueGridViewController {
    Q_OBJECT
public:
    explicit ProductViewController(QObject *parent = nullptr) : CatalogueGridViewController(parent) {}

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
};
