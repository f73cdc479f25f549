#include "ui/widgets/tabbarprivate.h"

#include "core/geometrytools.h"
#include "core/variantstringconverter.h"
#include "ui/core/handlers/eventhandler.h"
#include "ui/core/handlers/qwidgetfocuschain.h"
#include "ui/widgets/geometryanimation.h"
#include "ui/widgets/widgetwrapper.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QMouseEvent>
#include <QUuid>

// ---------------------------------------------------------------------------
// TabBarItem

TabBarItemPrivate::TabBarItemPrivate(QWidget *widget)
    : widget(widget)
{
}

TabBarItemPrivate::~TabBarItemPrivate()
{
    delete widget.data();
}

void TabBarItemPrivate::setStateFlag(TabBarItem::StateFlag flag, bool on)
{
    if (state.testFlag(flag) == on)
        return;
    state.setFlag(flag, on);
    stateFlagChanged(flag, on);
}

void TabBarItemPrivate::setSelected(bool selected)
{
    if (state.testFlag(TabBarItem::Selected) == selected || !tabBar)
        return;
    if (selected)
        tabBar->selectTab(q_ptr);
    else
        tabBar->selectNextOrPreviousVisibleTab(q_ptr);
}

void TabBarItemPrivate::stateFlagChanged(TabBarItem::StateFlag flag, bool on)
{
    emit q_ptr->stateFlagChanged(flag, on);
}

TabBarItem::TabBarItem(QWidget *widget, QObject *parent)
    : TabBarItem(new TabBarItemPrivate(widget), parent)
{
}

TabBarItem::TabBarItem(TabBarItemPrivate *d, QObject *parent)
    : QObject(parent)
    , d_ptr(d)
{
    d_ptr->q_ptr = this;
    initialize();
}

void TabBarItem::initialize()
{
    if (QWidget *w = d_ptr->widget) {
        w->installEventFilter(this);
        d_ptr->setStateFlag(Enabled, w->isEnabled());
    }
}

TabBarItem::~TabBarItem()
{
    if (d_ptr->tabBar)
        d_ptr->tabBar->removeTab(this);
    if (d_ptr->widget)
        d_ptr->widget->removeEventFilter(this);
    delete d_ptr;
}

QWidget *TabBarItem::widget() const { return d_ptr->widget; }
TabBar *TabBarItem::tabBar() const { return d_ptr->tabBar; }
TabBarItem::State TabBarItem::state() const { return d_ptr->state; }
bool TabBarItem::isEnabled() const { return d_ptr->state.testFlag(Enabled); }
bool TabBarItem::isHover() const { return d_ptr->state.testFlag(Hover); }
bool TabBarItem::isDown() const { return d_ptr->state.testFlag(Down); }
bool TabBarItem::isSelected() const { return d_ptr->state.testFlag(Selected); }
bool TabBarItem::isMoving() const { return d_ptr->state.testFlag(Moving); }
bool TabBarItem::isPinned() const { return d_ptr->state.testFlag(Pinned); }
bool TabBarItem::isPinnable() const { return d_ptr->pinnable; }

void TabBarItem::setPinned(bool pinned)
{
    if (pinned && !d_ptr->pinnable)
        return;
    d_ptr->setStateFlag(Pinned, pinned);
}

void TabBarItem::setPinnable(bool pinnable)
{
    d_ptr->pinnable = pinnable;
    if (!pinnable)
        d_ptr->setStateFlag(Pinned, false);
}

QRect TabBarItem::visualRect() const
{
    return d_ptr->widget ? d_ptr->widget->rect() : QRect();
}

