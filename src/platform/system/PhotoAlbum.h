#pragma once
#include <QImage>
#include <QString>

// The photo album: a "Pictures" folder in the data folder.
class PhotoAlbum {
public:
    static QString folder();
    // Writes the picture as a PNG file; the file's path, or an empty text when it failed.
    static QString saveImage(const QImage &image);
    static QStringList savedImages();
};
