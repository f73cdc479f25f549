#include "ui/windows/compositetabpage.h"

#include "ui/pages/page/page.h"
#include "ui/widgets/stackedwidget.h"
#include "ui/windows/windowcontext.h"
#include "ui/windows/tabpagefactory.h"

namespace {

// Pins the root with the composite, then reports as every tab page does.
class CompositeTabPagePrivate : public AbstractTabPagePrivate
{
public:
    void pinChanged(bool pinned) override
    {
        if (auto *composite = static_cast<CompositeTabPage *>(owner); !composite->tabPages().isEmpty())
            composite->tabPages().first()->setPinned(pinned);
        AbstractTabPagePrivate::pinChanged(pinned);
    }
};

} // namespace

CompositeTabPage::CompositeTabPage(AbstractTabPage *rootPage)
    : AbstractTabPage(new CompositeTabPagePrivate)
{
    stack = new StackedWidget;
    poppedConnection = QObject::connect(stack, &StackedWidget::widgetPopped, stack,
                                        [this](QWidget *widget) { widgetPopped(widget); });
    pushPage(rootPage, false);
}

CompositeTabPage::~CompositeTabPage()
{
    QObject::disconnect(poppedConnection);
    if (stack)
        stack->popToIndex(-1, false);
    while (!pages.isEmpty())
        delete pages.takeLast();
    while (!poppedPages.isEmpty())
        delete poppedPages.takeLast();
    if (stack && !stack->parent())
        stack->deleteLater();
}

void CompositeTabPage::pushTabPage(AbstractTabPage *page)
{
    pushPage(page, true);
}

void CompositeTabPage::pushTabPage(const PageRequest &request, const QVariant &extraData)
{
    pushRequest(request, extraData, true);
}

void CompositeTabPage::pushRequest(const PageRequest &request, const QVariant &extraData, bool animated)
{
    AbstractTabPage *page = TabPageFactory::create(request.pageType);
    if (!page)
        return;
    page->setContext(context);
    page->setData(request.data, extraData);
    page->restore();
    pushPage(page, animated);
}

void CompositeTabPage::popToTabPage(AbstractTabPage *page)
{
    const int index = pages.indexOf(page);
    if (index >= 0)
        popToIndex(index, true);
}

void CompositeTabPage::popToRootTabPage()
{
    popToIndex(0, true);
}

void CompositeTabPage::pushPage(AbstractTabPage *page, bool animated)
{
    if (!page || pages.contains(page))
        return;
    // The root shows no Back control; every page pushed over it shows one.
    if (auto *hosted = qobject_cast<Page *>(page->widget())) {
        PageClosePolicy policy = hosted->closePolicy();
        policy.setFlag(BackButton, !pages.isEmpty());
        hosted->setClosePolicy(policy);
    }
    // Pages over the root ask back here; the root's requests go to the owner.
    page->setDelegate(this);
    pages.append(page);
    stack->pushWidget(page->widget(), animated);
}

void CompositeTabPage::popToIndex(int index, bool animated)
{
    if (index < 0 || index + 1 >= pages.size())
        return;
    while (pages.size() > index + 1)
        poppedPages.append(pages.takeLast());
    stack->popToWidget(pages.last()->widget(), animated);
}

void CompositeTabPage::popPage(AbstractTabPage *page, bool animated)
{
    const int index = pages.indexOf(page);
    if (index <= 0)
        return;
    popToIndex(index - 1, animated);
}

void CompositeTabPage::widgetPopped(QWidget *widget)
{
    for (int index = 0; index < poppedPages.size(); ++index) {
        AbstractTabPage *page = poppedPages.at(index);
        if (page->widget() == widget) {
            poppedPages.removeAt(index);
            page->save();
            delete page;
            return;
        }
    }
}

void CompositeTabPage::save()
{
    for (AbstractTabPage *page : qAsConst(pages))
        page->save();
}

void CompositeTabPage::restore()
{
    for (AbstractTabPage *page : qAsConst(pages))
        page->restore();
}

void CompositeTabPage::setContext(WindowContext *value)
{
    context = value;
    for (AbstractTabPage *page : qAsConst(pages))
        page->setContext(value);
}

QIcon CompositeTabPage::tabIcon() const { return root()->tabIcon(); }
void CompositeTabPage::setTabIcon(const QIcon &icon) { root()->setTabIcon(icon); }
QString CompositeTabPage::tabTitle() const { return root()->tabTitle(); }
void CompositeTabPage::setTabTitle(const QString &title) { root()->setTabTitle(title); }
QString CompositeTabPage::tabBadgeText() const { return root()->tabBadgeText(); }
void CompositeTabPage::setTabBadgeText(const QString &text) { root()->setTabBadgeText(text); }
bool CompositeTabPage::isPinnable() const { return root()->isPinnable(); }
void CompositeTabPage::setPinnable(bool pinnable) { root()->setPinnable(pinnable); }
int CompositeTabPage::type() const { return root()->type(); }
QVariant CompositeTabPage::data() const { return root()->data(); }
QVariant CompositeTabPage::extraData() const { return root()->extraData(); }
void CompositeTabPage::setData(const QVariant &data, const QVariant &extraData) { root()->setData(data, extraData); }
void CompositeTabPage::close(int reason) { root()->close(reason); }
AbstractTabPage::State CompositeTabPage::state() const { return root()->state(); }
void CompositeTabPage::setStateFlag(StateFlag flag, bool on) { root()->setStateFlag(flag, on); }

QWidget *CompositeTabPage::widget() const
{
    return stack;
}

bool CompositeTabPage::isAncestorOf(const QWidget *widget) const
{
    for (AbstractTabPage *page : pages) {
        if (page->isAncestorOf(widget))
            return true;
    }
    return false;
}

void CompositeTabPage::tabPageIconChanged(AbstractTabPage *page, const QIcon &icon)
{
    if (page == root())
        d_ptr->iconChanged(icon);
}

void CompositeTabPage::tabPageTitleChanged(AbstractTabPage *page, const QString &title)
{
    if (page == root())
        d_ptr->titleChanged(title);
}

void CompositeTabPage::tabPageBadgeTextChanged(AbstractTabPage *page, const QString &text)
{
    if (page == root())
        d_ptr->badgeTextChanged(text);
}

void CompositeTabPage::tabPinChanged(AbstractTabPage *page, bool pinned)
{
    if (page == root())
        d_ptr->pinChanged(pinned);
}

void CompositeTabPage::closeTabPage(AbstractTabPage *page)
{
    if (page == root())
        d_ptr->requestBack();
    else
        popPage(page, true);
}

void CompositeTabPage::replaceTabPage(AbstractTabPage *page, const PageRequest &request)
{
    if (page == root()) {
        d_ptr->requestReplace(request);
        return;
    }
    popPage(page, false);
    pushRequest(request, QVariant(), false);
}
