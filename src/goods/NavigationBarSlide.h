#pragma once
#include <QObject>
#include <QPointer>
#include <QRect>

class QAbstractAnimation;
class ViewController;

// The navigation bar of a goods list that slides away (with the status bar) while the user
// scrolls the list down, and comes back when they scroll up, in 0.3-second animations. Shown, the
// bar sits in its place under the status bar strip and the screen's view fills the navigation's
// content frame; hidden, the bar is at (0, −88, W, 44) and the view at (0, −94, its width, H + 94).
// The screen answers prefersStatusBarHidden() with ishidden() and calls the scroll hooks.
class NavigationBarSlide : public QObject {
    Q_OBJECT
public:
    explicit NavigationBarSlide(ViewController *screen);

    bool ishidden() const { return m_ishidden; }
    // A slide has started in the current drag.
    bool isNock() const { return m_isNock; }
    // The list's vertical offset at the last scroll event.
    qreal offset() const { return m_offset; }

    static QRect hiddenBarFrame(int screenWidth) { return {0, -88, screenWidth, 44}; }
    static QRect hiddenViewFrame(int viewWidth, int screenHeight) {
        return {0, -94, viewWidth, screenHeight + 94};
    }
    // Below this offset the bar may slide: content height − 487, and 134 less from 500 points high.
    static qreal hidingLimit(qreal contentHeight, int screenHeight);

    // A scroll event at offset y: between 5 and the limit, and when `allowed`, scrolling up brings
    // a hidden bar back and scrolling down hides a shown one (a report at the same offset is
    // neither), once per drag (`dragging`); a wheel or a glide after a drag may slide it at every
    // step. At the top a hidden bar always comes back.
    void scrolled(qreal y, qreal contentHeight, bool dragging, bool allowed = true);
    void endDragging() { m_isNock = false; }
    void endDecelerating(qreal y) { m_offset = y; }
    // The bar, the view and the status bar as the navigation lays them out, at once.
    void putBack();

private:
    void showBar();
    void hideBar();
    void slide(const QRect &barFrame, const QRect &viewFrame, bool hidden);
    void stopSlide();
    QRect shownViewFrame() const;

    QPointer<ViewController> m_screen;
    QPointer<QAbstractAnimation> m_slide;
    QRect m_mainBounds;
    qreal m_offset = 0;
    bool m_ishidden = false;
    // Where the running (or last) slide takes the bar.
    bool m_headingHidden = false;
    bool m_isNock = false;
};
