#pragma once
#include "platform/Property.h"

#include <QPointer>
#include <QRect>
#include <QVariant>
#include <QWidget>

class ActionContent;
class ActionView;
class DimmingView;
class OverlayKeys;

class ActionViewDelegate {
public:
    virtual ~ActionViewDelegate() = default;
    // The sheet is closing; cancel is true when no content button closed it.
    virtual void dismissActionView(ActionView *actionView, bool cancel) = 0;
};

// A bottom sheet over the window: a dimmed backdrop and a content that slides up from the bottom
// edge. A content button sets `clickIndex` to its tag and closes the sheet; a tap on the
// backdrop closes it as cancelled. A sheet is made anew for each use and deletes itself once
// it has left the window. While it shows it holds the keyboard and a screen reader hears it as a
// dialog named by its content's accessible name.
class ActionView : public QWidget {
    Q_OBJECT
    SF_PROPERTY(QVariant, clickIndex, setClickIndex)
public:
    explicit ActionView(ActionContent *content);

    ActionViewDelegate *delegate() const;
    void setDelegate(ActionViewDelegate *delegate);
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    void show();
    void dismiss();
    void buttonOk();
    void buttonCancel();

    DimmingView *baseView = nullptr;
    QPointer<ActionContent> actionContent;
    QRect mainBounds;
    QRect actionRect1;
    QRect actionRect2;

private:
    void createUiWithHeight();
    void addAnimationIn();
    void addAnimationOut();

    ActionViewDelegate *m_delegate = nullptr;
    QPointer<QObject> m_delegateGuard;
    bool m_delegateIsObject = false;
    int m_tag = 0;
    bool m_closing = false;
    OverlayKeys *m_keys = nullptr;
};
