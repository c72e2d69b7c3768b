/*
 * Fetches the built-in covers and shows them in a grid. The view model's bgArrayChanged fills
 * m_mArrData, and the collection view reads its count, cells and choices from that list. A tap is
 * only announced: the mark comes from the user record when cells reload, so it does not move until
 * that record changes.
 */
#include "store/BgEditViewController.h"

#include "framework/FeatureContract.h"
#include "platform/Observe.h"
#include "platform/system/NotificationCenter.h"
#include "platform/ui/Screen.h"
#include "store/BgArray.h"
#include "store/BgEditCell.h"
#include "store/BgEditViewModel.h"
#include "store/BgListRequest.h"

namespace {
// Set only while selectUrlSuccess is posting, so that a listener can ask which picker is speaking;
// null otherwise.
BgEditViewController *s_announcing = nullptr;
}

BgEditViewController::BgEditViewController(QObject *parent) : BaseViewController(parent) {
    setTitle(QStringLiteral("内置封面"));
    setHidesBottomBarWhenPushed(true);
}

BgEditViewModel *BgEditViewController::bgEditViewModel() const {
    return qobject_cast<BgEditViewModel *>(viewModel());
}

BgEditViewController *BgEditViewController::announcing() {
    return s_announcing;
}

void BgEditViewController::createViewModel() {
    setViewModel(SceneModel::create<BgEditViewModel>(this));
}

void BgEditViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    m_mainBounds = QRect(0, 0, Screen::width(), Screen::height());
    m_cv = new CollectionView(view());
    m_cv->setObjectName(QStringLiteral("cv"));
    m_cv->setGeometry(view()->rect());
    m_cv->registerCell(QStringLiteral("BgEditCell"), [] { return new BgEditCell; });
    m_cv->setDataSource(this);
    m_cv->setDelegate(this);
    m_mArrData.clear();

    BgEditViewModel *vm = bgEditViewModel();
    // Observed before the request goes out, so that its answer is not missed. A new array replaces
    // the list instead of adding to it.
    observe(vm, &BgEditViewModel::bgArrayChanged, this, [this](BgArray *bgArray) {
        if (!bgArray)
            return;
        if (!m_mArrData.isEmpty())
            m_mArrData.clear();
        m_mArrData << bgArray->data();
        m_cv->reloadData();
    });
    vm->SEND_ACTION(vm->bgListRequest());
}

void BgEditViewController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    // The mark follows the user record, which a change made meanwhile has patched.
    m_cv->setGeometry(view()->rect());
    m_cv->reloadData();
}

void BgEditViewController::selectUrlSuccess(const QString &url) {
    // The outer value is put back rather than null, so that a picker announcing from within
    // another's announcement leaves the first one in place.
    BgEditViewController *outer = s_announcing;
    s_announcing = this;
    NotificationCenter::defaultCenter()->postNotificationName(Notifications::selectUrlSuccess, url);
    s_announcing = outer;
}

int BgEditViewController::numberOfItems(CollectionView *, int) {
    return int(m_mArrData.size());
}

CollectionCell *BgEditViewController::cellForItem(CollectionView *collectionView,
                                                  const IndexPath &indexPath) {
    // The cast holds because viewDidLoad registers BgEditCell under this identifier.
    auto *cell = static_cast<BgEditCell *>(collectionView->dequeueReusableCell(QStringLiteral("BgEditCell")));
    cell->reloadData(m_mArrData.value(indexPath.row));
    cell->setAccessibleName(QStringLiteral("背景 %1").arg(indexPath.row + 1));
    return cell;
}

QSizeF BgEditViewController::sizeForItem(CollectionView *, const IndexPath &) {
    // Three columns: at a width of 320, (320 - 60) / 3 is about 86.7 wide and 45.9 high. The 60
    // covers the two side insets of 10 and leaves 40 for the two gaps.
    const double w = (m_mainBounds.width() - 60) / 3.0;
    return QSizeF(w, w / 1.8867924528301887);
}

QMarginsF BgEditViewController::insetForSection(CollectionView *, int) {
    return QMarginsF(10, 10, 10, 10);
}

void BgEditViewController::didSelectItem(CollectionView *collectionView, const IndexPath &indexPath) {
    const QString url = m_mArrData.value(indexPath.row);
    collectionView->reloadData();
    if (!url.isEmpty())
        selectUrlSuccess(url);
}
