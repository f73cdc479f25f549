#pragma once

#include <QColor>
#include <QGraphicsEffect>
#include <QPointF>

class QFrame;
class QGridLayout;

struct ShadowEffectData
{
    QPointF offset;
    double blurRadius = 0;
    double spreadRadius = 0;
    QColor color;

    friend bool operator==(const ShadowEffectData &a, const ShadowEffectData &b)
    {
        return a.offset == b.offset && qFuzzyCompare(1 + a.blurRadius, 1 + b.blurRadius)
               && qFuzzyCompare(1 + a.spreadRadius, 1 + b.spreadRadius) && a.color == b.color;
    }
    friend bool operator!=(const ShadowEffectData &a, const ShadowEffectData &b) { return !(a == b); }
};

// A drop shadow that can spread beyond the widget's outline before it is
// blurred, so frameless rounded windows get a soft edge all round.
class GraphicsShadowEffect : public QGraphicsEffect
{
    Q_OBJECT
public:
    explicit GraphicsShadowEffect(QObject *parent = nullptr);

    QPointF offset() const { return m_data.offset; }
    void setOffset(const QPointF &offset);
    double blurRadius() const { return m_data.blurRadius; }
    void setBlurRadius(double radius);
    double spreadRadius() const { return m_data.spreadRadius; }
    void setSpreadRadius(double radius);
    QColor color() const { return m_data.color; }
    void setColor(const QColor &color);
    void setData(const ShadowEffectData &data);

    QRectF boundingRectFor(const QRectF &rect) const override;

protected:
    void draw(QPainter *painter) override;

private:
    ShadowEffectData m_data{QPointF(), 0, 0, QColor(0, 0, 0, 180)};
};

namespace GraphicsEffectTools {
GraphicsShadowEffect *createShadowEffect(const ShadowEffectData &data, QObject *parent = nullptr);
GraphicsShadowEffect *createShadowEffect(const QPointF &offset, double blurRadius, double spreadRadius,
                                         const QColor &color, QObject *parent = nullptr);
} // namespace GraphicsEffectTools

// Gradient frames that draw a soft border around content without an effect.
namespace ShadowEffectBorderTools {
QFrame *createBorderFrame(const QColor &color, const QPointF &start, const QPointF &end, int size);
QFrame *createBorderFrame(const QPointF &start, const QPointF &end, int size);
QGridLayout *createBorderLayout(QWidget *content, const QColor &color, int size);
QGridLayout *createBorderLayout(QWidget *content, int size);
} // namespace ShadowEffectBorderTools
