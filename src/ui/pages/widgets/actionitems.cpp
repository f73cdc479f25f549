#include "ui/pages/widgets/actionitems.h"

#include "ui/core/handlers/activationhandlers.h"
#include "ui/core/handlers/mouseeventhandler.h"
#include "ui/core/uiintegration.h"
#include "ui/widgets/widgetwrapper.h"

#include <QBoxLayout>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QResizeEvent>

AbstractActionItem::AbstractActionItem(QWidget *parent)
    : AbstractActionItem(Qt::Horizontal, parent)
{
}

AbstractActionItem::AbstractActionItem(Qt::Orientation orientation, QWidget *parent)
    : QFrame(parent)
    , layout(new QBoxLayout(orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this))
{
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
}

bool AbstractActionItem::isActive() const
{
    return false;
}

QVariant AbstractActionItem::data() const
{
    return QVariant();
}

ActionItem::ActionItem(QWidget *parent, Qt::Orientation orientation)
    : AbstractActionItem(orientation, parent)
{
    connect(this, &AbstractActionItem::triggered, this, &ActionItem::activate);
}

void ActionItem::activate()
{
    setActive(true);
}

void ActionItem::setActiveEnabled(bool enabled)
{
    if (enabled == activeEnabled())
        return;
    if (enabled) {
        hoverHandler = new HoverHandler(this);
        hoverHandler->setTarget(this);
        connect(hoverHandler, &HoverHandler::hoverChanged, this, &AbstractActionItem::activeChanged);
        connect(hoverHandler, &HoverHandler::hoverChanged, this, &ActionItem::invalidateStyle);
        return;
    }
    HoverHandler *handler = std::exchange(hoverHandler, nullptr);
    disconnect(handler, nullptr, this, nullptr);
    handler->deleteLater();
}

void ActionItem::setTriggerEnabled(bool enabled)
{
    if (enabled == triggerEnabled())
        return;
    if (enabled) {
        clickHandler = new MouseClickHandler(this);
        connect(clickHandler, &MouseClickHandler::clicked, this, &AbstractActionItem::triggered);
        return;
    }
    MouseClickHandler *handler = std::exchange(clickHandler, nullptr);
    disconnect(handler, nullptr, this, nullptr);
    handler->deleteLater();
}

void ActionItem::setCheckable(bool on)
{
    if (checkable == on)
        return;
    checkable = on;
    if (!on && checked) {
        checked = false;
        emit toggled(false);
    }
}

void ActionItem::setChecked(bool on)
{
    if (!checkable || checked == on)
        return;
    checked = on;
    emit toggled(on);
}

bool ActionItem::isActive() const
{
    return hoverHandler && hoverHandler->isHovered();
}

bool ActionItem::setActive(bool active)
{
    if (!hoverHandler || hoverHandler->isHovered() == active)
        return false;
    hoverHandler->setHovered(active);
    return true;
}

bool ActionItem::canTriggered() const
{
    return clickHandler && isEnabled();
}

bool ActionItem::handleKeyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (!canTriggered())
            return false;
        emit triggered();
        return true;
    default:
        return false;
    }
}

QVariant ActionItem::data() const
{
    return value;
}

void ActionItem::setData(const QVariant &data)
{
    value = data;
}

void ActionItem::invalidateStyle()
{
    WidgetWrapper(this).updateStyle();
}

SeparatorItem::SeparatorItem(QWidget *parent)
    : ActionItem(parent, Qt::Horizontal)
{
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    centralLayout()->addWidget(line);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
}

MenuItem::MenuItem(QWidget *parent)
    : AbstractActionItem(Qt::Vertical, parent)
{
}

MenuItem::MenuItem(ActionItem *headItem, QWidget *parent)
    : MenuItem(parent)
{
    setActionItem(headItem);
}

void MenuItem::setActionItem(ActionItem *item)
{
    if (!item || head || !subitems.isEmpty())
        return;
    head = item;
    item->setTriggerEnabled(true);
    item->setActiveEnabled(true);
    addSubitem(item);
    connect(item, &AbstractActionItem::triggered, this, &AbstractActionItem::triggered);
    connect(item, &AbstractActionItem::triggered, this, [this] { setExpanded(!isExpanded); });
}

void MenuItem::addSubitem(AbstractActionItem *item)
{
    if (!item || subitems.contains(item))
        return;
    subitems.append(item);
    centralLayout()->addWidget(item, 0, Qt::AlignTop);
    item->setVisible(item == head || isExpanded);
    connect(item, &AbstractActionItem::activeChanged, this,
            [this, item](bool active) { subitemActiveChanged(item, active); });
    if (subitems.size() == 2)
        setArrowEnabled(true);
    if (qobject_cast<MenuItem *>(item))
        item->installEventFilter(this);
}

void MenuItem::removeSubitem(AbstractActionItem *item)
{
    if (!item || item == head || !subitems.removeOne(item))
        return;
    if (qobject_cast<MenuItem *>(item))
        item->removeEventFilter(this);
    disconnect(item, &AbstractActionItem::activeChanged, this, nullptr);
    if (subitems.size() == 1)
        setArrowEnabled(false);
}

void MenuItem::removeAll()
{
    head = nullptr;
    const QList<AbstractActionItem *> all = subitems;
    for (AbstractActionItem *item : all) {
        if (qobject_cast<MenuItem *>(item))
            item->removeEventFilter(this);
        disconnect(item, nullptr, this, nullptr);
        subitems.removeOne(item);
        item->deleteLater();
    }
    setArrowEnabled(false);
}

