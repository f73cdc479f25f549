#pragma once

#include "ui/windows/navigationtabtype.h"

#include <QHash>
#include <QWidget>

#include <initializer_list>
#include <optional>

class QAbstractButton;
class QButtonGroup;
class QScrollArea;
class QTimer;
class QToolButton;
class QVBoxLayout;

// The column of navigation tabs beside the compact view: one checkable
// button per tab of its mode, top to bottom. A tab is shown while its
// feature is available and its compact page kind has a page; a selected tab
// that goes away is remembered and selected again when it returns. Saves and
// restores the selected tab. GUI thread.
class CompactNavigationPanel : public QWidget
{
    Q_OBJECT
public:
    ~CompactNavigationPanel() override;

    std::optional<NavigationTabType> selectedTab() const;
    // Selects a visible tab; a hidden or missing one is refused.
    bool selectTab(NavigationTabType type);
    bool hasTab(NavigationTabType type) const;
    bool isTabVisible(NavigationTabType type) const;
    QList<NavigationTabType> tabs() const;
    QAbstractButton *tabButton(NavigationTabType type) const;
    // The feature availability of a tab (true by default).
    void setTabAvailable(NavigationTabType type, bool available);
    // Re-reads which compact page kinds have a page.
    void updatePageAvailability();
    void setTabBadge(NavigationTabType type, int count);
    QString tabBadgeText(NavigationTabType type) const;
    // The summed badges of the tabs scrolled out of view above (Start) or
    // below (End), recounted 300 ms after the last scroll or badge change.
    enum class CornerPosition { Start, End };
    QString cornerBadgeText(CornerPosition position) const;
    QToolButton *cornerButton(CornerPosition position) const;
    std::optional<NavigationTabType> pendingTab() const { return pending; }

    void save();
    void restore();

signals:
    void selectedTabChanged(std::optional<NavigationTabType> type);
    // Every click on a tab button, also on the selected one.
    void tabClicked(NavigationTabType type);

protected:
    explicit CompactNavigationPanel(QWidget *parent);
    void addTabList(std::initializer_list<NavigationTabType> types);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateCorners();
    void recountCorners();
    bool isTabAvailable(NavigationTabType type) const;
    void applyVisibility(NavigationTabType type);
    void selectFirstVisible();

    QVBoxLayout *barLayout = nullptr;
    QScrollArea *scroll = nullptr;
    QToolButton *startButton = nullptr;
    QToolButton *endButton = nullptr;
    QTimer *cornerTimer = nullptr;
    QHash<int, int> badgeCounts;
    QButtonGroup *group = nullptr;
    QList<NavigationTabType> order;
    QHash<int, QAbstractButton *> buttons;       // Children of the bar.
    QHash<int, bool> featureAvailable;
    std::optional<NavigationTabType> pending;
};

// The mini mode's tabs (with the dial pad).
class MiniModeNavigationPanel : public CompactNavigationPanel
{
    Q_OBJECT
public:
    explicit MiniModeNavigationPanel(QWidget *parent = nullptr);
};

// The full mode's tabs (no dial pad).
class FullModeNavigationPanel : public CompactNavigationPanel
{
    Q_OBJECT
public:
    explicit FullModeNavigationPanel(QWidget *parent = nullptr);
};
