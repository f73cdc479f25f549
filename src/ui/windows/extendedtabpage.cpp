#include "ui/windows/extendedtabpage.h"

#include "data/hub/datamanager.h"
#include "ui/pages/compound/stackedpage.h"
#include "ui/pages/extended/extendedpagelayout.h"
#include "ui/windows/windowcontext.h"

ExtendedTabPage::ExtendedTabPage(int type)
    : ExtendedTabPage(new ExtendedTabPagePrivate, type, buildPage(type))
{
}

ExtendedTabPage::ExtendedTabPage(int type, Page *page)
    : ExtendedTabPage(new ExtendedTabPagePrivate, type, page)
{
}

ExtendedTabPage::ExtendedTabPage(ExtendedTabPagePrivate *d, int type, Page *page)
    : TabPage(d, type, page)
{
    initialize();
}

void ExtendedTabPage::initialize()
{
    StackedPage *stack = stackedPage();
    if (!stack)
        return;
    ExtendedTabPagePrivate *d = extendedD();
    d->stackConnections << QObject::connect(stack, &CompoundPage::pageInserted, stack,
                                            [this](Page *page, int) { synchronizeWithPage(page, true); });
    d->stackConnections << QObject::connect(stack, &CompoundPage::pageRemoved, stack,
                                            [this](Page *page, int) { synchronizeWithPage(page, false); });
}

ExtendedTabPage::~ExtendedTabPage()
{
    for (const QMetaObject::Connection &connection : std::exchange(extendedD()->stackConnections, {}))
        QObject::disconnect(connection);
    if (StackedPage *stack = stackedPage())
        stack->removePages(false);
}

StackedPage *ExtendedTabPage::stackedPage() const
{
    Page *hosted = page();
    auto *layout = hosted ? qobject_cast<ExtendedPageLayout *>(hosted->layout()) : nullptr;
    return layout ? layout->stackedPage() : nullptr;
}

void ExtendedTabPage::setDataManager(DataManager *manager)
{
    extendedD()->dataManager = manager;
    if (StackedPage *stack = stackedPage())
        stack->setDataManager(manager);
    if (manager && page())
        page()->setDataManager(manager);
}

void ExtendedTabPage::setContext(WindowContext *context)
{
    if (context)
        setDataManager(context->dataManager);
}

void ExtendedTabPage::pushPage(const PageData &data, bool asRoot)
{
    StackedPage *stack = stackedPage();
    StackedPageDelegate *delegate = stack ? stack->delegate() : nullptr;
    if (!delegate)
        return;
    if (asRoot)
        delegate->addRootPage(data, true);
    else
        delegate->addPage(data, true);
}

void ExtendedTabPage::popPage(PageType type)
{
    if (StackedPage *stack = stackedPage())
        stack->removePageBy(type, true);
}

void ExtendedTabPage::synchronizeWithPage(Page *page, bool inserted)
{
    if (auto *hosted = dynamic_cast<ExtendedTabPageDelegate *>(this->page()))
        hosted->synchronizeWithPage(page->type(), inserted);
}
