#include "ui/widgets/commontabbar.h"

#include "ui/core/style/applicationcolors.h"
#include "ui/widgets/geometryanimation.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPropertyAnimation>
#include <QVariantAnimation>

#include <cmath>

namespace {

// The indicator line: a widget filled with its background brush whose size
// hint is the line's thickness across the bar's orientation.
class IndicatorLine : public QWidget
{
public:
    IndicatorLine()
    {
        setAttribute(Qt::WA_StyledBackground, false);
        setObjectName(QStringLiteral("TabBarIndicatorLine"));
    }
    QSize sizeHint() const override
    {
        return orientation == Qt::Horizontal ? QSize(0, lineWidth) : QSize(lineWidth, 0);
    }
    QSize minimumSizeHint() const override { return sizeHint(); }
    void setLineWidth(int width)
    {
        if (width == lineWidth)
            return;
        lineWidth = width;
        updateGeometry();
    }
    void setOrientation(Qt::Orientation value)
    {
        orientation = value;
        updateGeometry();
    }
    void setBrush(const QBrush &value)
    {
        if (value == brush)
            return;
        brush = value;
        update();
    }

    int lineWidth = 2;
    Qt::Orientation orientation = Qt::Horizontal;
    QBrush brush;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), brush);
    }
};

// The indicator glides to its new place.
class MoveFactory : public GeometryAnimationFactory
{
public:
    QAbstractAnimation *create(QWidget *widget, const QRect &geometry) override
    {
        if (widget->geometry() == geometry)
            return nullptr;
        auto *animation = new QPropertyAnimation(widget, "geometry", widget);
        animation->setStartValue(widget->geometry());
        animation->setEndValue(geometry);
        animation->setDuration(200);
        animation->setEasingCurve(QEasingCurve::OutQuad);
        return animation;
    }
};

// The indicator jumps to its new place invisibly and fades in.
class FadeFactory : public GeometryAnimationFactory
{
public:
    QAbstractAnimation *create(QWidget *widget, const QRect &geometry) override
    {
        auto *effect = qobject_cast<QGraphicsOpacityEffect *>(widget->graphicsEffect());
        if (!effect)
            return nullptr;
        effect->setOpacity(0);
        widget->setGeometry(geometry);
        auto *animation = new QVariantAnimation(widget);
        animation->setStartValue(0.0);
        animation->setEndValue(1.0);
        animation->setDuration(300);
        animation->setEasingCurve(QEasingCurve::InQuad);
        QPointer<QGraphicsOpacityEffect> target = effect;
        QObject::connect(animation, &QVariantAnimation::valueChanged, animation, [target](const QVariant &value) {
            if (target)
                target->setOpacity(std::round(value.toDouble() * 100.0) / 100.0);
        });
        QPointer<QWidget> repainted = widget;
        QObject::connect(animation, &QAbstractAnimation::stateChanged, animation,
                         [repainted](QAbstractAnimation::State state) {
                             if (state == QAbstractAnimation::Stopped && repainted)
                                 repainted->update();
                         });
        return animation;
    }
};

IndicatorLine *lineOf(QWidget *widget)
{
    return static_cast<IndicatorLine *>(widget);
}

} // namespace

CommonTabBarIndicatorPrivate::CommonTabBarIndicatorPrivate()
{
    delete widget;
    widget = new IndicatorLine;
    widget->hide();
}

void CommonTabBarIndicatorPrivate::tabBarChanged()
{
    if (tabBar)
        lineOf(widget)->setOrientation(tabBar->orientation());
}

CommonTabBarIndicator::CommonTabBarIndicator(QObject *parent)
    : CommonTabBarIndicator(new CommonTabBarIndicatorPrivate, parent)
{
}

CommonTabBarIndicator::CommonTabBarIndicator(CommonTabBarIndicatorPrivate *d, QObject *parent)
    : TabBarIndicator(d, parent)
{
    setUp();
}

void CommonTabBarIndicator::setUp()
{
    setLineWidth(2);
    setBackgroundBrush(ApplicationColors::GrayDark);
    auto *effect = new QGraphicsOpacityEffect(widget());
    effect->setOpacity(1.0);
    widget()->setGraphicsEffect(effect);
}

AnimationType CommonTabBarIndicator::animationType() const { return commonD()->animationType; }

void CommonTabBarIndicator::setAnimationType(AnimationType type)
{
    CommonTabBarIndicatorPrivate *d = commonD();
    if (type == d->animationType)
        return;
    d->animationType = type;
    delete d->animation;
    d->animation = nullptr;
    if (type == AnimationType::Move)
        d->animation = new GeometryAnimation(new MoveFactory);
    else if (type == AnimationType::Fade)
        d->animation = new GeometryAnimation(new FadeFactory);
}

int CommonTabBarIndicator::lineWidth() const { return lineOf(widget())->lineWidth; }
void CommonTabBarIndicator::setLineWidth(int width) { lineOf(widget())->setLineWidth(width); }
QBrush CommonTabBarIndicator::backgroundBrush() const { return lineOf(widget())->brush; }
void CommonTabBarIndicator::setBackgroundBrush(const QBrush &brush) { lineOf(widget())->setBrush(brush); }

CommonTabBarIndicator *CommonTabBarPrivate::createTabIndicator()
{
    return new CommonTabBarIndicator(q_ptr);
}

CommonTabBar::CommonTabBar(QWidget *parent)
    : CommonTabBar(new CommonTabBarPrivate(Qt::Horizontal), parent)
{
}

CommonTabBar::CommonTabBar(Qt::Orientation orientation, QWidget *parent)
    : CommonTabBar(new CommonTabBarPrivate(orientation), parent)
{
}

CommonTabBar::CommonTabBar(CommonTabBarPrivate *d, QWidget *parent)
    : TabBar(d, parent)
{
    setUp();
}

void CommonTabBar::setUp()
{
    CommonTabBarIndicator *indicator = static_cast<CommonTabBarPrivate *>(d_ptr)->createTabIndicator();
    indicator->setAnimationType(AnimationType::Move);
    TabBar::setTabIndicator(indicator);
}

CommonTabBarIndicator *CommonTabBar::tabIndicator() const
{
    return static_cast<CommonTabBarIndicator *>(TabBar::tabIndicator());
}

void CommonTabBar::setTabIndicator(TabBarIndicator *) {}

CommonTabBarItem::CommonTabBarItem(ToolButton *button, QObject *parent)
    : TabBarItem(button, parent)
{
    connect(button, &AbstractButton::clicked, this, [this] { d_ptr->setSelected(true); });
    connect(this, &TabBarItem::stateFlagChanged, this, [this](StateFlag flag, bool on) {
        if (flag == Selected && this->button())
            this->button()->setChecked(on);
    });
}

ToolButton *CommonTabBarItem::button() const { return static_cast<ToolButton *>(widget()); }
QString CommonTabBarItem::text() const { return button() ? button()->text() : QString(); }
void CommonTabBarItem::setText(const QString &text)
{
    if (button())
        button()->setText(text);
}
QIcon CommonTabBarItem::icon() const { return button() ? button()->icon() : QIcon(); }
void CommonTabBarItem::setIcon(const QIcon &icon)
{
    if (button())
        button()->setIcon(icon);
}
QString CommonTabBarItem::badgeText() const { return QString(); }
void CommonTabBarItem::setBadgeText(const QString &) {}
