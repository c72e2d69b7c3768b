#pragma once
#include <QWidget>

class NavSearchBar;

// A bare search bar in a view of its own.
class SearchBar1 : public QWidget {
    Q_OBJECT
public:
    explicit SearchBar1(QWidget *parent = nullptr);
    static SearchBar1 *instanceSearchBar(QWidget *parent = nullptr);

    NavSearchBar *sb = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;
};
