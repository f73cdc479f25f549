#include "ui/pages/page/pagefactory.h"

#include "ui/pages/page/page.h"
#include "ui/pages/page/pagecache.h"

#include <QHash>
#include <QPointer>
#include <QSet>

namespace {

struct PageClassEntry
{
    PageType type;
    const char *className;
};

// The page class built for each kind. Both ServiceInfo and ConferenceInfo
// build the service information page, whose own kind is ServiceInfo.
const PageClassEntry pageClassTable[] = {
    {PageType::UnknownNumber, "CompactUnknownNumberPage"},
    {PageType::UnknownNumberInfo, "UnknownNumberInfoPage"},
    {PageType::UnknownNumberChat, "CompactUnknownNumberChatPage"},
    {PageType::UnknownNumberCallLog, "UnknownNumberCallLogPage"},
    {PageType::UnknownNumberCallLogDetails, "UnknownNumberCallLogDetailsPage"},
    {PageType::Recent, "RecentPage"},
    {PageType::Buddy, "BuddyPage"},
    {PageType::Contact, "ContactPage"},
    {PageType::AddContact, "CreateContactPage"},
    {PageType::EditContact, "EditContactPage"},
    {PageType::FilterContact, "FilterContactPage"},
    {PageType::RemoveContact, "RemoveContactPage"},
    {PageType::UserChat, "CompactUserChatPage"},
    {PageType::UserChatFile, "UserFileLinkPage"},
    {PageType::UserChatMediaPreview, "UserChatMediaPreviewPage"},
    {PageType::UserInfo, "UserInfoPage"},
    {PageType::LocalUserInfo, "LocalUserInfoPage"},
    {PageType::UserCallLog, "UserCallLogPage"},
    {PageType::UserCallLogDetails, "UserCallLogDetailsPage"},
    {PageType::UserCallHistoryDetails, "UserCallHistoryDetailsPage"},
    {PageType::UserMonitoredCall, "MonitoredCallPage"},
    {PageType::WebUserChat, "CompactWebUserChatPage"},
    {PageType::WebUserChatFile, "WebUserFileLinkPage"},
    {PageType::WebUserChatMediaPreview, "WebUserChatMediaPreviewPage"},
    {PageType::WebUserChatCallLogDetails, "WebCallLogDetailsPage"},
    {PageType::WebUserChatCallHistoryDetails, "WebCallHistoryDetailsPage"},
    {PageType::CurrentUserInfo, "CurrentUserInfoViewPage"},
    {PageType::CurrentUserInfoEdit, "CurrentUserImageEditPage"},
    {PageType::PersonalContactChat, "CompactPersonalContactChatPage"},
    {PageType::PersonalContactInfo, "PersonalContactInfoPage"},
    {PageType::PersonalContactAdd, "PersonalContactAddPage"},
    {PageType::PersonalContactEdit, "PersonalContactEditPage"},
    {PageType::PersonalContactCallLog, "PersonalContactCallLogPage"},
    {PageType::ChatGroup, "GroupPage"},
    {PageType::CreateChatGroup, "CreateGroupPage"},
    {PageType::JoinChatGroup, "JoinGroupPage"},
    {PageType::ChangeChatGroupOwner, "ChangeGroupOwnerPage"},
    {PageType::GroupChat, "CompactGroupChatPage"},
    {PageType::GroupChatFile, "GroupFileLinkPage"},
    {PageType::GroupChatMediaPreview, "GroupChatMediaPreviewPage"},
    {PageType::GroupChatInvite, "GroupChatInvitePage"},
    {PageType::GroupChatInfo, "GroupChatInfoPage"},
    {PageType::GroupChatTranscription, "GroupChatTranscriptionHistoryPage"},
    {PageType::GroupChatDetails, "GroupChatCallLogDetailsPage"},
    {PageType::GroupChatCallHistoryDetails, "GroupCallHistoryDetailsPage"},
    {PageType::ChatGroupConferenceVideo, "ConferenceGroupChatVideoPage"},
    {PageType::GroupChatConfParticipant, "ConferenceGroupChatParticipantPage"},
    {PageType::AddGroupChatConfParticipant, "AddConferenceGroupChatParticipantPage"},
    {PageType::GroupChatMember, "GroupChatMemberPage"},
    {PageType::AddChatGroupMember, "AddGroupMemberPage"},
    {PageType::AgentRole, "AgentRolePage"},
    {PageType::AgentRoleCall, "CompactAgentRoleCallPage"},
    {PageType::AgentRoleChat, "AgentChatPage"},
    {PageType::AddAgentChatParticipant, "AddAgentChatParticipantPage"},
    {PageType::TransferAgentChat, "TransferAgentChatPage"},
    {PageType::AgentRoleReply, "AgentChatReplyPage"},
    {PageType::ActiveAgentSession, "ActiveAgentSessionPage"},
    {PageType::AgentChatHistory, "AgentChatHistoryPage"},
    {PageType::AgentChatFile, "AgentFileLinkPage"},
    {PageType::AgentChatMediaPreview, "AgentChatMediaPreviewPage"},
    {PageType::AgentGroupCallLog, "AgentGroupCallLogPage"},
    {PageType::AgentGroupCallLogDetails, "AgentGroupCallLogDetailsPage"},
    {PageType::AgentGroupCallLogEditCAD, "AgentGroupCallLogEditCADPage"},
    {PageType::AgentGroupsCallLog, "AgentGroupsCallLogPage"},
    {PageType::AgentGroupsCallLogDetails, "AgentGroupsCallLogDetailsPage"},
    {PageType::AgentGroupsCallHistoryDetails, "AgentCallHistoryDetailsPage"},
    {PageType::KivChat, "KivChatPage"},
    {PageType::ServiceInfo, "CompactServiceInfoPage"},
    {PageType::QueueMonitor, "QueueMonitorPage"},
    {PageType::Fax, "FaxPage"},
    {PageType::SendFax, "SendFaxPage"},
    {PageType::PreviewFax, "PreviewFaxPage"},
    {PageType::FaxReceipt, "FaxReceiptPage"},
    {PageType::VoiceMail, "VoiceMailPage"},
    {PageType::ForwardVoiceMail, "ForwardVoiceMailPage"},
    {PageType::ReplyVoiceMail, "ReplyVoiceMailPage"},
    {PageType::Conference, "ConferencePage"},
    {PageType::ConferenceInfo, "CompactServiceInfoPage"},
    {PageType::ConferenceDetails, "ConferenceDetailsPage"},
    {PageType::ConferenceGroupChat, "CompactConferenceGroupChatPage"},
    {PageType::ConferenceGroupChatInfo, "ConferenceGroupChatInfoPage"},
    {PageType::ConferenceGroupChatInvite, "ConferenceGroupChatInvitePage"},
    {PageType::ConferenceGroupChatMember, "ConferenceGroupChatMemberPage"},
    {PageType::ConferenceGroupChatDetails, "ConferenceGroupChatDetailsPage"},
    {PageType::ScheduleEditConference, "ScheduleConferencePage"},
    {PageType::ConferenceEdit, "ConferenceEditPage"},
    {PageType::ConferenceParticipants, "ConferenceParticipantPage"},
    {PageType::AddConferenceParticipants, "AddConferenceParticipantPage"},
    {PageType::AddConferenceMembers, "ConferenceGroupMemberPage"},
    {PageType::EditConferenceMembers, "EditConferenceGroupMemberPage"},
    {PageType::Dial, "DialPage"},
    {PageType::ParkedCall, "ParkedCallPage"},
    {PageType::Keypad, "KeypadPage"},
    {PageType::AddCall, "AddCallPage"},
    {PageType::TransferCall, "TransferCallPage"},
    {PageType::CallLog, "FullCallLogPage"},
    {PageType::CallLogEditCAD, "CallLogEditCADPage"},
    {PageType::CallVideo, "CallVideoPage"},
    {PageType::CreateCAD, "CreateCADPage"},
    {PageType::PendingCAD, "PendingCADPage"},
    {PageType::PendingPartyCAD, "PendingPartyCADPage"},
    {PageType::ScreenShare, "ScreenSharePage"},
    {PageType::SpeedDial, "SpeedDialPage"},
    {PageType::SpeedDialChat, "CompactSpeedDialChatPage"},
    {PageType::SpeedDialInfo, "SpeedDialInfoPage"},
    {PageType::SpeedDialCallLog, "SpeedDialCallLogPage"},
    {PageType::Transcription, "TranscriptionPage"},
};

QHash<QString, PageFactory::Creator> &creators()
{
    static QHash<QString, PageFactory::Creator> table;
    return table;
}

Page *createByClass(const QString &className, PageType type)
{
    const PageFactory::Creator creator = creators().value(className);
    if (!creator) {
        qWarning("PageFactory::createPage: the page class %s of %s is not available", qPrintable(className),
                 qPrintable(StringConverter<PageType>::toString(type)));
        return nullptr;
    }
    return creator();
}

} // namespace

