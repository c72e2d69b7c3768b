#pragma once
#include <QWidget>

class QLabel;

// A progress overlay laid over a view (or the window): a dark rounded box in the middle with an
// indicator container above a label (indeterminate mode), or the label alone (text mode). It can
// show and hide with or without a fade, hide after a delay (a Timer, so tests step it), and leave
// its superview when hidden.
class ProgressOverlay : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qreal opacity READ opacity WRITE setOpacity)
public:
    enum Mode { Indeterminate, Text };
    static constexpr int IndicatorSize = 37;

    explicit ProgressOverlay(QWidget *parent = nullptr);

    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    QString labelText() const { return m_labelText; }
    void setLabelText(const QString &text);
    bool removeFromSuperViewOnHide() const { return m_removeOnHide; }
    void setRemoveFromSuperViewOnHide(bool remove) { m_removeOnHide = remove; }
    // The view where the activity indicator would be; callers put their own spinner in it.
    QWidget *indicatorContainer() const { return m_container; }

    // Puts the overlay over the whole of view (the window's own stacking when it is the window).
    void addTo(QWidget *view);
    using QWidget::hide;
    using QWidget::show;
    void show(bool animated);
    void hide(bool animated);
    void hide(bool animated, int afterDelayMs);
    bool isShowing() const { return m_showing; }
    // The box in the overlay's coordinates.
    QRect boxRect() const;

    qreal opacity() const { return m_opacity; }
    void setOpacity(qreal opacity);

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    void layoutBox();
    void done();

    Mode m_mode = Indeterminate;
    QString m_labelText;
    bool m_removeOnHide = false;
    bool m_showing = false;
    qreal m_opacity = 1.0;
    int m_generation = 0;
    QWidget *m_container;
    QLabel *m_label;
};
