#pragma once

#include "ui/pages/common/commonactions.h"
#include "ui/pages/page/pagetype.h"

#include <QList>
#include <QMargins>
#include <QSize>

#include <memory>

class Page;
class PageFactory;
class QWidget;

// Creates a page through a factory and applies the measures of where it is
// shown (header height and margins, content margins and spacing), with
// exceptions by page kind. A short-lived value. GUI thread.
class PageBuilder
{
public:
    PageBuilder();
    explicit PageBuilder(PageFactory *factory); // Takes the factory.
    virtual ~PageBuilder();

    PageBuilder &setHeaderHeight(int height);
    PageBuilder &setHeaderMargins(const QMargins &margins);
    PageBuilder &setHeaderButtonSize(const QSize &size);
    PageBuilder &setHeaderButtonEnabled(CommonActionType type, bool enabled);
    PageBuilder &setContentSpacing(int spacing);
    PageBuilder &setContentMargins(const QMargins &margins);
    PageBuilder &setContentMinimumWidth(int width);

    virtual Page *build(PageType type, QWidget *parent) const;
    virtual void configure(Page *page) const;
    virtual void configureHeader(Page *page) const;
    virtual void configureContentWidget(Page *page) const;

protected:
    std::unique_ptr<PageFactory> factory;
    int contentMinimumWidth = 0;
    int contentSpacing = 0;
    QMargins contentMargins;
    int headerHeight = 0;
    QMargins headerMargins;
    QSize headerButtonSize{-1, -1};
    QList<CommonActionType> enabledHeaderButtons;
};

// The measures of the compact column.
class CommonPageBuilder : public PageBuilder
{
public:
    CommonPageBuilder();
    explicit CommonPageBuilder(PageFactory *factory);
};

// The measures of full-mode tabs and overlaps; by default the pages come
// from the full-mode factory.
class ExtendedPageBuilder : public PageBuilder
{
public:
    ExtendedPageBuilder();
    explicit ExtendedPageBuilder(PageFactory *factory);
    void configure(Page *page) const override;
};
