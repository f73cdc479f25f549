#include "calls/tabs/calltabpage.h"

#include "calls/extendedcallpagewidget.h"
#include "calls/panel/callpanel.h"
#include "data/calls/callmodel.h"
#include "ui/pages/extended/extendedpagelayout.h"
#include "ui/pages/page/page.h"
#include "ui/pages/page/pagedata.h"
#include "ui/windows/tabpagefactory.h"

#include <QBoxLayout>

namespace {

// The page an operation button opens in the stacked body, and back.
PageType operationPageType(CallActionType action)
{
    switch (action) {
    case CallActionType::Keypad: return PageType::Keypad;
    case CallActionType::Transfer: return PageType::TransferCall;
    default: return PageType::Invalid;
    }
}

std::optional<CallActionType> pageOperationType(PageType type)
{
    switch (type) {
    case PageType::Keypad: return CallActionType::Keypad;
    case PageType::TransferCall: return CallActionType::Transfer;
    default: return std::nullopt;
    }
}

} // namespace

CallTabPage::CallTabPage(int type)
    : ExtendedTabPage(new CallTabPagePrivate, type, buildPage(type))
{
    initialize();
}

CallTabPage::~CallTabPage() = default;

// The strip of call panels goes above the page's body.
void CallTabPage::initialize()
{
    Page *root = page();
    auto *layout = root ? qobject_cast<ExtendedPageLayout *>(root->layout()) : nullptr;
    QWidget *body = layout ? layout->bodyWidget() : nullptr;
    auto *outer = body && body->parentWidget() ? qobject_cast<QBoxLayout *>(body->parentWidget()->layout()) : nullptr;
    if (!outer)
        return;
    callD()->callWidget = new ExtendedCallPageWidget(root);
    outer->insertWidget(outer->indexOf(body), callD()->callWidget);
}

void CallTabPage::setData(const QVariant &data, const QVariant &extraData)
{
    ExtendedTabPage::setData(data, QVariant());
    QModelIndexList indexes;
    if (extraData.canConvert<QModelIndexList>())
        indexes = extraData.value<QModelIndexList>();
    else if (extraData.canConvert<QModelIndex>() && extraData.value<QModelIndex>().isValid())
        indexes.append(extraData.value<QModelIndex>());
    setExtraItemIndexes(indexes);
}

QVariant CallTabPage::extraData() const
{
    return QVariant::fromValue(QModelIndex(callD()->currentIndex));
}

QModelIndex CallTabPage::currentIndex() const
{
    return callD()->currentIndex;
}

void CallTabPage::pushPage(const PageData &data, bool asRoot)
{
    if (data.type == PageType::CallVideo || data.type == PageType::PendingPartyCAD)
        return;
    ExtendedTabPage::pushPage(data, asRoot);
}

// A page that opens or leaves the stacked body checks or unchecks the
// matching operation button of every panel.
void CallTabPage::synchronizeWithPage(Page *page, bool inserted)
{
    ExtendedTabPage::synchronizeWithPage(page, inserted);
    const auto action = pageOperationType(page->type());
    if (!action || (!inserted && !callD()->operationSync))
        return;
    for (CallPanel *panel : qAsConst(callD()->panels))
        panel->setOperationChecked(*action, inserted);
}

void CallTabPage::setDataManager(DataManager *manager)
{
    ExtendedTabPage::setDataManager(manager);
    for (CallPanel *panel : qAsConst(callD()->panels))
        panel->setDataManager(manager);
}

CallPanel *CallTabPage::panel(CallPanelType type) const
{
    return callD()->panels.value(type);
}

// A monitoring call takes the monitored slot; the first other call is the
// page's own call.
void CallTabPage::setExtraItemIndexes(const QModelIndexList &indexes)
{
    QModelIndex regular;
    QModelIndex monitored;
    for (const QModelIndex &index : indexes) {
        if (!index.isValid())
            continue;
        const auto type = index.sibling(index.row(), CallModel::SpecialTypeColumn).data().value<SpecialCallType>();
        if (type == SpecialCallType::Monitoring) {
            if (!monitored.isValid())
                monitored = index;
        } else if (!regular.isValid()) {
            regular = index;
        }
    }
    callD()->currentIndex = regular;
    if (regular.isValid())
        setPanel(CallPanelType::Regular, regular);
    if (monitored.isValid())
        setPanel(CallPanelType::Monitored, monitored);
}

void CallTabPage::setPanel(CallPanelType type, const QModelIndex &index)
{
    CallTabPagePrivate *d = callD();
    CallPanel *panel = d->panels.value(type);
    if (!panel) {
        panel = new CallPanel(page());
        panel->setCallActionHandler([this](CallActionType action, bool checked) { operationRequested(action, checked); });
        QObject::connect(panel, &AbstractCallPanel::closeRequested, panel, [this, type] { removePanel(type); });
        if (d->dataManager)
            panel->setDataManager(d->dataManager);
        d->panels.insert(type, panel);
        if (d->callWidget)
            d->callWidget->pushWidget(type, panel);
    }
    panel->setIndex(index);
}

void CallTabPage::removePanel(CallPanelType type)
{
    CallTabPagePrivate *d = callD();
    CallPanel *panel = d->panels.take(type);
    if (!panel)
        return;
    if (d->callWidget)
        d->callWidget->removeWidget(type, panel);
    if (type == CallPanelType::Regular) {
        d->currentIndex = QPersistentModelIndex();
        // The call's operation pages go with it.
        d->operationSync = false;
        popPage(PageType::Keypad);
        popPage(PageType::TransferCall);
        d->operationSync = true;
    }
    panel->deleteLater();
}

// An operation button opens its page in the stacked body for the followed
// call, or closes it.
void CallTabPage::operationRequested(CallActionType action, bool checked)
{
    const PageType type = operationPageType(action);
    if (type == PageType::Invalid)
        return;
    if (!checked) {
        popPage(type);
        return;
    }
    const QString callId = callD()->currentIndex.sibling(callD()->currentIndex.row(), CallModel::IdColumn).data().toString();
    pushPage(PageData(type, callId), false);
}

void registerCallTabPages()
{
    const auto kind = [](bool pinnable) {
        TabPageFactory::Kind k;
        k.create = [pinnable](int type) -> AbstractTabPage * {
            auto *page = new CallTabPage(type);
            if (pinnable)
                page->setPinnable(true);
            return page;
        };
        return k;
    };
    for (PageType type : {PageType::UnknownNumberInfo, PageType::LocalUserInfo, PageType::PersonalContactInfo,
                          PageType::SpeedDialInfo})
        TabPageFactory::registerKind(int(type), kind(true));
    for (PageType type : {PageType::CurrentUserInfo, PageType::ServiceInfo})
        TabPageFactory::registerKind(int(type), kind(false));
}
