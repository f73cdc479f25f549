#include "ui/core/paint/painterconfiguration.h"

#include <QPainter>

PainterConfiguration::PainterConfiguration(QPainter *painter)
    : painter(painter)
{
}

PainterConfiguration::~PainterConfiguration()
{
    restore();
}

void PainterConfiguration::setFont(const QFont &font)
{
    if (!painter)
        return;
    if (!savedFont)
        savedFont = painter->font();
    painter->setFont(font);
}

void PainterConfiguration::setPen(const QPen &pen)
{
    if (!painter)
        return;
    if (!savedPen)
        savedPen = painter->pen();
    painter->setPen(pen);
}

void PainterConfiguration::setBrush(const QBrush &brush)
{
    if (!painter)
        return;
    if (!savedBrush)
        savedBrush = painter->brush();
    painter->setBrush(brush);
}

void PainterConfiguration::restore()
{
    if (!painter)
        return;
    if (savedFont) {
        painter->setFont(*savedFont);
        savedFont.reset();
    }
    if (savedPen) {
        painter->setPen(*savedPen);
        savedPen.reset();
    }
    if (savedBrush) {
        painter->setBrush(*savedBrush);
        savedBrush.reset();
    }
}
