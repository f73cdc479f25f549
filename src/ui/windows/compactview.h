#pragma once

#include "ui/pages/page/pagedata.h"

#include <QHash>
#include <QWidget>

#include <functional>

class PageStackObject;
class QStackedWidget;

// The compact column's page area: one compact page per page kind, made on
// first request through the compact page factory and kept while the view
// lives, and a page stack over them into which pages opened from a compact
// page are pushed. The compact pages are disabled while a page covers them;
// selecting a compact page pops the stack at once. GUI thread.
class CompactView : public QWidget
{
    Q_OBJECT
public:
    ~CompactView() override;

    // Raises the page of the kind, popping every stacked page without
    // animation; false when the kind has no page.
    bool showPage(int pageType);
    // Pushes a page for the data onto the stack, animated, when the stack
    // takes it.
    virtual void showPage(const PageData &data);
    int currentPageType() const { return current; }
    QWidget *page(int pageType) const;
    PageStackObject *pageStack() const { return stack; }
    // Whether a stacked page covers the compact pages.
    bool isCovered() const;
    // Pops every stacked page and drops every compact page (logout).
    void reset();

signals:
    void currentPageChanged(int pageType);
    // A stacked page came over the compact pages, or the last one left.
    void coveredChanged(bool covered);

protected:
    // accept: which requests the stack takes (and what it does with the
    // others).
    CompactView(std::function<bool(const PageData &)> accept, QWidget *parent);

private:
    void updateCovered();

    QWidget *compactArea = nullptr;      // Child.
    QStackedWidget *pages_ = nullptr;    // Child of the compact area.
    PageStackObject *stack = nullptr;    // Child; its widget lies over the compact area.
    QHash<int, QWidget *> pages;         // Children of pages_.
    int current = 0;
    bool covered = false;
};

// Mini mode: every page opened from the column is stacked in it.
class MiniModeCompactView : public CompactView
{
    Q_OBJECT
public:
    explicit MiniModeCompactView(QWidget *parent = nullptr);
};

// Full mode: kinds that open as tabs never stack here; the view hands them
// to the open-in-tab function instead.
class FullModeCompactView : public CompactView
{
    Q_OBJECT
public:
    using OpenInTab = std::function<void(const PageData &)>;
    explicit FullModeCompactView(QWidget *parent = nullptr);

    void setOpenInTab(OpenInTab function);
    void showPage(const PageData &data) override;
    using CompactView::showPage;

private:
    OpenInTab openInTab;
};
