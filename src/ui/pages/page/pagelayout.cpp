#include "ui/pages/page/pagelayout.h"

#include "ui/layouts/layoutfacilities.h"
#include "ui/pages/page/page.h"

#include <QBoxLayout>

PageLayoutPrivate::PageLayoutPrivate()
    : layout(new QBoxLayout(QBoxLayout::TopToBottom))
{
    // One pixel between header and content, where the separator line shows
    // through from the page background.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    LayoutFacilities::setEffectiveMargins(layout, false);
}

PageLayoutPrivate::PageLayoutPrivate(QBoxLayout *layout)
    : layout(layout)
{
}

PageLayoutPrivate::~PageLayoutPrivate() = default;

void PageLayoutPrivate::insertHeader(QWidget *widget)
{
    layout->insertWidget(0, widget, 0, Qt::AlignTop);
}

void PageLayoutPrivate::removeHeader()
{
    layout->removeWidget(header);
}

void PageLayoutPrivate::insertContentWidget(QWidget *widget)
{
    layout->addWidget(widget, 1);
}

void PageLayoutPrivate::removeContentWidget()
{
    layout->removeWidget(contentWidget);
}

PageLayout::PageLayout(QObject *parent)
    : PageLayout(new PageLayoutPrivate, parent)
{
}

PageLayout::PageLayout(PageLayoutPrivate *d, QObject *parent)
    : QObject(parent)
    , d_ptr(d)
{
    d_ptr->q = this;
}

PageLayout::~PageLayout() = default;

QBoxLayout *PageLayout::layout() const { return d_ptr->layout; }
QWidget *PageLayout::header() const { return d_ptr->header; }
QWidget *PageLayout::contentWidget() const { return d_ptr->contentWidget; }

void PageLayout::setHeader(QWidget *widget)
{
    if (widget == d_ptr->header)
        return;
    if (d_ptr->header)
        d_ptr->removeHeader();
    d_ptr->header = widget;
    if (widget)
        d_ptr->insertHeader(widget);
}

void PageLayout::setContentWidget(QWidget *widget)
{
    if (widget == d_ptr->contentWidget)
        return;
    if (d_ptr->contentWidget)
        d_ptr->removeContentWidget();
    d_ptr->contentWidget = widget;
    if (widget)
        d_ptr->insertContentWidget(widget);
}

PageListener::~PageListener()
{
    stopListen();
}

void PageListener::startListen(Page *page)
{
    if (!page || m_pages.contains(page))
        return;
    m_pages.insert(page);
    page->d_ptr->listeners.append(this);
}

void PageListener::stopListen(Page *page)
{
    if (!m_pages.remove(page))
        return;
    page->d_ptr->listeners.removeOne(this);
}

void PageListener::stopListen()
{
    const QSet<Page *> pages = std::exchange(m_pages, {});
    for (Page *page : pages)
        page->d_ptr->listeners.removeOne(this);
}
