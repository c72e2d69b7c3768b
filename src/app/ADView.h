#pragma once
#include <QRect>
#include <QWidget>

class PictureView;

// The launch advert laid over the window for its first two seconds: the built-in start picture
// for the screen height, or the picture an earlier launch stored the address of.
class ADView : public QWidget {
    Q_OBJECT
public:
    explicit ADView(QWidget *parent = nullptr);
    // The advert from its interface file "ADView".
    static ADView *initWithXib();

    PictureView *imgAd = nullptr;
    PictureView *imgBg = nullptr;
    QRect mainBounds() const { return m_mainBounds; }

    // Takes the screen's bounds and shows the built-in start picture for the height.
    Q_INVOKABLE void awakeFromNib();
    // Loads the screen-size variant of the address into imgAd (its built-in picture goes at once;
    // imgBg below keeps showing it until the advert has arrived, and for good when it fails).
    void adViewLoadImage(const QString &url);
    // Takes the advert away after 2 seconds.
    void remove();
    void removeADView();

    // The built-in start picture for a screen height ("" from 1105 points on).
    static QString startImageName(int height);
    // The address with its last part from the last "/" replaced by the variant for the height.
    static QString variantUrl(const QString &url, int height);

private:
    QRect m_mainBounds;
};
