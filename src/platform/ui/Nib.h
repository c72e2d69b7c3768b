#pragma once
#include <QHash>
#include <QString>
#include <QWidget>
#include <functional>

// Interface files: named factories of ready-laid-out views. Loading runs the view's
// `awakeFromNib` (declare it Q_INVOKABLE) after it is made. A view class loads its own file with
// Nib::load<T>("Name"), which makes a T when nothing else was registered under the name.
class Nib {
public:
    using Factory = std::function<QWidget *()>;

    static void registerView(const QString &name, Factory factory);
    static bool hasView(const QString &name);
    // The first top-level object of the file, or none for an unknown name.
    static QWidget *load(const QString &name);

    template <typename T> static T *load(const QString &name) {
        if (hasView(name))
            return qobject_cast<T *>(load(name));
        T *view = new T;
        awake(view, name);
        return view;
    }

private:
    static void awake(QWidget *view, const QString &name);
};
