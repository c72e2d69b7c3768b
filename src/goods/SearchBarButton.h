#pragma once
#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class ViewController;

// The pill-shaped search entry in a goods list's navigation bar. A tap opens the search screen
// that belongs to the list screen `vc`: the catalogue search from the goods index, the Taobao
// search from the Taobao goods list; from any other screen it opens nothing.
class SearchBarButton : public QWidget {
    Q_OBJECT
public:
    explicit SearchBarButton(QWidget *parent = nullptr);
    static SearchBarButton *instanceSearchBarButton(QWidget *parent = nullptr);
    // One made as `vc`'s title view, opening `vc`'s search.
    static SearchBarButton *titleOf(ViewController *vc);

    QPushButton *btn = nullptr;
    QLabel *img = nullptr;
    bool isClick = false;

    ViewController *vc() const { return m_vc; }
    void setVc(ViewController *vc) { m_vc = vc; }

    Q_INVOKABLE void awakeFromNib();
    void searchBarBtnClick();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void roundButton();
    QPointer<ViewController> m_vc;
};
