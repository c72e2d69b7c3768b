#pragma once
#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QPointer>

class TabBar;
class TabBarItem;

// One tab of a tab bar as a screen reader reads it: a page tab with its title, its badge as the
// description, selected while it is the bar's selected item, and a press that taps it. It lives
// as long as its item.
class TabAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TabAccessible(TabBar *bar, TabBarItem *item);

    bool isValid() const override;
    QObject *object() const override;
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    int index() const;

    QPointer<TabBar> m_bar;
    QPointer<TabBarItem> m_item;
};
