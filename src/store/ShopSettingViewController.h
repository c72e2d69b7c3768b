#pragma once
#include <QSet>
#include <QString>
#include <optional>

#include "framework/BaseViewController.h"

class Action;
class PictureView;
class QLineEdit;
class QPushButton;
class RLoginButton;
class SceneScrollView;
class SiteEditViewModel;
class SitePictureEditor;
class UserInfo;
class UserInfoRequest;

// The store settings: name, slogan and WeChat id sent with one submit; the avatar and the
// background changed from the album (cropped) or, for the background, to a built-in cover.
// Each change patches the user record and posts "editSiteSuccess".
class ShopSettingViewController : public BaseViewController {
    Q_OBJECT
public:
    explicit ShopSettingViewController(QObject *parent = nullptr);

    SceneScrollView *sceneView() const { return m_sceneView; }
    PictureView *avatarView() const { return m_avatarView; }
    PictureView *bgView() const { return m_bgView; }
    UserInfoRequest *userInfoRequest() const { return m_userInfoRequest; }
    QLineEdit *shopnameView() const { return m_shopnameView; }
    QLineEdit *sloganView() const { return m_sloganView; }
    QLineEdit *weixinView() const { return m_weixinView; }
    QPushButton *avatarButton() const { return m_avatarButton; }
    QPushButton *bgButton() const { return m_bgButton; }
    RLoginButton *submitButton() const { return m_submitButton; }
    QPushButton *previewButton() const { return m_previewButton; }
    SiteEditViewModel *siteEditViewModel() const;
    SitePictureEditor *pictureEditor() const { return m_editor; }
    bool isAvatar() const;

    void avatarClick();
    void bgClick();
    void submitClick();
    void preview();
    void getUserInfo();
    void displayAvatar(const QString &url);
    void displayBg(const QString &url);
    static void editSiteSuccess(UserInfo *userInfo);
    void textFieldDidBeginEditing(QLineEdit *textField);

    void prepareForSegue(StoryboardSegue *segue, const QVariant &sender) override;

protected:
    void createViewModel() override;
    void viewDidLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fill(UserInfo *user);
    void fillTexts(UserInfo *user);
    void submitSucceeded();

    SceneScrollView *m_sceneView = nullptr;
    PictureView *m_avatarView = nullptr;
    PictureView *m_bgView = nullptr;
    std::optional<QString> m_shownAvatar;
    std::optional<QString> m_shownBg;
    QLineEdit *m_shopnameView = nullptr;
    QLineEdit *m_sloganView = nullptr;
    QLineEdit *m_weixinView = nullptr;
    QPushButton *m_avatarButton = nullptr;
    QPushButton *m_bgButton = nullptr;
    RLoginButton *m_submitButton = nullptr;
    QPushButton *m_previewButton = nullptr;
    SitePictureEditor *m_editor = nullptr;
    // Fields the user has typed into since the screen loaded: a refresh leaves them alone.
    QSet<QLineEdit *> m_edited;
    Action *m_userInfoAction = nullptr;
    UserInfoRequest *m_userInfoRequest = nullptr;
};
