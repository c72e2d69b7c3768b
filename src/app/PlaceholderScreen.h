#pragma once
#include "framework/BaseViewController.h"

// Stands in for a screen that has not been built yet: it shows its title and, for a web page,
// the address it was given.
class PlaceholderScreen : public BaseViewController {
    Q_OBJECT
    Q_PROPERTY(QString strUrl READ strUrl WRITE setStrUrl)
public:
    explicit PlaceholderScreen(const QString &title = {}, QObject *parent = nullptr);
    QString strUrl() const { return m_strUrl; }
    void setStrUrl(const QString &url) { m_strUrl = url; }

protected:
    void viewDidLoad() override;

private:
    QString m_strUrl;
};
