#pragma once

// Screenshots of the end-to-end runs under Xvfb: saved under the build
// folder, one per stage, and checked loosely (size, not blank, the named
// widgets visible), never pixel by pixel.

#include <QDir>
#include <QImage>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace GuiShots {

inline QString folder()
{
    const QString path = QStringLiteral(VESTO_SCREENSHOT_DIR);
    QDir().mkpath(path);
    return path;
}

// The number of different colours in a sample grid of the image: a blank
// (one-colour) image has 1.
inline int colourCount(const QImage &image)
{
    QSet<QRgb> colours;
    const int stepX = qMax(1, image.width() / 64);
    const int stepY = qMax(1, image.height() / 64);
    for (int y = 0; y < image.height(); y += stepY) {
        for (int x = 0; x < image.width(); x += stepX)
            colours.insert(image.pixel(x, y));
    }
    return colours.size();
}

// Empty when the image is acceptable, else what is wrong.
inline QString checkImage(const QImage &image, const QSize &minimum)
{
    if (image.isNull())
        return QStringLiteral("no image");
    if (image.width() < minimum.width() || image.height() < minimum.height())
        return QStringLiteral("too small: %1x%2").arg(image.width()).arg(image.height());
    if (colourCount(image) < 3)
        return QStringLiteral("blank");
    return QString();
}

// The names among `names` of no visible child of the window.
inline QStringList missingWidgets(const QWidget *window, const QStringList &names)
{
    QStringList missing;
    for (const QString &name : names) {
        const QWidget *child = window->findChild<QWidget *>(name);
        if (!child || !child->isVisible())
            missing.append(name);
    }
    return missing;
}

} // namespace GuiShots
