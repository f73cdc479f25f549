#pragma once

#include <QVariant>
#include <QWidget>

#include <utility>

class TabBar;
class TabBarItem;
class TabWidgetPrivate;

// A tab item and its page; the unit of insertion and removal.
struct TabWidgetPair
{
    TabBarItem *first = nullptr;
    QWidget *second = nullptr;

    TabWidgetPair() = default;
    TabWidgetPair(TabBarItem *item, QWidget *page)
        : first(item)
        , second(page)
    {
    }
    bool isEmpty() const { return !first && !second; }
    bool operator==(const TabWidgetPair &other) const { return first == other.first && second == other.second; }
};

// Pairs a tab bar (given by the caller) with a stack of pages: each tab item
// has exactly one page, the page of the selected tab is shown, and the
// placeholder page (optional) while no tab is selected. Neither items nor
// pages are deleted on removal: they go back to the caller.
class TabWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TabWidget(TabBar *tabBar, QWidget *parent = nullptr);
    ~TabWidget() override;

    TabBar *tabBar() const;

    QVariant addTab(const TabWidgetPair &pair);
    QVariant insertTab(int index, const TabWidgetPair &pair);
    bool addTab(const QVariant &key, const TabWidgetPair &pair);
    bool insertTab(int index, const QVariant &key, const TabWidgetPair &pair);

    TabWidgetPair removeTab(int index);
    TabWidgetPair removeTab(const QVariant &key);
    TabWidgetPair removeTab(QWidget *page);
    QWidget *removeTab(TabBarItem *item);

    QWidget *replaceWidget(int index, QWidget *page);
    QWidget *replaceWidget(TabBarItem *item, QWidget *page);
    QWidget *replaceWidget(const QVariant &key, QWidget *page);
    bool replaceWidget(QWidget *oldPage, QWidget *newPage);

    int tabIndex(QWidget *page) const;
    TabBarItem *tabItem(QWidget *page) const;
    QVariant tabKey(QWidget *page) const;
    QWidget *tabWidget(int index) const;
    QWidget *tabWidget(const QVariant &key) const;
    QWidget *tabWidget(TabBarItem *item) const;

    TabWidgetPair currentPair() const;
    QWidget *currentWidget() const;
    void setCurrentWidget(QWidget *page);
    QWidget *placeholderWidget() const;
    void setPlaceholderWidget(QWidget *page) const;

signals:
    void currentWidgetChanged(QWidget *widget);
    void widgetInserted(QWidget *widget);
    void widgetRemoved(QWidget *widget);
    void widgetReplaced(QWidget *widget, QWidget *newWidget);

protected:
    TabWidget(TabWidgetPrivate *d, QWidget *parent);
    TabWidgetPrivate *const d_ptr;

private:
    friend class TabWidgetPrivate;
};
