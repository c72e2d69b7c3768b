/*
 * Draws borders on a widget by laying thin child widgets over it, so its own painting stays
 * untouched. A line along one edge and a frame round the whole view are separate children and can
 * exist together; removing the side lines leaves the frame. The view holds the only record of
 * them: each child bears a fixed object name, by which later calls find it again. Each child also
 * watches its view and refits itself on a resize.
 */
#include "framework/util/CustomBorder.h"
#include "widgets/Palette.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace {
constexpr const char *kTop = "kclayerTopBorderKey";
constexpr const char *kBottom = "kclayerBottomBorderKey";
constexpr const char *kLeft = "kclayerLeftBorderKey";
constexpr const char *kRight = "kclayerRightBorderKey";
constexpr const char *kFrame = "kclayerFrameBorderKey";

// A line drawn along one edge of the view, filled with its colour; it takes no touches and
// follows the view's size, so a row laid out narrower first still ends at its edge.
class BorderLine : public QWidget {
public:
    BorderLine(QWidget *parent, const char *key, qreal width, const QColor &color)
        : QWidget(parent), m_key(key), m_width(width), m_color(color) {
        setObjectName(key);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setProperty("borderColor", color);
        parent->installEventFilter(this);
        place();
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::Resize)
            place();
        return false;
    }
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), m_color); }

private:
    void place() {
        // A bottom line of 0.5 in a view 40 high spans 39.5 to 40, which toAlignedRect widens to
        // the whole row from 39 to 40.
        const qreal W = parentWidget()->width(), H = parentWidget()->height(), w = m_width;
        // Children are clipped to their view, so the bottom and right lines lie just inside the edge.
        QRectF r;
        // Keys are compared by address, not by their letters. This holds because add is given only
        // the constants above; an equal text stored elsewhere could end up on the right edge.
        if (m_key == kTop)
            r = {0, 0, W, w};
        else if (m_key == kBottom)
            r = {0, H - w, W, w};
        else if (m_key == kLeft)
            r = {0, 0, w, H};
        else
            r = {W - w, 0, w, H};
        // Widgets are placed on whole points: a hairline takes one.
        setGeometry(r.toAlignedRect());
    }

    const char *m_key;
    qreal m_width;
    QColor m_color;
};

// A border round the whole view that follows its size, as a layer border does.
class FrameBorder : public QWidget {
public:
    explicit FrameBorder(QWidget *parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        parent->installEventFilter(this);
        setGeometry(parent->rect());
    }
    void set(qreal width, qreal radius, const QColor &color) {
        m_width = width;
        m_radius = radius;
        m_color = color;
        update();
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
            // Children added after the frame lie over it; each resize puts it back on top.
            raise();
        }
        return false;
    }
    void paintEvent(QPaintEvent *) override {
        // A pen of width 0 still draws a one-pixel line in Qt, so no border means leaving early.
        if (m_width <= 0)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPen pen(m_color, m_width);
        p.setPen(pen);
        // A stroke is centred on its path, so the path moves in by half the width: at width 2 in a
        // view 100 wide it runs from 1 to 99 and the stroke fills 0 to 100 unclipped.
        const qreal h = m_width / 2;
        p.drawRoundedRect(QRectF(rect()).adjusted(h, h, -h, -h), m_radius, m_radius);
    }

private:
    qreal m_width = 0;
    qreal m_radius = 0;
    QColor m_color;
};

// An existing line keeps its width and colour: to change them, remove the line first and add it
// again.
void add(QWidget *view, const char *key, qreal w, const QColor &color) {
    if (!view || CustomBorder::borderLine(view, key))
        return;
    auto *line = new BorderLine(view, key, w, color);
    line->raise();
    // A child made while its parent is already on screen stays hidden until shown.
    line->show();
}

// Deletes at once, so an add right after finds the name free; with no such line, deleting null
// does nothing.
void remove(QWidget *view, const char *key) {
    delete CustomBorder::borderLine(view, key);
}

// Creates the frame on first use and returns the same one afterwards, so a second call restyles it
// instead of stacking another. The view must not be null.
FrameBorder *frame(QWidget *view) {
    auto *f = view->findChild<FrameBorder *>(kFrame, Qt::FindDirectChildrenOnly);
    if (!f) {
        f = new FrameBorder(view);
        f->setObjectName(kFrame);
        f->show();
    }
    f->raise();
    return f;
}
} // namespace

namespace CustomBorder {
QColor defaultColor() {
    return Palette::border;
}

QWidget *borderLine(QWidget *view, const char *key) {
    return view ? view->findChild<QWidget *>(key, Qt::FindDirectChildrenOnly) : nullptr;
}

void addTopBorder(QWidget *view) {
    add(view, kTop, 0.5, defaultColor());
}
void addBottomBorder(QWidget *view) {
    add(view, kBottom, 0.5, defaultColor());
}
void addLeftBorder(QWidget *view) {
    add(view, kLeft, 0.5, defaultColor());
}
void addRightBorder(QWidget *view) {
    add(view, kRight, 0.5, defaultColor());
}
void addTopBorderWithBorderWidth(QWidget *view, qreal w, const QColor &c) {
    add(view, kTop, w, c);
}
void addBottomBorderWithBorderWidth(QWidget *view, qreal w, const QColor &c) {
    add(view, kBottom, w, c);
}
void addLeftBorderWithBorderWidth(QWidget *view, qreal w, const QColor &c) {
    add(view, kLeft, w, c);
}
void addRightBorderWithBorderWidth(QWidget *view, qreal w, const QColor &c) {
    add(view, kRight, w, c);
}

void addAllBorder(QWidget *view) {
    addTopBorder(view);
    addBottomBorder(view);
    addLeftBorder(view);
    addRightBorder(view);
}

void removeTopBorder(QWidget *view) {
    remove(view, kTop);
}
void removeBottomBorder(QWidget *view) {
    remove(view, kBottom);
}
void removeLeftBorder(QWidget *view) {
    remove(view, kLeft);
}
void removeRightBorder(QWidget *view) {
    remove(view, kRight);
}

void removeAllBorder(QWidget *view) {
    removeTopBorder(view);
    removeBottomBorder(view);
    removeLeftBorder(view);
    removeRightBorder(view);
}

void addNewAllBorder(QWidget *other) {
    if (other)
        frame(other)->set(0.5, 0, defaultColor());
}

void addBorder(QWidget *other, qreal borderWidth, qreal cornerRadius) {
    if (other)
        frame(other)->set(borderWidth, cornerRadius, defaultColor());
}
} // namespace CustomBorder
