/*
 * Runs a bottom sheet from construction to its own deletion. The constructor works out the two
 * resting places of the content and builds the views; show() puts the sheet in the key window and
 * slides the content up. Both buttonOk and buttonCancel go through dismiss() and then tell the
 * delegate, while a direct dismiss() closes without telling it. The end of the closing animation
 * removes the sheet.
 */
#include "widgets/ActionView.h"

#include <QPalette>

#include "platform/ui/Application.h"
#include "platform/ui/DimmingView.h"
#include "platform/ui/OverlayAccessible.h"
#include "platform/ui/OverlayKeys.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewAnimation.h"
#include "platform/ui/Window.h"
#include "widgets/ActionContent.h"
#include "widgets/Looks.h"

ActionView::ActionView(ActionContent *content) : actionContent(content) {
    const int h = content ? content->height() : 0;
    mainBounds = QRect(QPoint(0, 0), Screen::size());
    const int W = mainBounds.width();
    const int H = mainBounds.height();
    // The first rectangle lies just below the screen, the second on its bottom edge: with a screen
    // height of 667 and a content height of 200 they start at y 667 and y 467. Both must be set
    // before createUiWithHeight, which places the content in the first.
    actionRect1 = QRect(0, H, W, h);
    actionRect2 = QRect(0, H - h, W, h);
    setGeometry(mainBounds);
    if (content)
        content->actionView = this;
    createUiWithHeight();
    OverlayAccessible::expose(this, QAccessible::Dialog, content ? content->accessibleName() : QString());
    // Escape closes the sheet as a tap beside it does.
    m_keys = new OverlayKeys(this, [this] { buttonCancel(); });
}

ActionViewDelegate *ActionView::delegate() const {
    // A delegate that is a QObject reads as null once destroyed. Another kind can't be tracked and
    // must outlive the sheet or be reset.
    if (m_delegateIsObject && !m_delegateGuard)
        return nullptr;
    return m_delegate;
}

void ActionView::setDelegate(ActionViewDelegate *delegate) {
    m_delegate = delegate;
    auto *object = dynamic_cast<QObject *>(delegate);
    m_delegateIsObject = object != nullptr;
    m_delegateGuard = object;
}

void ActionView::createUiWithHeight() {
    baseView = new DimmingView(this);
    baseView->setGeometry(mainBounds);
    baseView->setColor(Qt::black);
    baseView->setAlpha(0);
    connect(baseView, &DimmingView::tapped, this, &ActionView::buttonCancel);
    if (actionContent) {
        // From here the sheet owns the content. Changing the parent hides a widget, hence the
        // show() below.
        actionContent->setParent(this);
        actionContent->setGeometry(actionRect1);
        // The content itself is clear; the sheet's white panel behind it keeps the dimmed
        // screen from showing through.
        Looks::fill(actionContent, Qt::white);
        actionContent->raise();
        actionContent->show();
    }
}

void ActionView::show() {
    if (Window *window = Application::sharedApplication()->keyWindow())
        window->addSubview(this);
    addAnimationIn();
    m_keys->hold();
    OverlayAccessible::announce(this);
}

void ActionView::dismiss() {
    addAnimationOut();
}

void ActionView::buttonOk() {
    // Set as soon as closing starts, so a second tap during the 300 ms slide does not reach the
    // delegate again.
    if (m_closing)
        return;
    dismiss();
    if (ActionViewDelegate *d = delegate())
        d->dismissActionView(this, false);
}

void ActionView::buttonCancel() {
    if (m_closing)
        return;
    dismiss();
    if (ActionViewDelegate *d = delegate())
        d->dismissActionView(this, true);
}

void ActionView::addAnimationIn() {
    QList<ViewAnimation::Change> changes{{baseView, "alpha", 0.5}};
    if (actionContent)
        changes.append({actionContent.data(), "geometry", actionRect2});
    ViewAnimation::animate(200, changes, {}, ViewAnimation::Linear);
}

void ActionView::addAnimationOut() {
    m_closing = true;
    m_keys->release();
    QList<ViewAnimation::Change> changes{{baseView, "alpha", 0.0}};
    if (actionContent)
        changes.append({actionContent.data(), "geometry", actionRect1});
    // The sheet can be destroyed while the animation runs, for instance with its window; the guard
    // then makes the callback do nothing.
    QPointer<ActionView> self(this);
    ViewAnimation::animate(
        300, changes,
        [self] {
            if (!self)
                return;
            self->hide();
            self->setParent(nullptr);
            // Deferred, so the sheet is not destroyed inside the animation's callback.
            self->deleteLater();
        },
        ViewAnimation::Linear);
}
