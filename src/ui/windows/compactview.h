#pragma once

#include <QHash>
#include <QWidget>

class QStackedWidget;

// The compact column's page area: one compact page per page kind, made on
// first request through the compact page factory and kept while the view
// lives; the requested kind is raised. A kind without a page shows nothing
// new. GUI thread.
class CompactView : public QWidget
{
    Q_OBJECT
public:
    ~CompactView() override;

    // Raises the page of the kind; false when the kind has no page.
    bool showPage(int pageType);
    int currentPageType() const { return current; }
    QWidget *page(int pageType) const;
    // Drops every page (logout).
    void reset();

signals:
    void currentPageChanged(int pageType);

protected:
    explicit CompactView(QWidget *parent);

private:
    QStackedWidget *stack = nullptr;
    QHash<int, QWidget *> pages; // Children of the stack.
    int current = 0;
};

class MiniModeCompactView : public CompactView
{
    Q_OBJECT
public:
    explicit MiniModeCompactView(QWidget *parent = nullptr);
};

class FullModeCompactView : public CompactView
{
    Q_OBJECT
public:
    explicit FullModeCompactView(QWidget *parent = nullptr);
};
