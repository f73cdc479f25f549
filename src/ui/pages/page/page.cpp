#include "ui/pages/page/page.h"

#include "ui/core/handlers/activationhandlers.h"
#include "ui/core/handlers/objectnametools.h"
#include "ui/core/handlers/qwidgetfocuschain.h"
#include "ui/pages/page/pageexpandgroup.h"
#include "ui/pages/page/pageheader.h"
#include "ui/pages/page/pagelayout.h"

#include <QBoxLayout>

PagePrivate::PagePrivate(PageType type)
    : type(type)
    , layout(new PageLayout)
{
}

PagePrivate::PagePrivate(PageType type, PageLayout *layout)
    : type(type)
    , layout(layout ? layout : new PageLayout)
{
}

PagePrivate::~PagePrivate() = default;

void PagePrivate::flagChanged(PageFlag flag, bool on)
{
    if (flag == ManualActivation && activatable)
        setActivationEnabled(!on);
    for (PageListener *listener : QList<PageListener *>(listeners))
        listener->flagChanged(q, flag, on);
}

void PagePrivate::stateFlagChanged(PageStateFlag flag, bool on)
{
    for (PageListener *listener : QList<PageListener *>(listeners))
        listener->stateFlagChanged(q, flag, on);
}

void PagePrivate::activatableChanged(bool on)
{
    if (!flags.testFlag(ManualActivation))
        setActivationEnabled(on);
    for (PageListener *listener : QList<PageListener *>(listeners))
        listener->activatableChanged(q, on);
}

void PagePrivate::expandableChanged(bool on)
{
    for (PageListener *listener : QList<PageListener *>(listeners))
        listener->expandableChanged(q, on);
}

void PagePrivate::pinnableChanged(bool on)
{
    for (PageListener *listener : QList<PageListener *>(listeners))
        listener->pinnableChanged(q, on);
}

void PagePrivate::closePolicyChanged(PageClosePolicy policy)
{
    for (PageListener *listener : QList<PageListener *>(listeners))
        listener->closePolicyChanged(q, policy);
}

void PagePrivate::setupContentWidget(QWidget *widget)
{
    if (!state.testFlag(Expanded) && flags.testFlag(CollapsibleContent))
        widget->hide();
}

void PagePrivate::contentWidgetChanged(QWidget *widget)
{
    if (widget)
        setupContentWidget(widget);
    if (activationHandler)
        activationHandler->setTarget(widget);
}

void PagePrivate::initialize()
{
    q->setObjectName(ObjectNameTools::getName(ObjectType::Page, StringConverter<PageType>::toString(type), nullptr));
    q->setAttribute(Qt::WA_StyledBackground);
    if (!flags.testFlag(CollapsibleContent)) {
        flags |= CollapsibleContent;
        emit q->flagsChanged(flags, CollapsibleContent);
        flagChanged(CollapsibleContent, true);
    }
    layout->setParent(q);
    q->QWidget::setLayout(layout->layout());
    if (layout->contentWidget() && layout->contentWidget() != contentWidget) {
        contentWidget = layout->contentWidget();
        contentWidgetChanged(contentWidget);
    }
}

void PagePrivate::setActivationEnabled(bool enabled)
{
    if (!activationHandler) {
        activationHandler = new WidgetCoreActivationHandler(q);
        activationHandler->setEnabled(false);
        activationHandler->setActivationDependsOnEnabled(true);
        activationHandler->setTarget(contentWidget);
        QObject::connect(activationHandler, &WidgetActivationStateHandler::activationChanged, q,
                         &Page::setActivated);
    }
    activationHandler->setEnabled(enabled);
}

Page::Page(PagePrivate *d, QWidget *parent)
    : QWidget(parent)
    , d_ptr(d)
{
    d_ptr->q = this;
    d_ptr->initialize();
}

Page::~Page()
{
    if (d_ptr->activationHandler)
        d_ptr->activationHandler->setTarget(nullptr);
    if (d_ptr->expandGroup)
        d_ptr->expandGroup->removePage(this);
    while (!d_ptr->listeners.isEmpty())
        d_ptr->listeners.first()->stopListen(this);
}

PageType Page::type() const { return d_ptr->type; }
PageLayout *Page::layout() const { return d_ptr->layout; }
PageHeader *Page::header() const { return d_ptr->header; }
QWidget *Page::contentWidget() const { return d_ptr->contentWidget; }
PageExpandGroup *Page::expandGroup() const { return d_ptr->expandGroup; }
void Page::setExpandGroup(PageExpandGroup *group) { d_ptr->expandGroup = group; }

void Page::setHeader(PageHeader *header)
{
    if (header == d_ptr->header)
        return;
    if (d_ptr->header)
        d_ptr->layout->setHeader(nullptr);
    d_ptr->header = header;
    if (header) {
        d_ptr->layout->setHeader(header);
        QWidgetFocusChain::setOrderAfter(header, nullptr);
        header->bindPage(this);
    }
}

