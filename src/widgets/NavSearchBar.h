#pragma once
#include <QPointF>
#include <QWidget>

#include "widgets/LayerLook.h"

class FormChain;
class PictureView;
class QLabel;
class QLineEdit;

class NavSearchBarDelegate {
public:
    virtual ~NavSearchBarDelegate() = default;
    virtual void startEditSearch() {}
    // The text one edit inserted ("" for a deletion), not the whole field.
    virtual void didChange(const QString &inserted) {}
    virtual void ClickSearch() {}
    virtual void clean() {}
};

// A rounded search field for a navigation bar or a list header. At rest its placeholder
// (picture and hint) sits in the middle; while editing it moves to the left edge.
class NavSearchBar : public QWidget {
    Q_OBJECT
public:
    Q_INVOKABLE explicit NavSearchBar(QWidget *parent = nullptr);
    // The bar from its layout description "NavSearchBar".
    static NavSearchBar *initWithXib();

    QLineEdit *tf() const { return m_tf; }
    PictureView *img() const { return m_img; }
    QLabel *lb() const { return m_lb; }
    QWidget *vPH() const { return m_vPH; }
    NavSearchBarDelegate *delegate() const { return m_delegate; }
    void setDelegate(NavSearchBarDelegate *delegate) { m_delegate = delegate; }
    QPointF restingCenter() const { return m_restingCenter; }

    Q_INVOKABLE void awakeFromNib();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeField(int x);
    void placeAtRest();
    QPoint restingPlaceholder() const;
    void beginEditing();
    void endEditing();
    void textEdited(const QString &now);
    void clearPressed();
    void returnPressed();
    void movePlaceholder(const QPoint &topLeft);

    QLineEdit *m_tf;
    PictureView *m_img;
    QLabel *m_lb;
    QWidget *m_vPH;
    NavSearchBarDelegate *m_delegate = nullptr;
    QPointF m_restingCenter;
    FormChain *m_chain = nullptr;
    QString m_lastText;
    LayerLook m_look;
};
