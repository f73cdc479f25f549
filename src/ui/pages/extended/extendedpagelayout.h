#pragma once

#include "ui/pages/compound/stackedpage.h"
#include "ui/pages/page/pagedata.h"

class QStackedWidget;

class ExtendedPageLayoutPrivate : public StackedHeaderPageLayoutPrivate
{
public:
    ExtendedPageLayoutPrivate();

    void insertContentWidget(QWidget *widget) override;
    void removeContentWidget() override;

    virtual QBoxLayout *centralLayout() const;
    virtual QBoxLayout *createBodyLayout();

    QWidget *bodyWidget = nullptr;                  // In the page's main layout.
    StackedPage *stackedPage = nullptr;             // In the central layout.
    bool stackedBodyEnabled = false;
    QStackedWidget *stackedBodyWidget = nullptr;    // Exists while the stacked body is on.
};

// The layout of full-mode pages: the header stack on top, below it a body
// with the content widget on the left and, 333 pixels wide, a stacked page
// on the right that further pages are pushed into. The body can be put
// into a stack of its own so that an overlap can cover it. GUI thread.
class ExtendedPageLayout : public StackedHeaderPageLayout
{
    Q_OBJECT
public:
    explicit ExtendedPageLayout(QObject *parent = nullptr);
    // stackedPage: taken over (it joins the page's widget tree).
    ExtendedPageLayout(StackedPage *stackedPage, QObject *parent);
    ~ExtendedPageLayout() override;

    // The page whose main layout this is; null before it is installed.
    QWidget *page() const;
    QWidget *bodyWidget() const;
    StackedPage *stackedPage() const;
    bool isStackedBodyEnabled() const;
    QStackedWidget *stackedBodyWidget() const;
    void setStackedBodyEnabled(bool enable);

    virtual void putContentWidgetToLayout(QWidget *widget);

    // The full-mode page provider: no type limit, a cache of 10 pages and 3
    // per kind, pages built by the common builder over the common factory.
    static PageProvider *makePageProvider();

protected:
    ExtendedPageLayout(ExtendedPageLayoutPrivate *d, StackedPage *stackedPage, QObject *parent);

private:
    void setUp();
    ExtendedPageLayoutPrivate *extendedD() const;
};

// Shows a widget at once when asked to show, and hides it at the end of the
// scope when asked to hide, so the work in between sees the widget shown.
class WidgetShowHide
{
public:
    WidgetShowHide(bool show, QWidget *widget);
    ~WidgetShowHide();
    WidgetShowHide(const WidgetShowHide &) = delete;
    WidgetShowHide &operator=(const WidgetShowHide &) = delete;

private:
    bool show;
    QWidget *widget; // Not owned.
};

namespace PageCompareTools {
// The page's kind and its data value.
PageData getData(Page *page);
}
