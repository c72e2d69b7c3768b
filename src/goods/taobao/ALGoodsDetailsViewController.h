#pragma once
#include <QPointer>

#include "framework/BaseViewController.h"
#include "goods/taobao/JTBtnView.h"
#include "goods/taobao/JTBtnViewDelegate.h"
#include "widgets/ImageCropOverlay.h"

class BarButtonItem;
class QWebEngineView;

// The web host's page of one Taobao goods item, with a screenshot tool: the right button lays a
// screenshot of the page over the window with a 150 × 150 frame in the middle; the bar under it
// cancels, puts the frame back or saves the framed part to the photo album after a question.
class ALGoodsDetailsViewController : public BaseViewController, public JTBtnViewDelegate {
    Q_OBJECT
    Q_PROPERTY(QString url READ url WRITE setUrl)
public:
    static constexpr int kRegionSide = 150;

    explicit ALGoodsDetailsViewController(QObject *parent = nullptr);
    ~ALGoodsDetailsViewController() override;

    QString url() const { return m_url; }
    void setUrl(const QString &url) { m_url = url; }

    QWebEngineView *webView() const { return m_webView; }
    BarButtonItem *rb() const { return m_rb; }
    JTBtnView *jtBtnView() const { return m_jtBtnView; }
    ImageCropOverlay *imageCropper() const { return m_imageCropper; }
    // The address of the last load asked of the web view.
    QString loadedAddress() const { return m_loadedAddress; }

    void showUrl(const QString &address);
    void rbClick();
    // The centred 150 × 150 region, in points of the screen's view.
    QRectF centredRegion();

    void cancel() override;
    void restart() override;
    void save() override;
    void alertView(AlertView *alertView, int buttonIndex) override;

signals:
    void loadEnded(bool ok);

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void closeCrop();

    QString m_url;
    QString m_loadedAddress;
    QWebEngineView *m_webView = nullptr;
    BarButtonItem *m_rb = nullptr;
    QPointer<JTBtnView> m_jtBtnView;
    QPointer<ImageCropOverlay> m_imageCropper;
};
