#pragma once
#include <QList>
#include <QMarginsF>
#include <QPointer>
#include <QWidget>

class ImagePlayerView;
class ImageView;
class PageControl;
class ScrollView;
class Timer;

// The carousel's data source and tap listener.
class ImagePlayerViewDelegate {
public:
    virtual ~ImagePlayerViewDelegate() = default;
    virtual int numberOfItems() = 0;
    // Fills a slide's picture, now or later.
    virtual void imagePlayerView(ImagePlayerView *view, ImageView *imageView, int index) = 0;
    // A tap on a slide.
    virtual void imagePlayerView(ImagePlayerView *view, int index) {}
};

// A horizontally paging carousel of pictures with page dots. It turns to the next picture by
// itself every scrollInterval seconds (from creation on), wraps from the last picture to the
// first without animation, and reports taps on a slide by index. It shows at most MaxSlides
// pictures, the first ones of its data source.
class ImagePlayerView : public QWidget {
    Q_OBJECT
public:
    static constexpr int MaxSlides = 10;

    explicit ImagePlayerView(QWidget *parent = nullptr);
    ImagePlayerView(const QRect &frame, QWidget *parent = nullptr);
    explicit ImagePlayerView(ImagePlayerViewDelegate *delegate, QWidget *parent = nullptr);
    ~ImagePlayerView() override;

    ImagePlayerViewDelegate *imagePlayerViewDelegate() const { return m_delegate; }
    void setImagePlayerViewDelegate(ImagePlayerViewDelegate *delegate) { m_delegate = delegate; }
    ScrollView *scrollView() const { return m_scrollView; }
    PageControl *pageControl() const { return m_pageControl; }
    // The number of slides the last reload made (at most MaxSlides).
    int count() const { return m_count; }
    uint scrollInterval() const { return m_scrollInterval; }
    void setScrollInterval(uint seconds);
    bool autoScroll() const { return m_autoScroll; }
    void setAutoScroll(bool on);
    bool hidePageControl() const { return m_hidePageControl; }
    void setHidePageControl(bool hide);
    QMarginsF edgeInsets() const { return m_edgeInsets; }
    void setEdgeInsets(const QMarginsF &insets);
    Timer *autoScrollTimer() const { return m_autoScrollTimer; }
    void stopTimer();
    void reloadData();
    // The slides in index order.
    QList<ImageView *> slides() const;

    void handleTapGesture(ImageView *slide);
    void handleClickPageControl();
    void handleScrollTimer();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void setUp();
    void restartTimer();
    void pauseOffScreen();
    void placeViews();
    void didScroll();
    void didEndDecelerating();
    QRectF slideFrame(int index) const;

    ImagePlayerViewDelegate *m_delegate = nullptr;
    ScrollView *m_scrollView = nullptr;
    PageControl *m_pageControl = nullptr;
    int m_count = 0;
    uint m_scrollInterval = 2;
    Timer *m_autoScrollTimer = nullptr;
    bool m_autoScroll = false;
    bool m_pausedOffScreen = false;
    bool m_hidePageControl = false;
    QMarginsF m_edgeInsets;
};
