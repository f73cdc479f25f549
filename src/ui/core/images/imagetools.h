#pragma once

#include <QImage>

// Pure image helpers; any thread.
namespace ImageTools {
// A copy for an angle of (about) zero, else rotated about the axis.
QImage rotatedImage(const QImage &image, double angle, Qt::Axis axis = Qt::ZAxis);
QImage monochromizedImage(const QImage &image);
// A one-bit mask, 0 on the background reachable from the border and 1
// elsewhere; 32-bit pixels are compared with their alpha.
QImage createHeuristicMask(const QImage &image, bool clipTight = true);
} // namespace ImageTools
