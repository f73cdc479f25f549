#include "ui/pages/extended/extendedpagelayout.h"

#include "ui/core/handlers/objectnametools.h"
#include "ui/core/handlers/qwidgetfocuschain.h"
#include "ui/layouts/layoutfacilities.h"
#include "ui/pages/page/pagebuilder.h"
#include "ui/pages/page/pagecache.h"
#include "ui/pages/page/pagefactory.h"

#include <QBoxLayout>
#include <QStackedWidget>

ExtendedPageLayoutPrivate::ExtendedPageLayoutPrivate() = default;

QBoxLayout *ExtendedPageLayoutPrivate::centralLayout() const
{
    return static_cast<QBoxLayout *>(bodyWidget->layout());
}

QBoxLayout *ExtendedPageLayoutPrivate::createBodyLayout()
{
    // One pixel between content and stacked page, where the separator
    // line shows through from the body background.
    auto *body = new QBoxLayout(QBoxLayout::LeftToRight);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(1);
    LayoutFacilities::setEffectiveMargins(body, false);
    return body;
}

void ExtendedPageLayoutPrivate::insertContentWidget(QWidget *widget)
{
    static_cast<ExtendedPageLayout *>(q)->putContentWidgetToLayout(widget);
}

void ExtendedPageLayoutPrivate::removeContentWidget()
{
    // A replaced content widget leaves the body, so two never stand side
    // by side.
    if (contentWidget)
        centralLayout()->removeWidget(contentWidget);
}

ExtendedPageLayout::ExtendedPageLayout(QObject *parent)
    : ExtendedPageLayout(new ExtendedPageLayoutPrivate, nullptr, parent)
{
}

ExtendedPageLayout::ExtendedPageLayout(StackedPage *stackedPage, QObject *parent)
    : ExtendedPageLayout(new ExtendedPageLayoutPrivate, stackedPage, parent)
{
}

ExtendedPageLayout::ExtendedPageLayout(ExtendedPageLayoutPrivate *d, StackedPage *stackedPage, QObject *parent)
    : StackedHeaderPageLayout(d, parent)
{
    d->stackedPage = stackedPage ? stackedPage : new StackedPage(new StackedPageDelegate(makePageProvider()));
    setUp();
}

ExtendedPageLayout::~ExtendedPageLayout() = default;

ExtendedPageLayoutPrivate *ExtendedPageLayout::extendedD() const
{
    return static_cast<ExtendedPageLayoutPrivate *>(d_ptr.get());
}

void ExtendedPageLayout::setUp()
{
    ExtendedPageLayoutPrivate *d = extendedD();
    QBoxLayout *bodyLayout = d->createBodyLayout();
    d->bodyWidget = new QWidget;
    d->bodyWidget->setLayout(bodyLayout);
    d->bodyWidget->setObjectName(ObjectNameTools::getName(ObjectType::Widget, QStringLiteral("Body"), nullptr));
    d->layout->addWidget(d->bodyWidget, 1);
    d->stackedPage->setFixedWidth(333);
    d->stackedPage->setAutoHide(true);
    d->stackedPage->setActivatable(true);
    d->centralLayout()->addWidget(d->stackedPage, 0);
}

QWidget *ExtendedPageLayout::page() const
{
    return d_ptr->layout->parentWidget();
}

QWidget *ExtendedPageLayout::bodyWidget() const
{
    return extendedD()->bodyWidget;
}

StackedPage *ExtendedPageLayout::stackedPage() const
{
    return extendedD()->stackedPage;
}

bool ExtendedPageLayout::isStackedBodyEnabled() const
{
    return extendedD()->stackedBodyEnabled;
}

QStackedWidget *ExtendedPageLayout::stackedBodyWidget() const
{
    return extendedD()->stackedBodyWidget;
}

void ExtendedPageLayout::setStackedBodyEnabled(bool enable)
{
    ExtendedPageLayoutPrivate *d = extendedD();
    if (d->stackedBodyEnabled == enable)
        return;
    d->stackedBodyEnabled = enable;
    if (enable) {
        d->stackedBodyWidget = new QStackedWidget;
        delete d->layout->replaceWidget(d->bodyWidget, d->stackedBodyWidget);
        QWidgetFocusChain::setOrderAfter(d->stackedBodyWidget, d->bodyWidget);
        d->stackedBodyWidget->addWidget(d->bodyWidget);
        return;
    }
    QStackedWidget *stack = std::exchange(d->stackedBodyWidget, nullptr);
    stack->removeWidget(d->bodyWidget);
    delete d->layout->replaceWidget(stack, d->bodyWidget);
    // The body was hidden while it stood in the stack behind another one.
    d->bodyWidget->show();
    QWidgetFocusChain::setOrderAfter(d->bodyWidget, nullptr);
    stack->deleteLater();
}

void ExtendedPageLayout::putContentWidgetToLayout(QWidget *widget)
{
    extendedD()->centralLayout()->insertWidget(0, widget, 1);
}

PageProvider *ExtendedPageLayout::makePageProvider()
{
    auto *provider = new PageProvider(0ul, nullptr);
    provider->setCacheObject(new PageCacheObject(10, 3, provider));
    provider->setFactory(new PageProviderExpressionFactory([](const PageData &data) -> Page * {
        return CommonPageBuilder(new PageFactoryV2).build(data.type, nullptr);
    }));
    return provider;
}

WidgetShowHide::WidgetShowHide(bool show, QWidget *widget)
    : show(show)
    , widget(widget)
{
    if (show && widget)
        widget->show();
}

WidgetShowHide::~WidgetShowHide()
{
    if (!show && widget)
        widget->hide();
}

namespace PageCompareTools {
PageData getData(Page *page)
{
    return PageData(page->type(), page->data());
}
} // namespace PageCompareTools