QString PageFactory::pageClassName(PageType type)
{
    for (const PageClassEntry &entry : pageClassTable) {
        if (entry.type == type)
            return QString::fromLatin1(entry.className);
    }
    return QString();
}

void PageFactory::registerPageClass(const QString &className, Creator creator)
{
    if (creator)
        creators().insert(className, std::move(creator));
    else
        creators().remove(className);
}

Page *PageFactory::createRegisteredPage(const QString &className, PageType type)
{
    return createByClass(className, type);
}

bool PageFactory::isPageClassRegistered(const QString &className)
{
    return creators().contains(className);
}

Page *PageFactory::createPage(PageType type) const
{
    const QString className = pageClassName(type);
    if (className.isEmpty())
        return nullptr;
    return createByClass(className, type);
}

Page *PageFactoryV2::createPage(PageType type) const
{
    switch (type) {
    case PageType::UserChat:
    case PageType::WebUserChat:
    case PageType::GroupChat:
    case PageType::ConferenceGroupChat: {
        // The chat proxy page takes the page the base builds as its source.
        Page *source = PageFactory::createPage(type);
        if (!source)
            return nullptr;
        const PageFactory::Creator proxy = creators().value(QStringLiteral("ChatProxyPage"));
        if (!proxy) {
            qWarning("PageFactoryV2::createPage: the page class ChatProxyPage is not available");
            delete source;
            return nullptr;
        }
        Page *page = proxy();
        if (page)
            page->setProperty("sourcePage", QVariant::fromValue<QObject *>(source));
        else
            delete source;
        return page;
    }
    case PageType::UserCallLog:
        return createByClass(QStringLiteral("UserCallLogPageV2"), type);
    default:
        return PageFactory::createPage(type);
    }
}

