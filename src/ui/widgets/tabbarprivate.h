#pragma once

// The private classes of the tab bar, its items and its indicator, for the
// tab bar's subclasses.

#include "ui/layouts/layoutfacilities.h"
#include "ui/layouts/layouthelper.h"
#include "ui/layouts/movablelayoutitem.h"
#include "ui/widgets/tabbar.h"

#include <QBoxLayout>
#include <QPointer>

#include <functional>

class EventListener;
class GeometryAnimation;

// Remembers the position of the one element of a container that satisfies
// a predicate.
template<typename Container>
class SequenceItemIndex
{
public:
    using Predicate = std::function<bool(const typename Container::value_type &)>;

    SequenceItemIndex() = default;
    SequenceItemIndex(const Container *container, Predicate predicate)
        : container(container)
        , predicate(std::move(predicate))
    {
    }

    int index() const { return position; }
    bool isValid() const { return valid; }

    void synchronize()
    {
        if (!container || container->isEmpty() || !predicate)
            return;
        if (valid && position >= 0 && position < container->size() && predicate(container->at(position)))
            return;
        for (int i = 0; i < container->size(); ++i) {
            if (predicate(container->at(i))) {
                position = i;
                valid = true;
                return;
            }
        }
        position = 0;
        valid = false;
    }

private:
    const Container *container = nullptr; // Not owned.
    int position = 0;
    bool valid = false;
    Predicate predicate;
};

// A layout helper over a box layout.
template<typename Layout>
class ExtendedLayoutHelper : public LayoutHelper
{
public:
    void setLayout(QLayout *layout) override { LayoutHelper::setLayout(qobject_cast<Layout *>(layout)); }
    void insertWidget(int index, QWidget *widget) override
    {
        if (auto *box = qobject_cast<Layout *>(layout()))
            box->insertWidget(index, widget, 0, {});
    }
    void insertItem(int index, QLayoutItem *item) override
    {
        if (auto *box = qobject_cast<Layout *>(layout()))
            box->insertItem(index, item);
    }
};

// The tab bar's layout helper: every tab widget is placed in a movable
// layout item that the tab bar tracks.
class TabBarLayoutHelper : public LayoutProxyHelper, public QLayoutItemFactory
{
public:
    explicit TabBarLayoutHelper(MovableLayoutItemTracker *tracker);
    TabBarLayoutHelper(MovableLayoutItemTracker *tracker, LayoutHelperInterface *source);

    void insertWidget(int index, QWidget *widget) override;
    QLayoutItem *createWidgetItem(const QLayout *layout, QWidget *widget) const override;
    QSpacerItem *createSpacerItem(const QLayout *layout, int width, int height, QSizePolicy::Policy horizontal,
                                  QSizePolicy::Policy vertical) const override;
    // The item that the movable item wraps.
    virtual QLayoutItem *createWidgetSourceItem(QWidget *widget) const;

    MovableLayoutItem *movableItemAt(int index) const;

private:
    MovableLayoutItemTracker *tracker; // Not owned.
};

class TabBarItemPrivate
{
public:
    explicit TabBarItemPrivate(QWidget *widget);
    virtual ~TabBarItemPrivate();

    void setStateFlag(TabBarItem::StateFlag flag, bool on);
    // Used by concrete items when their widget is clicked.
    void setSelected(bool selected);
    // Emits the item's signal; subclasses restyle their widget here.
    virtual void stateFlagChanged(TabBarItem::StateFlag flag, bool on);

    bool pinnable = false;
    TabBarItem::State state;
    QPointer<QWidget> widget; // Owned.
    TabBar *tabBar = nullptr;
    TabBarItem *q_ptr = nullptr;
};

class TabBarIndicatorPrivate
{
public:
    TabBarIndicatorPrivate();
    virtual ~TabBarIndicatorPrivate();

    // The indicator's rectangle for a tab rectangle (in the tab widget's
    // parent's coordinates).
    virtual QRect geometry(const QRect &tabRect) const;
    virtual void tabBarChanged();

    void updateGeometry(bool animated);
    void onTriggered(QEvent *event);
    void restack();

    QWidget *widget = nullptr;                  // Owned.
    GeometryAnimation *animation = nullptr;     // Owned; null unless a subclass provides one.
    EventListener *listener = nullptr;          // Child of the indicator.
    QPointer<TabBar> tabBar;
    QPointer<TabBarItem> item;
    TabBarIndicator *q_ptr = nullptr;
};

class TabBarPrivate : public MovableLayoutItemTracker
{
public:
    struct Tab
    {
        QVariant key;
        TabBarItem *item = nullptr; // Not owned by the record.

        bool isEmpty() const { return !item && !key.isValid(); }
        bool isHidden() const;
        void setHidden(bool hidden);
        bool operator==(const Tab &other) const { return item == other.item && key == other.key; }
        bool operator!=(const Tab &other) const { return !(*this == other); }
    };
    using TabList = QList<Tab>;
    using Iterator = TabList::iterator;
    using ConstIterator = TabList::const_iterator;

    explicit TabBarPrivate(Qt::Orientation orientation = Qt::Horizontal);
    ~TabBarPrivate() override;

    void layoutItemMovingStateChanged(MovableLayoutItem *item, bool moving) override;
    void layoutItemAboutToBeDeleted(MovableLayoutItem *item) override;
    virtual void insertTabItem(int index, TabBarItem *item);
    virtual void removeTabItem(TabBarItem *item);
    virtual void tabItemStateFlagChanged(TabBarItem *item, TabBarItem::StateFlag flag, bool on);
    virtual QLayout *createLayout();
    virtual QLayout *contentLayout() const;

    void initialize();

    Iterator findTab(const QVariant &key);
    Iterator findTab(TabBarItem *item);
    Iterator findTab(QWidget *widget);
    ConstIterator findConstTab(const QVariant &key) const;
    ConstIterator findConstTab(TabBarItem *item) const;
    ConstIterator findConstTab(const QPoint &point) const;
    int findVisibleTab(int from) const;
    int findLastVisibleTab(int before) const;
    int findNextOrPreviousVisibleTab(int index) const;
    bool visualAt(const Tab &tab, const QPoint &point) const;
    QRect visualRect(TabBarItem *item, const QWidget *target) const;
    VariantStringConverter *safeKeyConverter() const;
    Tab singleStateTab(TabBarItem::StateFlag flag) const;
    void setTabItemStateFlag(TabBarItem *item, TabBarItem::StateFlag flag, bool on);
    bool selectTab(const Tab &tab);
    bool selectIndex(int index);
    bool pressTab(const Tab &tab);
    bool releaseTab();
    TabBarItem *removeTab(Iterator it);
    void startMove(int index);
    void stopMove(MovableLayoutItem *item, bool animated);
    void synchronizeMove(int index, bool animated);
    Tab tabAt(int index) const;

    Qt::Orientation orientation;
    TabBarLayoutHelper *layoutHelper = nullptr;
    VariantStringConverter *keyConverter = nullptr;
    bool mouseEnabled = true;
    bool movable = false;
    bool moving = false;
    QPoint dragOffset;
    QPoint pressPosition;
    SequenceItemIndex<TabList> moveIndex;
    Tab pressedTab;
    Tab selectedTab;
    TabList tabs;
    QPointer<MovableLayoutItemAnimation> moveAnimation;
    TabBarIndicator *indicator = nullptr;
    TabBar *q_ptr = nullptr;
};