void Page::setContentWidget(QWidget *widget)
{
    if (widget == d_ptr->contentWidget)
        return;
    d_ptr->contentWidget = widget;
    d_ptr->layout->setContentWidget(widget);
    d_ptr->contentWidgetChanged(widget);
}

PageFlags Page::flags() const { return d_ptr->flags; }
bool Page::flagOn(PageFlag flag) const { return d_ptr->flags.testFlag(flag); }

void Page::setFlag(PageFlag flag, bool on)
{
    if (flagOn(flag) == on)
        return;
    d_ptr->flags.setFlag(flag, on);
    emit flagsChanged(d_ptr->flags, flag);
    d_ptr->flagChanged(flag, on);
}

void Page::setFlags(PageFlags flags)
{
    if (flags == d_ptr->flags)
        return;
    const PageFlags changed = d_ptr->flags ^ flags;
    d_ptr->flags = flags;
    emit flagsChanged(flags, changed);
    for (PageFlag flag : {ManualActivation, CollapsibleContent, Busy, ValuesEntered, ValuesApplied}) {
        if (changed.testFlag(flag))
            d_ptr->flagChanged(flag, flags.testFlag(flag));
    }
}

PageStateFlags Page::state() const { return d_ptr->state; }
bool Page::stateFlagOn(PageStateFlag flag) const { return d_ptr->state.testFlag(flag); }
bool Page::isActivatable() const { return d_ptr->activatable; }
bool Page::isExpandable() const { return d_ptr->expandable; }
bool Page::isPinnable() const { return d_ptr->pinnable; }
PageClosePolicy Page::closePolicy() const { return d_ptr->closePolicy; }

void Page::changeState(PageStateFlag flag, bool on)
{
    d_ptr->state.setFlag(flag, on);
    d_ptr->stateFlagChanged(flag, on);
    switch (flag) {
    case Activated:
        emit activatedChanged(on);
        break;
    case Pinned:
        emit pinnedChanged(on);
        break;
    case Modified:
        emit modifiedChanged(on);
        break;
    case Expanded:
        break;
    }
}

void Page::setActivated(bool on)
{
    if (stateFlagOn(Activated) == on || (on && !d_ptr->activatable))
        return;
    changeState(Activated, on);
}

void Page::setActivatable(bool on)
{
    if (d_ptr->activatable == on)
        return;
    d_ptr->activatable = on;
    if (!on && stateFlagOn(Activated))
        changeState(Activated, false);
    d_ptr->activatableChanged(on);
}

bool Page::canCollapse() const
{
    return !d_ptr->expandGroup || d_ptr->expandGroup->canCollapse(const_cast<Page *>(this));
}

void Page::setExpanded(bool on)
{
    if (stateFlagOn(Expanded) == on)
        return;
    if (!on && (!d_ptr->expandable || !canCollapse()))
        return;
    d_ptr->state.setFlag(Expanded, on);
    d_ptr->stateFlagChanged(Expanded, on);
    QWidget *content = d_ptr->contentWidget;
    if (content && flagOn(CollapsibleContent)) {
        if (!on) {
            content->hide();
            emit expandedChanged(false);
        } else {
            emit expandedChanged(true);
            content->show();
        }
        return;
    }
    emit expandedChanged(on);
}

void Page::setExpandable(bool on)
{
    if (d_ptr->expandable == on)
        return;
    d_ptr->expandable = on;
    if (!on)
        setExpanded(true);
    d_ptr->expandableChanged(on);
}

void Page::setPinned(bool on)
{
    if (stateFlagOn(Pinned) == on || (on && !d_ptr->pinnable))
        return;
    changeState(Pinned, on);
}

void Page::setPinnable(bool on)
{
    if (d_ptr->pinnable == on)
        return;
    d_ptr->pinnable = on;
    if (!on && stateFlagOn(Pinned))
        changeState(Pinned, false);
    d_ptr->pinnableChanged(on);
}

void Page::setModified(bool on)
{
    if (stateFlagOn(Modified) == on)
        return;
    changeState(Modified, on);
}

void Page::setClosePolicy(PageClosePolicy policy)
{
    if (policy == d_ptr->closePolicy)
        return;
    d_ptr->closePolicy = policy;
    d_ptr->closePolicyChanged(policy);
}

void Page::close(PageCloseReason reason)
{
    emit closeRequested(reason, internalSignal());
}

QVariant Page::data() const
{
    return QVariant();
}

void Page::setData(const QVariant &)
{
}

void Page::reset()
{
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    if (d_ptr->activatable)
        setActivatable(false);
    if (d_ptr->expandable)
        setExpandable(false);
    if (d_ptr->pinnable)
        setPinnable(false);
    if (stateFlagOn(Modified))
        setModified(false);
    if (d_ptr->closePolicy)
        setClosePolicy(PageClosePolicy());
}

void Page::setDataManager(DataManager *)
{
}

void Page::save()
{
}

void Page::restore()
{
}