bool TabBarItem::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == d_ptr->widget) {
        switch (event->type()) {
        case QEvent::EnabledChange: {
            const bool enabled = d_ptr->widget->isEnabled();
            if (!enabled)
                d_ptr->setStateFlag(Down, false);
            d_ptr->setStateFlag(Enabled, enabled);
            break;
        }
        case QEvent::Hide:
            d_ptr->setStateFlag(Down, false);
            break;
        case QEvent::HideToParent:
            if (isSelected() && d_ptr->tabBar)
                d_ptr->tabBar->selectNextOrPreviousVisibleTab(this);
            d_ptr->setStateFlag(Down, false);
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// TabBarIndicator

TabBarIndicatorPrivate::TabBarIndicatorPrivate()
    : widget(new QWidget)
{
    widget->hide();
}

TabBarIndicatorPrivate::~TabBarIndicatorPrivate()
{
    delete animation;
    delete widget;
}

QRect TabBarIndicatorPrivate::geometry(const QRect &tabRect) const
{
    const QSize s = WidgetInfo(widget).effectiveSize();
    QRect result;
    if (tabBar && tabBar->orientation() == Qt::Vertical)
        result = QRect(tabRect.left() - s.width(), tabRect.top(), s.width(), qMax(tabRect.height(), s.height()));
    else
        result = QRect(tabRect.left(), tabRect.bottom() + 1, qMax(tabRect.width(), s.width()), s.height());
    if (QWidget *parent = widget->parentWidget())
        GeometryTools::translateRect(result, parent->rect());
    return result;
}

void TabBarIndicatorPrivate::tabBarChanged() {}

void TabBarIndicatorPrivate::updateGeometry(bool animated)
{
    if (animation)
        animation->stop();
    QWidget *tabWidget = item ? item->widget() : nullptr;
    if (tabWidget && !tabWidget->isHidden()) {
        const QRect tabRect = item->visualRect().translated(tabWidget->pos());
        const QRect target = geometry(tabRect);
        if (target.isValid()) {
            if (animated && widget->isVisible() && animation) {
                animation->animate(widget, target);
            } else {
                widget->setGeometry(target);
            }
            widget->show();
            return;
        }
    }
    widget->hide();
}

void TabBarIndicatorPrivate::restack()
{
    QWidget *tabWidget = item ? item->widget() : nullptr;
    if (!tabWidget || widget->parentWidget() != tabWidget->parentWidget())
        return;
    listener->setEnabled(false);
    WidgetTools::stackWidgetOver(widget, tabWidget);
    listener->setEnabled(true);
}

void TabBarIndicatorPrivate::onTriggered(QEvent *event)
{
    QWidget *tabWidget = item ? item->widget() : nullptr;
    if (!tabWidget)
        return;
    switch (event->type()) {
    case QEvent::ParentChange:
        widget->setParent(tabWidget->parentWidget());
        restack();
        updateGeometry(false);
        break;
    case QEvent::ZOrderChange:
        restack();
        break;
    default:
        updateGeometry(false);
        break;
    }
}

TabBarIndicator::TabBarIndicator(QObject *parent)
    : TabBarIndicator(new TabBarIndicatorPrivate, parent)
{
}

TabBarIndicator::TabBarIndicator(TabBarIndicatorPrivate *d, QObject *parent)
    : QObject(parent)
    , d_ptr(d)
{
    d_ptr->q_ptr = this;
    initialize();
}

void TabBarIndicator::initialize()
{
    d_ptr->widget->hide();
    d_ptr->listener = new EventListener(this);
    d_ptr->listener->setListenTypes({QEvent::Resize, QEvent::Move, QEvent::ContentsRectChange, QEvent::HideToParent,
                                     QEvent::ShowToParent, QEvent::ParentChange, QEvent::ZOrderChange});
    connect(d_ptr->listener, &EventListener::triggered, this, [this](QEvent *event) { d_ptr->onTriggered(event); });
}

TabBarIndicator::~TabBarIndicator()
{
    // The base form: a bar that refuses to change its indicator from
    // outside must still forget one that is being destroyed.
    if (d_ptr->tabBar)
        d_ptr->tabBar->TabBar::setTabIndicator(nullptr);
    delete d_ptr;
}

QWidget *TabBarIndicator::widget() const { return d_ptr->widget; }
TabBar *TabBarIndicator::tabBar() const { return d_ptr->tabBar; }
TabBarItem *TabBarIndicator::tabItem() const { return d_ptr->item; }

void TabBarIndicator::setTabBar(TabBar *tabBar)
{
    if (d_ptr->tabBar == tabBar)
        return;
    if (d_ptr->item) {
        d_ptr->item = nullptr;
        d_ptr->listener->setTarget(nullptr);
        d_ptr->updateGeometry(false);
    }
    d_ptr->tabBar = tabBar;
    d_ptr->widget->setParent(nullptr);
    d_ptr->widget->hide();
    d_ptr->tabBarChanged();
}

void TabBarIndicator::setTabItem(TabBarItem *item)
{
    if (d_ptr->item == item)
        return;
    d_ptr->item = item;
    QWidget *tabWidget = item ? item->widget() : nullptr;
    d_ptr->listener->setTarget(tabWidget);
    if (tabWidget) {
        if (d_ptr->widget->parentWidget() != tabWidget->parentWidget()) {
            const bool hidden = d_ptr->widget->isHidden();
            d_ptr->widget->setParent(tabWidget->parentWidget());
            d_ptr->widget->setHidden(hidden);
        }
        d_ptr->restack();
    }
    d_ptr->updateGeometry(true);
}

// ---------------------------------------------------------------------------
// TabBarLayoutHelper

TabBarLayoutHelper::TabBarLayoutHelper(MovableLayoutItemTracker *tracker)
    : TabBarLayoutHelper(tracker, new ExtendedLayoutHelper<QBoxLayout>)
{
}

TabBarLayoutHelper::TabBarLayoutHelper(MovableLayoutItemTracker *tracker, LayoutHelperInterface *source)
    : LayoutProxyHelper(source, true)
    , tracker(tracker)
{
}

void TabBarLayoutHelper::insertWidget(int index, QWidget *widget)
{
    QLayout *target = layout();
    if (!target || !widget)
        return;
    // Qt's box layouts make their own widget items and have no factory hook:
    // the plain item the layout made (which also adopted the widget) is
    // exchanged for the movable one at the same place.
    QLayoutItemFactory *previous = LayoutFacilities::itemFactory(target);
    LayoutFacilities::setItemFactory(target, this);
    LayoutProxyHelper::insertWidget(index, widget);
    LayoutFacilities::setItemFactory(target, previous);
    const int position = indexOf(widget);
    if (position < 0)
        return;
    QLayoutItem *plain = itemAt(position);
    if (dynamic_cast<MovableLayoutItem *>(plain))
        return;
    delete takeItem(position);
    insertItem(position, createWidgetItem(target, widget));
}

QLayoutItem *TabBarLayoutHelper::createWidgetItem(const QLayout *, QWidget *widget) const
{
    auto *item = new MovableLayoutItem(createWidgetSourceItem(widget));
    item->setTracker(tracker);
    return item;
}

QSpacerItem *TabBarLayoutHelper::createSpacerItem(const QLayout *, int, int, QSizePolicy::Policy,
                                                  QSizePolicy::Policy) const
{
    return nullptr;
}

QLayoutItem *TabBarLayoutHelper::createWidgetSourceItem(QWidget *widget) const
{
    return new QWidgetItemV2(widget);
}

MovableLayoutItem *TabBarLayoutHelper::movableItemAt(int index) const
{
    return dynamic_cast<MovableLayoutItem *>(itemAt(index));
}

// ---------------------------------------------------------------------------
// TabBarPrivate

bool TabBarPrivate::Tab::isHidden() const
{
    if (!item)
        return true;
    QWidget *w = item->widget();
    return w && w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

void TabBarPrivate::Tab::setHidden(bool hidden)
{
    if (item && item->widget())
        item->widget()->setHidden(hidden);
}

TabBarPrivate::TabBarPrivate(Qt::Orientation orientation)
    : orientation(orientation)
{
}

TabBarPrivate::~TabBarPrivate()
{
    delete keyConverter;
    delete layoutHelper;
}

void TabBarPrivate::initialize()
{
    layoutHelper = new TabBarLayoutHelper(this);
    q_ptr->setLayout(createLayout());
    layoutHelper->setLayout(contentLayout());
}

QLayout *TabBarPrivate::createLayout()
{
    auto *layout = new QBoxLayout(orientation == Qt::Vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    LayoutFacilities::setEffectiveMargins(layout, false);
    return layout;
}

QLayout *TabBarPrivate::contentLayout() const
{
    return q_ptr->layout();
}

void TabBarPrivate::layoutItemMovingStateChanged(MovableLayoutItem *layoutItem, bool isMoving)
{
    auto it = findTab(layoutItem->widget());
    if (it != tabs.end())
        setTabItemStateFlag(it->item, TabBarItem::Moving, isMoving);
}

void TabBarPrivate::layoutItemAboutToBeDeleted(MovableLayoutItem *) {}

void TabBarPrivate::insertTabItem(int index, TabBarItem *item)
{
    if (TabBar *other = item->d_ptr->tabBar; other && other != q_ptr)
        other->removeTab(item);
    item->d_ptr->tabBar = q_ptr;
    QWidget *w = item->widget();
    if (w) {
        layoutHelper->insertWidget(index, w);
        QWidget *before = index > 0 ? tabs.at(index - 1).item->widget() : nullptr;
        QWidgetFocusChain::setOrderAfter(w, before);
    }
    QObject::connect(item, &TabBarItem::stateFlagChanged, q_ptr,
                     [this, item](TabBarItem::StateFlag flag, bool on) { tabItemStateFlagChanged(item, flag, on); });
}

void TabBarPrivate::removeTabItem(TabBarItem *item)
{
    QObject::disconnect(item, nullptr, q_ptr, nullptr);
    item->d_ptr->tabBar = nullptr;
    if (QWidget *w = item->widget())
        layoutHelper->removeWidget(w);
}

void TabBarPrivate::tabItemStateFlagChanged(TabBarItem *item, TabBarItem::StateFlag flag, bool on)
{
    if (flag == TabBarItem::Down && !on && pressedTab.item == item) {
        releaseTab();
        return;
    }
    if (!on || flag == TabBarItem::Enabled || flag == TabBarItem::Pinned)
        return;
    QWidget *w = item->widget();
    if (!w)
        return;
    // The dragged tab stays on top, then the selected one, then the hovered one.
    if (flag == TabBarItem::Down) {
        w->raise();
        return;
    }
    if (item->isDown())
        return;
    if (pressedTab.item && !pressedTab.isHidden() && pressedTab.item->widget()) {
        w->stackUnder(pressedTab.item->widget());
        return;
    }
    if (flag == TabBarItem::Selected) {
        w->raise();
        return;
    }
    if (item->isSelected())
        return;
    if (selectedTab.item && !selectedTab.isHidden() && selectedTab.item->widget()) {
        w->stackUnder(selectedTab.item->widget());
        return;
    }
    if (flag == TabBarItem::Hover) {
        w->raise();
        return;
    }
    if (item->isHover())
        return;
    w->raise();
}

TabBarPrivate::Iterator TabBarPrivate::findTab(const QVariant &key)
{
    return std::find_if(tabs.begin(), tabs.end(), [&](const Tab &t) { return t.key == key; });
}

TabBarPrivate::Iterator TabBarPrivate::findTab(TabBarItem *item)
{
    return std::find_if(tabs.begin(), tabs.end(), [&](const Tab &t) { return t.item == item; });
}

TabBarPrivate::Iterator TabBarPrivate::findTab(QWidget *widget)
{
    if (!widget)
        return tabs.end();
    return std::find_if(tabs.begin(), tabs.end(), [&](const Tab &t) { return t.item && t.item->widget() == widget; });
}

TabBarPrivate::ConstIterator TabBarPrivate::findConstTab(const QVariant &key) const
{
    return std::find_if(tabs.cbegin(), tabs.cend(), [&](const Tab &t) { return t.key == key; });
}

TabBarPrivate::ConstIterator TabBarPrivate::findConstTab(TabBarItem *item) const
{
    return std::find_if(tabs.cbegin(), tabs.cend(), [&](const Tab &t) { return t.item == item; });
}

TabBarPrivate::ConstIterator TabBarPrivate::findConstTab(const QPoint &point) const
{
    return std::find_if(tabs.cbegin(), tabs.cend(),
                        [&](const Tab &t) { return !t.isHidden() && visualAt(t, point); });
}

int TabBarPrivate::findVisibleTab(int from) const
{
    for (int i = qMax(0, from); i < tabs.size(); ++i) {
        if (!tabs.at(i).isHidden())
            return i;
    }
    return -1;
}

int TabBarPrivate::findLastVisibleTab(int before) const
{
    const int start = (before == -1 || before >= tabs.size() - 1) ? tabs.size() - 1 : before;
    for (int i = start; i >= 0; --i) {
        if (!tabs.at(i).isHidden())
            return i;
    }
    return -1;
}

int TabBarPrivate::findNextOrPreviousVisibleTab(int index) const
{
    const int next = findVisibleTab(index + 1);
    if (next >= 0 || index <= 0)
        return next;
    return findLastVisibleTab(index - 1);
}

bool TabBarPrivate::visualAt(const Tab &tab, const QPoint &point) const
{
    return visualRect(tab.item, q_ptr).contains(point);
}

QRect TabBarPrivate::visualRect(TabBarItem *item, const QWidget *target) const
{
    if (!item || item->d_ptr->tabBar != q_ptr)
        return QRect();
    QWidget *w = item->widget();
    if (!w || (w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide)))
        return QRect();
    const QRect rect = item->visualRect();
    return QRect(w->mapTo(const_cast<QWidget *>(target), rect.topLeft()), rect.size());
}

VariantStringConverter *TabBarPrivate::safeKeyConverter() const
{
    return keyConverter ? keyConverter : VariantStringConverter::shared();
}

TabBarPrivate::Tab TabBarPrivate::singleStateTab(TabBarItem::StateFlag flag) const
{
    if (flag == TabBarItem::Selected)
        return selectedTab;
    if (flag == TabBarItem::Down)
        return pressedTab;
    return Tab();
}

void TabBarPrivate::setTabItemStateFlag(TabBarItem *item, TabBarItem::StateFlag flag, bool on)
{
    if (item)
        item->d_ptr->setStateFlag(flag, on);
}

TabBarPrivate::Tab TabBarPrivate::tabAt(int index) const
{
    return index >= 0 && index < tabs.size() ? tabs.at(index) : Tab();
}

bool TabBarPrivate::selectTab(const Tab &tab)
{
    if (tab == selectedTab)
        return true;
    if (tab.item && tab.item->widget() && tab.isHidden())
        return false;
    const Tab previous = selectedTab;
    selectedTab = tab;
    setTabItemStateFlag(previous.item, TabBarItem::Selected, false);
    setTabItemStateFlag(tab.item, TabBarItem::Selected, true);
    if (indicator)
        indicator->setTabItem(tab.item);
    emit q_ptr->selectedTabChanged(tab.key, tab.item);
    return true;
}

bool TabBarPrivate::selectIndex(int index)
{
    if (index < 0)
        return false;
    return selectTab(tabs.at(index));
}

bool TabBarPrivate::pressTab(const Tab &tab)
{
    if (tab == pressedTab)
        return true;
    if (tab.item && tab.item->widget() && tab.isHidden())
        return false;
    const Tab previous = pressedTab;
    pressedTab = tab;
    setTabItemStateFlag(previous.item, TabBarItem::Down, false);
    setTabItemStateFlag(tab.item, TabBarItem::Down, true);
    return true;
}

bool TabBarPrivate::releaseTab()
{
    if (pressedTab.isEmpty())
        return false;
    if (moving) {
        moveIndex.synchronize();
        if (moveIndex.isValid()) {
            QWidget *w = tabs.at(moveIndex.index()).item->widget();
            stopMove(layoutHelper->movableItemAt(moveIndex.index()), w && w->isVisible());
        }
        moving = false;
        dragOffset = QPoint();
        moveIndex = SequenceItemIndex<TabList>();
    }
    pressPosition = QPoint();
    return pressTab(Tab());
}

TabBarItem *TabBarPrivate::removeTab(Iterator it)
{
    if (it == tabs.end())
        return nullptr;
    const Tab tab = *it;
    if (tab == selectedTab) {
        const int index = int(it - tabs.begin());
        int next = findVisibleTab(index + 1);
        if (next < 0 && index > 0)
            next = findLastVisibleTab(index - 1);
        selectTab(tabAt(next));
    }
    if (tab == pressedTab)
        releaseTab();
    // The selection change may have reordered nothing, but look the record up again.
    tabs.erase(findTab(tab.item));
    removeTabItem(tab.item);
    emit q_ptr->tabRemoved(tab.key, tab.item);
    return tab.item;
}

void TabBarPrivate::startMove(int index)
{
    moveIndex.synchronize();
    if (!moveIndex.isValid())
        return;
    if (MovableLayoutItem *layoutItem = layoutHelper->movableItemAt(index)) {
        layoutItem->stopAnimation();
        layoutItem->setMoving(true);
    }
}

void TabBarPrivate::stopMove(MovableLayoutItem *layoutItem, bool animated)
{
    if (!layoutItem || !layoutItem->isMoving())
        return;
    if (animated && layoutItem->widget() && layoutItem->widget()->isVisible()) {
        if (!moveAnimation)
            moveAnimation = new MovableLayoutItemAnimation(q_ptr);
        if (moveAnimation->animate(layoutItem, [](MovableLayoutItem *m) { m->setMoving(false); }))
            return;
    }
    layoutItem->setMoving(false);
}

void TabBarPrivate::synchronizeMove(int index, bool animated)
{
    MovableLayoutItem *dragged = layoutHelper->movableItemAt(index);
    if (!dragged || !dragged->isMoving() || !dragged->widget())
        return;
    const bool horizontal = orientation == Qt::Horizontal;
    const auto start = [horizontal](const QRect &r) { return horizontal ? r.x() : r.y(); };
    const auto length = [horizontal](const QRect &r) { return horizontal ? r.width() : r.height(); };
    const QRect home = dragged->geometry();
    const QRect current = dragged->widget()->geometry();
    if (qAbs(start(current) - start(home)) < 10)
        return;
    const bool forward = start(current) > start(home);
    QList<MovableLayoutItem *> passed;
    int position = index;
    for (int i = forward ? index + 1 : index - 1; forward ? i < tabs.size() : i >= 0; forward ? ++i : --i) {
        MovableLayoutItem *neighbour = layoutHelper->movableItemAt(i);
        if (!neighbour || !neighbour->widget() || neighbour->widget()->isHidden())
            continue;
        const QRect slot = neighbour->geometry();
        const int centre = start(slot) + length(slot) / 2;
        if (forward ? !(centre + 10 < start(current) + length(current)) : !(centre - 10 > start(current)))
            break;
        if (neighbour->isMoving()) {
            if (animated)
                neighbour->pauseAnimation();
        } else {
            neighbour->stopAnimation();
            neighbour->setMoving(true);
        }
        passed.append(neighbour);
        tabs.swapItemsAt(position, i);
        layoutHelper->swapItem(position, i);
        position = i;
    }
    if (passed.isEmpty())
        return;
    if (QLayout *content = contentLayout())
        content->activate();
    for (MovableLayoutItem *neighbour : qAsConst(passed))
        stopMove(neighbour, animated && q_ptr->isVisible());
}

// ---------------------------------------------------------------------------
// TabBar

TabBar::TabBar(QWidget *parent)
    : TabBar(new TabBarPrivate(Qt::Horizontal), parent)
{
}

TabBar::TabBar(Qt::Orientation orientation, QWidget *parent)
    : TabBar(new TabBarPrivate(orientation), parent)
{
}

TabBar::TabBar(TabBarPrivate *d, QWidget *parent)
    : QWidget(parent)
    , d_ptr(d)
{
    d_ptr->q_ptr = this;
    d_ptr->initialize();
    // Qt delivers drags only to widgets that accept drops; a drag over a tab
    // that can take its data opens that tab.
    setAcceptDrops(true);
}

TabBar::~TabBar()
{
    if (d_ptr->movable && d_ptr->moveAnimation)
        d_ptr->moveAnimation->stopAll();
    if (d_ptr->indicator) {
        TabBarIndicator *indicator = d_ptr->indicator;
        d_ptr->indicator = nullptr;
        indicator->setTabBar(nullptr);
    }
    d_ptr->selectedTab = {};
    d_ptr->pressedTab = {};
    while (!d_ptr->tabs.isEmpty()) {
        const TabBarPrivate::Tab tab = d_ptr->tabs.takeFirst();
        d_ptr->removeTabItem(tab.item);
        delete tab.item;
    }
    delete d_ptr;
}

bool TabBar::empty() const { return d_ptr->tabs.isEmpty(); }
int TabBar::count() const { return d_ptr->tabs.size(); }
Qt::Orientation TabBar::orientation() const { return d_ptr->orientation; }
bool TabBar::isMouseEnabled() const { return d_ptr->mouseEnabled; }
bool TabBar::isMovable() const { return d_ptr->movable; }

void TabBar::setMouseEnabled(bool enabled)
{
    if (d_ptr->mouseEnabled == enabled)
        return;
    d_ptr->mouseEnabled = enabled;
    if (!enabled)
        d_ptr->releaseTab();
}

void TabBar::setMovable(bool movable)
{
    if (d_ptr->movable == movable)
        return;
    d_ptr->movable = movable;
    if (!movable && d_ptr->moveAnimation) {
        d_ptr->moveAnimation->stopAll();
        d_ptr->moveAnimation->deleteLater();
        d_ptr->moveAnimation = nullptr;
    }
}

bool TabBar::containsTab(const QVariant &key, TabBarItem *item) const
{
    if (!item || !key.isValid())
        return false;
    auto it = d_ptr->findConstTab(item);
    return it != d_ptr->tabs.cend() && it->key == key;
}

bool TabBar::isTabHidden(int index) const
{
    return index < 0 || index >= count() || d_ptr->tabs.at(index).isHidden();
}

bool TabBar::isTabHidden(const QVariant &key) const
{
    return isTabHidden(tabIndex(key));
}

int TabBar::tabIndex(const QVariant &key) const
{
    auto it = d_ptr->findConstTab(key);
    return it == d_ptr->tabs.cend() || !key.isValid() ? -1 : int(it - d_ptr->tabs.cbegin());
}

int TabBar::tabIndex(TabBarItem *item) const
{
    auto it = d_ptr->findConstTab(item);
    return it == d_ptr->tabs.cend() || !item ? -1 : int(it - d_ptr->tabs.cbegin());
}

int TabBar::tabIndex(const QPoint &point) const
{
    auto it = d_ptr->findConstTab(point);
    return it == d_ptr->tabs.cend() ? -1 : int(it - d_ptr->tabs.cbegin());
}

QVariant TabBar::tabKey(int index) const { return d_ptr->tabAt(index).key; }
QVariant TabBar::tabKey(TabBarItem *item) const { return d_ptr->tabAt(tabIndex(item)).key; }
QVariant TabBar::tabKey(const QPoint &point) const { return d_ptr->tabAt(tabIndex(point)).key; }
TabBarItem *TabBar::tabItem(int index) const { return d_ptr->tabAt(index).item; }
TabBarItem *TabBar::tabItem(const QVariant &key) const { return d_ptr->tabAt(tabIndex(key)).item; }
TabBarItem *TabBar::tabItem(const QPoint &point) const { return d_ptr->tabAt(tabIndex(point)).item; }

QList<QVariant> TabBar::tabKeys() const
{
    QList<QVariant> keys;
    for (const auto &tab : d_ptr->tabs)
        keys.append(tab.key);
    return keys;
}

QList<TabBarItem *> TabBar::tabItems() const
{
    QList<TabBarItem *> items;
    for (const auto &tab : d_ptr->tabs)
        items.append(tab.item);
    return items;
}

QList<std::pair<QVariant, TabBarItem *>> TabBar::tabList() const
{
    QList<std::pair<QVariant, TabBarItem *>> list;
    for (const auto &tab : d_ptr->tabs)
        list.append({tab.key, tab.item});
    return list;
}

int TabBar::selectedTabIndex() const { return tabIndex(d_ptr->selectedTab.item); }
QVariant TabBar::selectedTabKey() const { return d_ptr->selectedTab.key; }
TabBarItem *TabBar::selectedTabItem() const { return d_ptr->selectedTab.item; }

QRect TabBar::visualRect(int index) const { return visualRect(tabItem(index)); }
QRect TabBar::visualRect(TabBarItem *item) const { return d_ptr->visualRect(item, this); }
QRect TabBar::visualRect(const QVariant &key) const { return visualRect(tabItem(key)); }

QVariant TabBar::addTab(TabBarItem *item) { return insertTab(count(), item); }

QVariant TabBar::insertTab(int index, TabBarItem *item)
{
    const QVariant key = QUuid::createUuid().toString();
    return insertTab(index, key, item) ? key : QVariant();
}

bool TabBar::addTab(const QVariant &key, TabBarItem *item) { return insertTab(count(), key, item); }

bool TabBar::insertTab(int index, const QVariant &key, TabBarItem *item)
{
    if (!item || !key.isValid() || d_ptr->findConstTab(key) != d_ptr->tabs.cend()
        || d_ptr->findConstTab(item) != d_ptr->tabs.cend())
        return false;
    if (!acceptTab(key, item))
        return false;
    index = qBound(0, index, count());
    d_ptr->tabs.insert(index, {key, item});
    d_ptr->insertTabItem(index, item);
    emit tabInserted(key, item);
    return true;
}

TabBarItem *TabBar::removeTab(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    return d_ptr->removeTab(d_ptr->tabs.begin() + index);
}

TabBarItem *TabBar::removeTab(const QVariant &key)
{
    return key.isValid() ? d_ptr->removeTab(d_ptr->findTab(key)) : nullptr;
}

bool TabBar::removeTab(TabBarItem *item)
{
    return item && d_ptr->removeTab(d_ptr->findTab(item));
}

bool TabBar::moveTab(int from, int to)
{
    if (from < 0 || from >= count())
        return false;
    to = qBound(0, to, count() - 1);
    if (from == to)
        return true;
    d_ptr->tabs.move(from, to);
    d_ptr->layoutHelper->moveItem(from, to);
    return true;
}

void TabBar::setTabHidden(int index, bool hidden)
{
    if (index >= 0 && index < count())
        d_ptr->tabs[index].setHidden(hidden);
}

void TabBar::setTabHidden(const QVariant &key, bool hidden) { setTabHidden(tabIndex(key), hidden); }

bool TabBar::selectTab(int index)
{
    if (index == -1)
        return d_ptr->selectTab({});
    if (index < 0 || index >= count())
        return false;
    return d_ptr->selectTab(d_ptr->tabs.at(index));
}

bool TabBar::selectTab(const QVariant &key)
{
    if (key.isValid() && key == d_ptr->selectedTab.key)
        return true;
    if (!key.isValid())
        return d_ptr->selectTab({});
    auto it = d_ptr->findConstTab(key);
    if (it == d_ptr->tabs.cend() || !it->item)
        return false;
    return d_ptr->selectTab(*it);
}

bool TabBar::selectTab(TabBarItem *item)
{
    if (item && item == d_ptr->selectedTab.item)
        return true;
    if (!item)
        return d_ptr->selectTab({});
    auto it = d_ptr->findConstTab(item);
    return it != d_ptr->tabs.cend() && d_ptr->selectTab(*it);
}

bool TabBar::selectFirstVisibleTab() { return d_ptr->selectIndex(d_ptr->findVisibleTab(0)); }
bool TabBar::selectLastVisibleTab() { return d_ptr->selectIndex(d_ptr->findLastVisibleTab(-1)); }

bool TabBar::selectNextVisibleTab(TabBarItem *item)
{
    if (!item)
        return selectFirstVisibleTab();
    const int index = tabIndex(item);
    return index >= 0 && d_ptr->selectIndex(d_ptr->findVisibleTab(index + 1));
}

bool TabBar::selectPreviousVisibleTab(TabBarItem *item)
{
    if (!item)
        return selectLastVisibleTab();
    const int index = tabIndex(item);
    return index > 0 && d_ptr->selectIndex(d_ptr->findLastVisibleTab(index - 1));
}

bool TabBar::selectNextOrPreviousVisibleTab(TabBarItem *item)
{
    if (!item)
        return selectFirstVisibleTab();
    const int index = tabIndex(item);
    return index >= 0 && d_ptr->selectIndex(d_ptr->findNextOrPreviousVisibleTab(index));
}

VariantStringConverter *TabBar::tabKeyConverter() const { return d_ptr->keyConverter; }

void TabBar::setTabKeyConverter(VariantStringConverter *converter)
{
    if (converter == d_ptr->keyConverter)
        return;
    delete d_ptr->keyConverter;
    d_ptr->keyConverter = converter;
}

QString TabBar::saveSelectedTab() const
{
    if (empty() || !d_ptr->selectedTab.key.isValid())
        return QString();
    return d_ptr->safeKeyConverter()->toString(d_ptr->selectedTab.key);
}

bool TabBar::restoreSelectedTab(const QString &text)
{
    if (empty() || text.isEmpty())
        return false;
    const QVariant key = d_ptr->safeKeyConverter()->fromString(text);
    // An unknown or unreadable text keeps the selection as it is.
    if (!key.isValid() || tabIndex(key) < 0)
        return false;
    return selectTab(key);
}

TabBarIndicator *TabBar::tabIndicator() const { return d_ptr->indicator; }

void TabBar::setTabIndicator(TabBarIndicator *indicator)
{
    if (indicator == d_ptr->indicator)
        return;
    if (TabBarIndicator *previous = d_ptr->indicator) {
        d_ptr->indicator = nullptr;
        previous->setTabBar(nullptr);
    }
    if (indicator) {
        if (TabBar *other = indicator->tabBar(); other && other != this)
            other->setTabIndicator(nullptr);
        d_ptr->indicator = indicator;
        indicator->setTabBar(this);
        indicator->setTabItem(d_ptr->selectedTab.item);
    }
}

bool TabBar::acceptTab(const QVariant &, TabBarItem *) const { return true; }

void TabBar::mousePressEvent(QMouseEvent *event)
{
    event->ignore();
    if (!d_ptr->mouseEnabled || event->button() != Qt::LeftButton)
        return;
    const QPoint position = event->localPos().toPoint();
    auto it = d_ptr->findConstTab(position);
    if (it == d_ptr->tabs.cend() || !it->item->isEnabled())
        return;
    const TabBarPrivate::Tab tab = *it;
    d_ptr->pressPosition = position;
    d_ptr->pressTab(tab);
    d_ptr->selectTab(tab);
    event->accept();
}

void TabBar::mouseMoveEvent(QMouseEvent *event)
{
    event->ignore();
    if (!d_ptr->mouseEnabled || !(event->buttons() & Qt::LeftButton) || !d_ptr->pressedTab.item)
        return;
    event->accept();
    if (!d_ptr->movable || d_ptr->pressedTab.isHidden())
        return;
    QWidget *w = d_ptr->pressedTab.item->widget();
    if (!w)
        return;
    const QPoint position = event->localPos().toPoint();
    if (!d_ptr->moving) {
        if ((position - d_ptr->pressPosition).manhattanLength() <= QApplication::startDragDistance())
            return;
        TabBarItem *pressed = d_ptr->pressedTab.item;
        d_ptr->moveIndex = SequenceItemIndex<TabBarPrivate::TabList>(
            &d_ptr->tabs, [pressed](const TabBarPrivate::Tab &tab) { return tab.item == pressed; });
        d_ptr->moveIndex.synchronize();
        d_ptr->startMove(d_ptr->moveIndex.index());
        d_ptr->dragOffset = w->mapFrom(this, d_ptr->pressPosition);
        d_ptr->moving = true;
        return;
    }
    QLayout *content = d_ptr->contentLayout();
    QWidget *contentParent = content ? content->parentWidget() : nullptr;
    if (!contentParent)
        return;
    QRect target(contentParent->mapFrom(this, position) - d_ptr->dragOffset, w->size());
    GeometryTools::translateRect(target, QRect(QPoint(0, 0), content->geometry().size()));
    if (target.topLeft() == w->pos())
        return;
    w->move(target.topLeft());
    d_ptr->moveIndex.synchronize();
    if (d_ptr->moveIndex.isValid())
        d_ptr->synchronizeMove(d_ptr->moveIndex.index(), w->isVisible());
}

void TabBar::mouseReleaseEvent(QMouseEvent *event)
{
    event->ignore();
    if (!d_ptr->mouseEnabled || event->button() != Qt::LeftButton)
        return;
    if (d_ptr->releaseTab())
        event->accept();
}

void TabBar::dragEnterEvent(QDragEnterEvent *event)
{
    for (const auto &tab : qAsConst(d_ptr->tabs)) {
        if (tab.item && tab.item->canDrop(event->mimeData(), event->dropAction())) {
            event->setDropAction(Qt::IgnoreAction);
            event->accept();
            return;
        }
    }
    event->ignore();
}

void TabBar::dragMoveEvent(QDragMoveEvent *event)
{
    event->ignore();
    auto it = d_ptr->findConstTab(event->pos());
    if (it != d_ptr->tabs.cend() && it->item->canDrop(event->mimeData(), event->dropAction()))
        d_ptr->selectTab(*it);
}
