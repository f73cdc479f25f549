#include "ui/pages/standard/pagetabbar.h"

#include "ui/core/style/applicationcolors.h"

#include <QPainter>

PageTabBarIndicatorPrivate::PageTabBarIndicatorPrivate()
    : placeholderBrush(ApplicationColors::Gray)
{
}

PageTabBarIndicator::PageTabBarIndicator(QObject *parent)
    : CommonTabBarIndicator(new PageTabBarIndicatorPrivate, parent)
{
}

QBrush PageTabBarIndicator::placeholderBrush() const { return pageD()->placeholderBrush; }

void PageTabBarIndicator::setPlaceholderBrush(const QBrush &brush)
{
    if (brush == pageD()->placeholderBrush)
        return;
    pageD()->placeholderBrush = brush;
    if (auto *bar = qobject_cast<PageTabBar *>(tabBar()))
        bar->update();
}

void PageTabBarIndicator::drawPlaceholder(QPainter *painter, const QRect &rect)
{
    const QBrush &brush = pageD()->placeholderBrush;
    if (brush.style() == Qt::NoBrush)
        return;
    const QRect geometry = pageD()->geometry(rect);
    if (geometry.isEmpty())
        return;
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(brush);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->drawRect(geometry);
    painter->restore();
}

PageTabBarButtonBuilder::PageTabBarButtonBuilder()
{
    setBrush(ToolButton::TextRole, ControlState(), ApplicationColors::DescribeDark);
    setBrush(ToolButton::TextRole, ControlStateFlag::Checked, ApplicationColors::Text);
    setSizePolicy(QSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum));
    // A click does not check the button by itself; the selection does.
    setInteractionFlags(ControlInteractionFlag::PressAccessible);
    setCheckable(true);
    setObjectType(ObjectType::Button);
}

CommonTabBarIndicator *PageTabBarPrivate::createTabIndicator()
{
    return new PageTabBarIndicator(q_ptr);
}

PageTabBar::PageTabBar(QWidget *parent)
    : PageTabBar(new PageTabBarPrivate(Qt::Horizontal), parent)
{
}

PageTabBar::PageTabBar(Qt::Orientation orientation, QWidget *parent)
    : PageTabBar(new PageTabBarPrivate(orientation), parent)
{
}

PageTabBar::PageTabBar(PageTabBarPrivate *d, QWidget *parent)
    : CommonTabBar(d, parent)
{
    setUp();
}

void PageTabBar::setUp()
{
    setMinimumHeight(30);
    tabIndicator()->setLineWidth(5);
    setContentsMargins(16, 0, 16, 5);
}

PageTabBarIndicator *PageTabBar::tabIndicator() const
{
    return static_cast<PageTabBarIndicator *>(CommonTabBar::tabIndicator());
}

bool PageTabBar::insertTab(int index, const QVariant &key, const ActionDataV2 &action)
{
    PageTabBarButtonBuilder builder;
    builder.setIcon(action.icon.toIcon());
    builder.setName(action.name);
    builder.setText(action.text.text);
    builder.setCheckedText(action.text.checkedText);
    auto *button = static_cast<ToolButton *>(builder.build());
    auto *item = new CommonTabBarItem(button);
    item->setMimeTypes(action.mimeTypes);
    if (!TabBar::insertTab(index, key, item)) {
        delete item; // refused: nothing else holds it
        return false;
    }
    return true;
}

bool PageTabBar::removeTab(const QVariant &key)
{
    TabBarItem *item = TabBar::removeTab(key);
    delete item;
    return item != nullptr;
}

void PageTabBar::paintEvent(QPaintEvent *event)
{
    CommonTabBar::paintEvent(event);
    if (PageTabBarIndicator *indicator = tabIndicator()) {
        QPainter painter(this);
        indicator->drawPlaceholder(&painter, contentsRect());
    }
}
