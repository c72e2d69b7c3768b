#pragma once
#include <QHash>
#include <QPointer>

#include "framework/BaseViewController.h"
#include "framework/SceneScrollView.h"

class PictureView;
class QAbstractButton;
class QLabel;
struct Notification;

// The root of the "更多" tab: a header about the signed-in user (avatar, store name, identity
// state) above the menu rows, each opening a screen or a page, and sign-out. Everything it
// shows comes from the shared user record, drawn again whenever the record changes
// (UserInfoChanges); it makes no server call of its own. The tab frame
// switches its notice and update marks.
class MoreViewController : public BaseViewController {
    Q_OBJECT
public:
    explicit MoreViewController(QObject *parent = nullptr);
    ~MoreViewController() override;

    SceneScrollView *sceneView() const { return m_sceneView; }
    SwellpullHeaderView *header() const { return m_sceneView ? m_sceneView->header() : nullptr; }
    PictureView *avatarView() const { return m_avatarView; }
    QLabel *shopnameView() const { return m_shopnameView; }
    QLabel *realnameView() const { return m_realnameView; }
    PictureView *noticeDotView() const { return m_noticeDotView; }
    PictureView *updateDotView() const { return m_updateDotView; }
    bool hasNotice() const { return m_hasNotice; }
    bool hasUpdate() const { return m_hasUpdate; }
    // The menu row or button that runs an action, by the action's name ("auth", "loginOut", ...).
    QAbstractButton *menuButton(const QString &action) const;

    void handlePullLoader(QObject *refreshView, int state) override;
    // After a sign-in (the tab frame tells every tab root): the header again.
    Q_INVOKABLE void loginSuccess();
    // After a sign-out: the header shows nobody, the notice mark goes.
    Q_INVOKABLE void logoutSuccess();
    void authSuccess(const Notification &notification);

    Q_INVOKABLE void displayNotice();
    Q_INVOKABLE void hideNotice();
    Q_INVOKABLE void displayUpdate();
    Q_INVOKABLE void hideUpdate() override;

    // The menu actions.
    void shopSetting(QObject *sender = nullptr);
    void auth(QObject *sender = nullptr);
    void changepwd(QObject *sender = nullptr);
    void about(QObject *sender = nullptr);
    void help(QObject *sender = nullptr);
    void recall(QObject *sender = nullptr);
    void notice(QObject *sender = nullptr);
    void mall(QObject *sender = nullptr);
    void myShopSetting(QObject *sender = nullptr);
    using BaseViewController::checkUpdate;
    void checkUpdate(QObject *sender);
    void loginOut(QObject *sender = nullptr);

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void fillHeader();
    QWidget *buildPage();
    QAbstractButton *addRow(QWidget *page, int y, const QString &title, const QString &action,
                            void (MoreViewController::*fn)(QObject *));

    SceneScrollView *m_sceneView = nullptr;
    PictureView *m_avatarView = nullptr;
    QLabel *m_shopnameView = nullptr;
    QLabel *m_realnameView = nullptr;
    PictureView *m_noticeDotView = nullptr;
    PictureView *m_updateDotView = nullptr;
    QHash<QString, QAbstractButton *> m_buttons;
    bool m_hasNotice = false;
    bool m_hasUpdate = false;
    bool m_isFrist = false;
};
