#pragma once

#include "ui/widgets/tabbar.h"
#include "ui/widgets/tabbarprivate.h"
#include "ui/widgets/toolbutton.h"

#include <QBrush>

class CommonTabBarIndicator;

enum class AnimationType {
    None = 0, // the indicator jumps
    Move = 1, // the indicator's geometry is animated
    Fade = 2, // the indicator jumps invisibly and fades in
};

class CommonTabBarIndicatorPrivate : public TabBarIndicatorPrivate
{
public:
    CommonTabBarIndicatorPrivate();
    void tabBarChanged() override;

    AnimationType animationType = AnimationType::None;
};

// The indicator line that glides to the selected tab.
class CommonTabBarIndicator : public TabBarIndicator
{
    Q_OBJECT
public:
    explicit CommonTabBarIndicator(QObject *parent = nullptr);

    AnimationType animationType() const;
    void setAnimationType(AnimationType type);
    // The thickness of the line.
    int lineWidth() const;
    void setLineWidth(int width);
    QBrush backgroundBrush() const;
    void setBackgroundBrush(const QBrush &brush);

protected:
    CommonTabBarIndicator(CommonTabBarIndicatorPrivate *d, QObject *parent);

private:
    CommonTabBarIndicatorPrivate *commonD() const { return static_cast<CommonTabBarIndicatorPrivate *>(d_ptr); }
    void setUp();
};

class CommonTabBarPrivate : public TabBarPrivate
{
public:
    using TabBarPrivate::TabBarPrivate;
    // Must return a CommonTabBarIndicator (or a subclass): the bar sets its
    // animation type.
    virtual CommonTabBarIndicator *createTabIndicator();
};

// The ready-to-use tab bar: tool-button tabs and a line indicator chosen at
// construction, which cannot be replaced from outside.
class CommonTabBar : public TabBar
{
    Q_OBJECT
public:
    explicit CommonTabBar(QWidget *parent = nullptr);
    explicit CommonTabBar(Qt::Orientation orientation, QWidget *parent = nullptr);

    CommonTabBarIndicator *tabIndicator() const;
    // No effect: the indicator installed at construction stays.
    void setTabIndicator(TabBarIndicator *indicator) override;

protected:
    CommonTabBar(CommonTabBarPrivate *d, QWidget *parent);

private:
    void setUp();
};

// A tab that is a tool button: clicking the button selects the tab, and the
// button is checked while the tab is selected.
class CommonTabBarItem : public TabBarItem
{
    Q_OBJECT
public:
    explicit CommonTabBarItem(ToolButton *button, QObject *parent = nullptr);

    ToolButton *button() const;
    QString text() const override;
    void setText(const QString &text) override;
    QIcon icon() const override;
    void setIcon(const QIcon &icon) override;
    // Plain tool buttons carry no badge.
    QString badgeText() const override;
    void setBadgeText(const QString &text) override;
};
