/*
 * Shows the goods of one entry: on load it sets the title and writes the entry's filters into the
 * list request. The scroll button is put on the window at each appearance and taken off at each
 * disappearance.
 */
#include "goods/ProductViewController.h"

#include "goods/ProductListRequest.h"
#include "goods/ProductViewModel.h"

void ProductViewController::viewDidLoad() {
    CatalogueGridViewController::viewDidLoad();
    setTitle(banner() ? banner()->name() : QString());
    loadGrid(true);
    // The entry's filters as they are: one the entry lacks is not sent.
    ProductListRequest *request = productViewModel()->productListRequest();
    // Without an entry, all four filters are still written, as null strings, and the title is
    // empty too.
    const Banner *entry = banner();
    request->setCategoryid(entry ? entry->categoryid() : QString());
    request->setSortfield(entry ? entry->sortfield() : QString());
    request->setKeyword(entry ? entry->keyword() : QString());
    request->setAdvuid(entry ? entry->advuid() : QString());
    showLoadingOverlay();
}

void ProductViewController::viewDidAppear(bool animated) {
    CatalogueGridViewController::viewDidAppear(animated);
    addPullControlsOnce();
    putScrollBtnOnWindow();
}

void ProductViewController::viewWillDisappear(bool animated) {
    CatalogueGridViewController::viewWillDisappear(animated);
    takeScrollBtnOffWindow();
}
