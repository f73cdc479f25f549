#pragma once

#include "core/basicdropobject.h"

#include <QIcon>
#include <QList>
#include <QObject>
#include <QRect>
#include <QVariant>
#include <QWidget>

#include <utility>

class TabBar;
class TabBarItemPrivate;
class TabBarIndicatorPrivate;
class TabBarPrivate;
class VariantStringConverter;

// One tab of a tab bar: owns the widget standing for the tab (deleted with
// the item), keeps the tab's state flags and follows the widget's enabled and
// hidden state. Concrete items store and show text, icon and badge text.
class TabBarItem : public QObject, public BasicDropObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ isEnabled)
    Q_PROPERTY(bool selected READ isSelected)
    Q_PROPERTY(bool moving READ isMoving)
    Q_PROPERTY(bool pinned READ isPinned WRITE setPinned)
    Q_PROPERTY(bool pinnable READ isPinnable WRITE setPinnable)
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(QIcon icon READ icon WRITE setIcon)
    Q_PROPERTY(QString badgeText READ badgeText WRITE setBadgeText)

public:
    enum StateFlag {
        Enabled = 1,
        Hover = 2,
        Down = 4,
        Selected = 8,
        Moving = 16,
        Pinned = 256,
    };
    Q_ENUM(StateFlag)
    Q_DECLARE_FLAGS(State, StateFlag)

    TabBarItem(QWidget *widget, QObject *parent = nullptr);
    ~TabBarItem() override;

    QWidget *widget() const;
    TabBar *tabBar() const;
    State state() const;
    bool isEnabled() const;
    bool isHover() const;
    bool isDown() const;
    bool isSelected() const;
    bool isMoving() const;
    bool isPinned() const;
    bool isPinnable() const;
    void setPinned(bool pinned);
    void setPinnable(bool pinnable);

    virtual QString text() const = 0;
    virtual void setText(const QString &text) = 0;
    virtual QIcon icon() const = 0;
    virtual void setIcon(const QIcon &icon) = 0;
    virtual QString badgeText() const = 0;
    virtual void setBadgeText(const QString &text) = 0;
    // The part of the widget that stands for the tab, in widget coordinates.
    virtual QRect visualRect() const;

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void stateFlagChanged(TabBarItem::StateFlag flag, bool on);

protected:
    TabBarItem(TabBarItemPrivate *d, QObject *parent);
    TabBarItemPrivate *const d_ptr;

private:
    friend class TabBarItemPrivate;
    friend class TabBarPrivate;
    void initialize();
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TabBarItem::State)

// Keeps a small indicator widget next to the selected tab of its tab bar:
// below a horizontal bar, left of a vertical one.
class TabBarIndicator : public QObject
{
    Q_OBJECT
public:
    explicit TabBarIndicator(QObject *parent = nullptr);
    ~TabBarIndicator() override;

    QWidget *widget() const;
    TabBar *tabBar() const;
    TabBarItem *tabItem() const;
    // Both called by the tab bar.
    void setTabBar(TabBar *tabBar);
    void setTabItem(TabBarItem *item);

protected:
    TabBarIndicator(TabBarIndicatorPrivate *d, QObject *parent);
    TabBarIndicatorPrivate *const d_ptr;

private:
    friend class TabBarIndicatorPrivate;
    void initialize();
};

// The toolkit's tab strip. It draws nothing itself: every tab is an item
// whose widget the bar lays out in a box layout. Tabs are addressed by a key
// (unique within the bar), by position and by item; the bar keeps the
// selected, pressed and hidden state and lets the user reorder tabs by
// dragging them when movable.
class TabBar : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(Qt::Orientation orientation READ orientation)
    Q_PROPERTY(bool mouseEnabled READ isMouseEnabled WRITE setMouseEnabled)
    Q_PROPERTY(bool movable READ isMovable WRITE setMovable)

public:
    explicit TabBar(QWidget *parent = nullptr);
    explicit TabBar(Qt::Orientation orientation, QWidget *parent = nullptr);
    ~TabBar() override;

    bool empty() const;
    Q_INVOKABLE int count() const;
    Qt::Orientation orientation() const;
    bool isMouseEnabled() const;
    void setMouseEnabled(bool enabled);
    bool isMovable() const;
    void setMovable(bool movable);

    bool containsTab(const QVariant &key, TabBarItem *item) const;
    bool isTabHidden(int index) const;
    bool isTabHidden(const QVariant &key) const;

    Q_INVOKABLE int tabIndex(const QVariant &key) const;
    int tabIndex(TabBarItem *item) const;
    Q_INVOKABLE int tabIndex(const QPoint &point) const;
    Q_INVOKABLE QVariant tabKey(int index) const;
    QVariant tabKey(TabBarItem *item) const;
    Q_INVOKABLE QVariant tabKey(const QPoint &point) const;
    TabBarItem *tabItem(int index) const;
    TabBarItem *tabItem(const QVariant &key) const;
    TabBarItem *tabItem(const QPoint &point) const;
    Q_INVOKABLE QList<QVariant> tabKeys() const;
    QList<TabBarItem *> tabItems() const;
    QList<std::pair<QVariant, TabBarItem *>> tabList() const;

    Q_INVOKABLE int selectedTabIndex() const;
    Q_INVOKABLE QVariant selectedTabKey() const;
    TabBarItem *selectedTabItem() const;

    Q_INVOKABLE QRect visualRect(int index) const;
    QRect visualRect(TabBarItem *item) const;
    Q_INVOKABLE QRect visualRect(const QVariant &key) const;

    QVariant addTab(TabBarItem *item);
    QVariant insertTab(int index, TabBarItem *item);
    bool addTab(const QVariant &key, TabBarItem *item);
    bool insertTab(int index, const QVariant &key, TabBarItem *item);
    TabBarItem *removeTab(int index);
    TabBarItem *removeTab(const QVariant &key);
    bool removeTab(TabBarItem *item);
    bool moveTab(int from, int to);
    void setTabHidden(int index, bool hidden);
    void setTabHidden(const QVariant &key, bool hidden);

    bool selectTab(int index);
    bool selectTab(const QVariant &key);
    bool selectTab(TabBarItem *item);
    bool selectFirstVisibleTab();
    bool selectLastVisibleTab();
    bool selectNextVisibleTab(TabBarItem *item);
    bool selectPreviousVisibleTab(TabBarItem *item);
    bool selectNextOrPreviousVisibleTab(TabBarItem *item);

    VariantStringConverter *tabKeyConverter() const;
    // Takes ownership; the previous converter is deleted.
    void setTabKeyConverter(VariantStringConverter *converter);
    QString saveSelectedTab() const;
    bool restoreSelectedTab(const QString &text);

    TabBarIndicator *tabIndicator() const;
    virtual void setTabIndicator(TabBarIndicator *indicator);

signals:
    void selectedTabChanged(const QVariant &key, TabBarItem *item);
    void tabInserted(const QVariant &key, TabBarItem *item);
    void tabRemoved(const QVariant &key, TabBarItem *item);

protected:
    TabBar(TabBarPrivate *d, QWidget *parent);
    // Subclasses refuse tabs they cannot host.
    virtual bool acceptTab(const QVariant &key, TabBarItem *item) const;

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;

    TabBarPrivate *const d_ptr;

private:
    friend class TabBarPrivate;
};
