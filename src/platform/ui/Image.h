#pragma once
#include <QPixmap>
#include <QString>

// Named pictures from the app's resources (any area under ":/images"). A name may carry its
// extension or not ("tab1.png", "bg01"); a picture drawn for the played screen height, named
// "<name>-<height>h", is preferred when there is one. A missing picture is a null pixmap.
class Image {
public:
    static QPixmap imageNamed(const QString &name);
    static bool exists(const QString &name);
    // The resource path the name resolves to, or an empty text.
    static QString pathFor(const QString &name);
};
