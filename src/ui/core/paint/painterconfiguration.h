#pragma once

#include <QBrush>
#include <QFont>
#include <QPen>

#include <optional>

class QPainter;

// A scoped change of a painter's font, pen and brush: the first value each
// setter replaces is saved and put back by restore() or the destructor.
class PainterConfiguration
{
public:
    explicit PainterConfiguration(QPainter *painter);
    ~PainterConfiguration();
    PainterConfiguration(const PainterConfiguration &) = delete;
    PainterConfiguration &operator=(const PainterConfiguration &) = delete;

    void setFont(const QFont &font);
    void setPen(const QPen &pen);
    void setBrush(const QBrush &brush);
    void restore();

private:
    QPainter *painter; // Not owned.
    std::optional<QFont> savedFont;
    std::optional<QPen> savedPen;
    std::optional<QBrush> savedBrush;
};
