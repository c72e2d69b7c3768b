/*
 * Builds a store header at fixed pixel positions computed from the screen width, then fills its
 * pictures and texts from a user record. A tap on a sort button goes through sort(), which keeps
 * the two buttons' checked states, the price title and the current sort code in step. A new code
 * is only stored: no signal announces it, so a caller has to read it back.
 */
#include "store/KSHHeadView.h"

#include <QLabel>
#include <QPushButton>

#include "framework/UserInfo.h"
#include "platform/image/ImageLoader.h"
#include "platform/ui/Image.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "widgets/NViewButton.h"
#include "widgets/PictureView.h"
#include "widgets/PlainLabel.h"
#include "widgets/RoundView.h"

namespace {
NViewButton *panel(QWidget *parent, const QRect &frame, const QString &title) {
    auto *b = new NViewButton(frame, parent);
    // The rectangle starts at 0,0, not at the frame's corner, since a child's coordinates count
    // from its parent.
    auto *text = PlainLabel::make(b, QRect(0, 0, frame.width(), frame.height()), 12, QColor());
    text->setAlignment(Qt::AlignCenter);
    text->setText(title);
    return b;
}
} // namespace

KSHHeadView::KSHHeadView(QWidget *parent) : QWidget(parent) {
    const int w = Screen::width();
    // The cast drops the fraction: a width of 320 gives 167. Everything below is placed from this
    // height.
    const int bgH = int(w / 1.9048);
    bgView = new PictureView(this);
    bgView->setGeometry(0, 0, w, bgH);
    avatarView = new PictureView(this);
    avatarView->setGeometry(15, bgH - 70, 60, 60);
    shopnameLabel = PlainLabel::make(this, QRect(85, bgH - 66, w - 100, 22), 16, QColor());
    sloganLabel = PlainLabel::make(this, QRect(85, bgH - 40, w - 100, 18), 12, QColor());
    numLabel = PlainLabel::make(this, QRect(10, bgH + 5, w - 20, 20), 12, QColor());
    const int q = w / 4;
    btnSetting = panel(this, QRect(0, bgH + 30, q, 50), QStringLiteral("设置"));
    btnShare = panel(this, QRect(q, bgH + 30, q, 50), QStringLiteral("分享"));
    btnEye = panel(this, QRect(2 * q, bgH + 30, q, 50), QStringLiteral("预览"));
    // The last panel takes what the division left over: at width 375 the first three are 93 wide
    // and this one 96.
    btnCopy = panel(this, QRect(3 * q, bgH + 30, w - 3 * q, 50), QStringLiteral("复制"));
    viewSetting = new RoundView(QRect(w - 50, 30, 36, 36), this);
    btnNew = new QPushButton(QStringLiteral("最新"), this);
    btnNew->setGeometry(10, bgH + 86, (w - 20) / 2, 32);
    btnPrice = new QPushButton(QStringLiteral("价格"), this);
    btnPrice->setGeometry(10 + (w - 20) / 2, bgH + 86, (w - 20) / 2, 32);
    btnNew->setProperty("tag", 1);
    btnPrice->setProperty("tag", 2);
    for (QPushButton *b : {btnNew, btnPrice}) {
        b->setCheckable(true);
        connect(b, &QPushButton::clicked, this, [this, b] {
            // Qt has already flipped a checkable button when clicked arrives. Flipping it back
            // leaves the checked state to sort(), so a second tap on the chosen button can't
            // uncheck it.
            b->setChecked(!b->isChecked());
            sort(b);
        });
    }
    // Matches the initial sort code "new"; setChecked does not emit clicked, so sort() doesn't run
    // here.
    btnNew->setChecked(true);
    resize(w, bgH + 124);
}

KSHHeadView *KSHHeadView::instanceKSHHeadView() {
    return Nib::load<KSHHeadView>(QStringLiteral("KSHHeadView"));
}

// A null user, account or site gives empty texts and picture addresses, so the previous user's
// values don't stay. The count label is not touched.
void KSHHeadView::displyUserInfo(UserInfo *userInfo) {
    const Account *account = userInfo ? userInfo->account() : nullptr;
    const Site *site = userInfo ? userInfo->site() : nullptr;
    ImageLoader::shared()->setImage(avatarView, account ? account->avatar() : QString(),
                                    Image::imageNamed(QStringLiteral("default_avatar.png")));
    ImageLoader::shared()->setImage(bgView, site ? site->bgurl() : QString(),
                                    Image::imageNamed(QStringLiteral("default_bg.png")));
    shopnameLabel->setText(site ? site->shopname() : QString());
    sloganLabel->setText(site ? site->slogan() : QString());
}

void KSHHeadView::sort(QAbstractButton *sender) {
    // A null sender or a button without the property yields 0, which ends in the last branch with
    // nothing changed.
    const int tag = sender ? sender->property("tag").toInt() : 0;
    if (tag == 1) {
        btnNew->setChecked(true);
        btnPrice->setChecked(false);
        m_sort = QStringLiteral("new");
    } else if (tag == 2) {
        btnNew->setChecked(false);
        btnPrice->setChecked(true);
        // Only a direct repeat reverses the order: from "new" the taps give "priceasc",
        // "pricedesc", "priceasc", and after a return to "new" the price starts ascending again.
        const bool wasAsc = m_sort == QLatin1String("priceasc");
        m_priceSelectedTitle = wasAsc ? QStringLiteral("价格↓") : QStringLiteral("价格↑");
        m_sort = wasAsc ? QStringLiteral("pricedesc") : QStringLiteral("priceasc");
    } else {
        return;
    }
    // Runs for both buttons, as choosing "new" must also take the arrow off the price title.
    btnPrice->setText(btnPrice->isChecked() ? m_priceSelectedTitle : QStringLiteral("价格"));
}