AbstractActionItem *MenuItem::activeSubitem() const
{
    for (AbstractActionItem *item : subitems) {
        if (item->isActive())
            return item;
    }
    return nullptr;
}

void MenuItem::setExpanded(bool expanded)
{
    if (expanded == isExpanded)
        return;
    isExpanded = expanded;
    for (AbstractActionItem *item : qAsConst(subitems)) {
        if (item != head)
            item->setVisible(expanded);
    }
    updateArrow();
    if (!expanded)
        adjustSize();
    emit expandedChanged(expanded);
}

void MenuItem::setArrowEnabled(bool enabled)
{
    if (enabled) {
        if (!head || arrow)
            return;
        arrow = new QLabel(head);
        head->centralLayout()->addWidget(arrow, 0, Qt::AlignVCenter);
        updateArrow();
        return;
    }
    if (!arrow)
        return;
    arrow->hide();
    if (head)
        head->centralLayout()->removeWidget(arrow);
    arrow->deleteLater();
    arrow = nullptr;
}

void MenuItem::updateArrow()
{
    if (!arrow)
        return;
    const QString path =
        QStringLiteral(":/UIStyle/drop_%1_arrow.svg").arg(isExpanded ? QStringLiteral("down") : QStringLiteral("right"));
    const qreal ratio = devicePixelRatioF();
    QPixmap pixmap = UiIntegration::instance().icon(path).pixmap(QSize(qRound(12 * ratio), qRound(12 * ratio)));
    pixmap.setDevicePixelRatio(ratio);
    arrow->setPixmap(pixmap);
    arrow->setProperty("arrow", isExpanded ? QStringLiteral("down") : QStringLiteral("right"));
}

bool MenuItem::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && subitems.contains(static_cast<AbstractActionItem *>(watched))) {
        auto *resize = static_cast<QResizeEvent *>(event);
        if (resize->size().width() < resize->oldSize().width())
            adjustSize();
    }
    return AbstractActionItem::eventFilter(watched, event);
}

bool MenuItem::isActive() const
{
    return activeSubitem() != nullptr;
}

bool MenuItem::setActive(bool active)
{
    if (subitems.isEmpty())
        return false;
    if (active)
        return subitems.first()->setActive(true);
    AbstractActionItem *current = activeSubitem();
    return current && current->setActive(false);
}

void MenuItem::subitemActiveChanged(AbstractActionItem *item, bool active)
{
    if (!active)
        return;
    for (AbstractActionItem *other : qAsConst(subitems)) {
        if (other != item && other->isActive()) {
            other->setActive(false);
            break;
        }
    }
    emit activeChanged(true);
}

bool MenuItem::handleKeyPressEvent(QKeyEvent *event)
{
    if (subitems.isEmpty())
        return false;
    AbstractActionItem *current = activeSubitem();
    const int key = event->key();
    switch (key) {
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        if (current && current->handleKeyPressEvent(event))
            return true;
        const int at = current ? subitems.indexOf(current) : -1;
        if (key == Qt::Key_Down || key == Qt::Key_Home) {
            const int from = (key == Qt::Key_Down && current) ? at + 1 : 0;
            for (int i = from; i < subitems.size(); ++i) {
                AbstractActionItem *item = subitems.at(i);
                if (item->isVisibleTo(this) && item->setActive(true))
                    return true;
            }
            return false;
        }
        const int from = (key == Qt::Key_Up && current) ? at - 1 : subitems.size() - 1;
        for (int i = from; i >= 0; --i) {
            AbstractActionItem *item = subitems.at(i);
            if (!item->isVisibleTo(this))
                continue;
            if (item->handleKeyPressEvent(event) || item->setActive(true))
                return true;
        }
        return false;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        return current && current->handleKeyPressEvent(event);
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (current && current == head) {
            setExpanded(key == Qt::Key_Right);
            return true;
        }
        return current && current->handleKeyPressEvent(event);
    default:
        return false;
    }
}

QVariant MenuItem::data() const
{
    return head ? head->data() : QVariant();
}

void MenuItem::setData(const QVariant &data)
{
    if (head)
        head->setData(data);
}

ActionItemGroup::ActionItemGroup(QObject *parent)
    : QObject(parent)
{
}

void ActionItemGroup::addAction(ActionItem *item)
{
    if (!item || items.contains(item))
        return;
    items.append(item);
    connect(item, &QObject::destroyed, this, [this, item] { items.removeOne(item); });
    connect(item, &AbstractActionItem::triggered, this, [this, item] { emit triggered(item); });
    connect(item, &AbstractActionItem::activeChanged, this, [this, item](bool active) { emit activeChanged(item, active); });
    connect(item, &ActionItem::toggled, this, [this, item](bool checked) {
        emit toggled(item, checked);
        if (!isExclusive || !checked)
            return;
        for (ActionItem *other : qAsConst(items)) {
            if (other != item && other->isChecked()) {
                other->setChecked(false);
                break;
            }
        }
    });
}

void ActionItemGroup::removeAction(ActionItem *item)
{
    if (!items.removeOne(item))
        return;
    disconnect(item, nullptr, this, nullptr);
}

QList<ActionItem *> ActionItemGroup::checkedActions() const
{
    QList<ActionItem *> checked;
    for (ActionItem *item : items) {
        if (item->isChecked())
            checked << item;
    }
    return checked;
}
