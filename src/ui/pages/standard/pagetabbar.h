#pragma once

#include "core/variantstringconverter.h"
#include "core/varianttools.h"
#include "ui/core/images/icondata.h"
#include "ui/widgets/commontabbar.h"

#include <initializer_list>

class PageTabBarIndicatorPrivate : public CommonTabBarIndicatorPrivate
{
public:
    PageTabBarIndicatorPrivate();

    QBrush placeholderBrush;
};

// The page look of the indicator: besides the line under the selected tab,
// a placeholder line in the same shape runs under all tabs.
class PageTabBarIndicator : public CommonTabBarIndicator
{
    Q_OBJECT
public:
    explicit PageTabBarIndicator(QObject *parent = nullptr);

    QBrush placeholderBrush() const;
    // Repaints the page tab bar on a change; a brush without style removes the line.
    void setPlaceholderBrush(const QBrush &brush);
    void drawPlaceholder(QPainter *painter, const QRect &rect);

private:
    PageTabBarIndicatorPrivate *pageD() const { return static_cast<PageTabBarIndicatorPrivate *>(d_ptr); }
};

// The preset of page tab buttons: checkable tool buttons that the selection
// checks, with the darker text while checked.
class PageTabBarButtonBuilder : public ToolButtonBuilder
{
public:
    PageTabBarButtonBuilder();
};

class PageTabBarPrivate : public CommonTabBarPrivate
{
public:
    using CommonTabBarPrivate::CommonTabBarPrivate;
    CommonTabBarIndicator *createTabIndicator() override;
};

// The horizontal tab bar standard pages show above their content to switch
// between filtered views of it. Tabs come from action data: each button
// gets its name, texts and icon from the action catalogue.
class PageTabBar : public CommonTabBar
{
    Q_OBJECT
public:
    explicit PageTabBar(QWidget *parent = nullptr);
    explicit PageTabBar(Qt::Orientation orientation, QWidget *parent = nullptr);

    PageTabBarIndicator *tabIndicator() const;
    using TabBar::insertTab;
    using TabBar::removeTab;
    bool insertTab(int index, const QVariant &key, const ActionDataV2 &action);
    // Removes and deletes the tab with that key; true when there was one.
    bool removeTab(const QVariant &key);

protected:
    PageTabBar(PageTabBarPrivate *d, QWidget *parent);
    void paintEvent(QPaintEvent *event) override;

private:
    void setUp();
};

// A page tab bar over the values of a filter enumeration T: one tab per
// value, keyed by the value, the selection saved under T's persisted names.
template<typename T>
class PageTabBarV2 : public PageTabBar
{
public:
    PageTabBarV2(std::initializer_list<T> values, QWidget *parent = nullptr)
        : PageTabBar(parent)
    {
        setTabKeyConverter(new VariantStringConverterV2<T>);
        for (const T &value : values)
            insertTab(count(), QVariant::fromValue(value), ActionDataV2(ActionDataV2Interface<T>{value}, IconTheme::Default));
    }

protected:
    bool acceptTab(const QVariant &key, TabBarItem *item) const override
    {
        return VariantTools::hasUserType<T>(key) && PageTabBar::acceptTab(key, item);
    }
};