// PageProvider

class PageProviderPrivate
{
public:
    struct Entry
    {
        QString key;
        Page *page; // Not owned.
    };

    // Finds the pool entry of a page by the kind it was requested for, which
    // may differ from the page's own kind (ConferenceInfo builds a
    // ServiceInfo page).
    bool takePage(Page *page);
    Page *lookup(const PageData &data);

    unsigned long typeLimit = 3;
    QSet<Page *> blocked;
    QHash<int, QList<Entry>> pages;
    QHash<Page *, PageType> requestedTypes;
    DataManager *dataManager = nullptr;       // Not owned.
    QPointer<PageCacheObject> cache;          // Not owned.
    std::unique_ptr<PageProviderFactory> factory;
    std::unique_ptr<PageProviderFilter> filter;
    PageProvider *q = nullptr;
};

bool PageProviderPrivate::takePage(Page *page)
{
    const PageType type = requestedTypes.value(page, page->type());
    auto it = pages.find(int(type));
    if (it == pages.end())
        return false;
    for (int i = 0; i < it->size(); ++i) {
        if (it->at(i).page != page)
            continue;
        it->removeAt(i);
        if (it->isEmpty())
            pages.erase(it);
        requestedTypes.remove(page);
        return true;
    }
    return false;
}

Page *PageProviderPrivate::lookup(const PageData &data)
{
    if (data.type == PageType::Invalid)
        return nullptr;
    const QString key = data.cacheKey();
    QList<Entry> &list = pages[int(data.type)];
    for (const Entry &entry : qAsConst(list)) {
        if (entry.key == key)
            return entry.page;
    }
    const int n = list.size();
    if (typeLimit > 0 && static_cast<unsigned long>(n) >= typeLimit && n > 0) {
        if (n == 1) {
            list.first().key = key;
            return list.first().page;
        }
        Entry oldest = list.takeFirst();
        oldest.key = key;
        list.append(oldest);
        return oldest.page;
    }
    Page *page = cache ? cache->take(data.type) : nullptr;
    if (!page) {
        page = factory ? factory->createPage(data) : q->createPage(data);
        if (page)
            page->setDataManager(dataManager);
    }
    if (page) {
        list.append(Entry{key, page});
        requestedTypes.insert(page, data.type);
    }
    if (list.isEmpty())
        pages.remove(int(data.type));
    return page;
}

PageProvider::PageProvider(QObject *parent)
    : PageProvider(new PageProviderPrivate, parent)
{
}

PageProvider::PageProvider(unsigned long typeLimit, QObject *parent)
    : PageProvider(new PageProviderPrivate, parent)
{
    d->typeLimit = typeLimit;
}

PageProvider::PageProvider(PageProviderPrivate *dd, QObject *parent)
    : QObject(parent)
    , d(dd)
{
    d->q = this;
}

PageProvider::~PageProvider() = default;

unsigned long PageProvider::typeLimit() const { return d->typeLimit; }
void PageProvider::setTypeLimit(unsigned long limit) { d->typeLimit = limit; }
PageProviderFactory *PageProvider::factory() const { return d->factory.get(); }
void PageProvider::setFactory(PageProviderFactory *factory) { d->factory.reset(factory); }
PageProviderFilter *PageProvider::filter() const { return d->filter.get(); }
void PageProvider::setFilter(PageProviderFilter *filter) { d->filter.reset(filter); }
PageCacheObject *PageProvider::cacheObject() const { return d->cache; }
void PageProvider::setCacheObject(PageCacheObject *cache) { d->cache = cache; }
DataManager *PageProvider::dataManager() const { return d->dataManager; }
void PageProvider::setDataManager(DataManager *manager) { d->dataManager = manager; }

Page *PageProvider::getPage(const PageData &data) const
{
    const bool accepted = d->filter ? d->filter->acceptPage(data) : acceptPage(data);
    if (!accepted)
        return nullptr;
    Page *page = d->lookup(data);
    if (page)
        page->setData(data.data);
    return page;
}

void PageProvider::blockPage(Page *page)
{
    if (page && d->takePage(page))
        d->blocked.insert(page);
}

void PageProvider::freePage(Page *page)
{
    if (!page)
        return;
    if (!d->takePage(page) && !d->blocked.remove(page))
        return;
    if (d->cache) {
        d->cache->reserve(page);
        return;
    }
    page->hide();
    page->reset();
    page->deleteLater();
}

bool PageProvider::acceptPage(const PageData &) const
{
    return true;
}

Page *PageProvider::createPage(const PageData &)
{
    return nullptr;
}
