#pragma once
#include <QString>

class QWidget;

// Renders a widget to "<name>.png" under the folder in SHOPFRONT_ARTIFACTS (the build's
// artifacts folder by default) so a person can look at it; the file's path.
QString saveScreenshot(QWidget *widget, const QString &name);
