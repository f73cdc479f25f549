#include "ui/pages/page/pagebuilder.h"

#include "ui/pages/extended/extendedpagefactory.h"
#include "ui/pages/page/page.h"
#include "ui/pages/page/pagefactory.h"
#include "ui/pages/page/pageheader.h"

#include <QBoxLayout>
#include <cmath>

namespace {

using namespace PageTypes;

bool isDetailsPage(PageType type)
{
    switch (type) {
    case UnknownNumberCallLogDetails: case UserCallLogDetails: case UserCallHistoryDetails:
    case WebUserChatCallLogDetails: case WebUserChatCallHistoryDetails: case GroupChatDetails:
    case GroupChatCallHistoryDetails: case AgentGroupCallLogDetails: case AgentGroupsCallLogDetails:
    case AgentGroupsCallHistoryDetails: case ConferenceDetails: case ConferenceGroupChatDetails:
        return true;
    default:
        return false;
    }
}

int roundAway(double value)
{
    return int(std::round(value));
}

} // namespace

PageBuilder::PageBuilder()
    : factory(new PageFactory)
{
}

PageBuilder::PageBuilder(PageFactory *factory)
    : factory(factory)
{
}

PageBuilder::~PageBuilder() = default;

PageBuilder &PageBuilder::setHeaderHeight(int height) { headerHeight = height; return *this; }
PageBuilder &PageBuilder::setHeaderMargins(const QMargins &margins) { headerMargins = margins; return *this; }
PageBuilder &PageBuilder::setHeaderButtonSize(const QSize &size) { headerButtonSize = size; return *this; }
PageBuilder &PageBuilder::setContentSpacing(int spacing) { contentSpacing = spacing; return *this; }
PageBuilder &PageBuilder::setContentMargins(const QMargins &margins) { contentMargins = margins; return *this; }
PageBuilder &PageBuilder::setContentMinimumWidth(int width) { contentMinimumWidth = width; return *this; }

PageBuilder &PageBuilder::setHeaderButtonEnabled(CommonActionType type, bool enabled)
{
    if (enabled && !enabledHeaderButtons.contains(type))
        enabledHeaderButtons.append(type);
    else if (!enabled)
        enabledHeaderButtons.removeOne(type);
    return *this;
}

Page *PageBuilder::build(PageType type, QWidget *parent) const
{
    if (!factory)
        return nullptr;
    Page *page = factory->createPage(type);
    if (!page)
        return nullptr;
    page->setParent(parent);
    configure(page);
    return page;
}

void PageBuilder::configure(Page *page) const
{
    configureHeader(page);
    configureContentWidget(page);
}

void PageBuilder::configureHeader(Page *page) const
{
    PageHeader *header = page->header();
    if (!header)
        return;
    if (!isDetailsPage(page->type())) {
        header->headerLayout()->setContentsMargins(headerMargins);
        if (headerHeight > 0)
            header->setLowerBound(Qt::PreferredSize, QSize(0, headerHeight));
        if (headerButtonSize.width() > 0 && headerButtonSize.height() > 0)
            header->setControlButtonSize(headerButtonSize);
    }
    for (CommonActionType type : enabledHeaderButtons)
        header->setControlButtonEnabled(type, true);
}

void PageBuilder::configureContentWidget(Page *page) const
{
    QWidget *content = page->contentWidget();
    if (!content)
        return;
    if (contentMinimumWidth > 0)
        content->setMinimumWidth(contentMinimumWidth);
    int spacing = contentSpacing;
    QMargins margins = contentMargins;
    bool apply = false;
    const int type = int(page->type());
    switch (page->type()) {
    case UnknownNumberChat: case UserChat: case WebUserChat: case PersonalContactChat: case GroupChat:
    case AgentRoleChat: case KivChat: case ConferenceGroupChat: case SpeedDialChat:
        content->setMinimumWidth(333);
        return;
    case AgentGroupCallLog: case AgentGroupsCallLog: case CallLog:
        content->setMinimumWidth(0);
        return;
    case RemoveContact: case PersonalContactAdd: case PersonalContactEdit: case CreateChatGroup:
    case JoinChatGroup: case ChangeChatGroupOwner: case AddGroupChatConfParticipant: case AddChatGroupMember:
    case ForwardVoiceMail: case ReplyVoiceMail: case ScheduleEditConference: case ConferenceEdit:
    case ConferenceParticipants: case AddConferenceParticipants: case AddConferenceMembers:
    case EditConferenceMembers: case AddCall: case TransferCall:
        margins.setLeft(0);
        margins.setRight(0);
        apply = true;
        break;
    case UserChatFile: case WebUserChatFile: case GroupChatFile: case GroupChatConfParticipant: case AgentChatFile:
        spacing = roundAway(spacing * 0.3);
        margins = QMargins(0, margins.top(), 0, 0);
        apply = true;
        break;
    case CurrentUserInfo: case CurrentUserInfoEdit:
        margins.setLeft(roundAway(margins.left() * 0.4));
        margins.setRight(roundAway(margins.right() * 0.4));
        apply = true;
        break;
    case AddContact: case EditContact: case SendFax: case PreviewFax: case FaxReceipt:
    case ConferenceParticipantVideo: case Keypad:
        apply = true;
        break;
    default:
        apply = type < 6 || type > LastPageType;
        break;
    }
    if (!apply)
        return;
    if (QLayout *layout = content->layout()) {
        layout->setContentsMargins(margins);
        layout->setSpacing(spacing);
    }
}

CommonPageBuilder::CommonPageBuilder()
    : CommonPageBuilder(new PageFactory)
{
}

CommonPageBuilder::CommonPageBuilder(PageFactory *f)
    : PageBuilder(f)
{
    contentSpacing = 14;
    contentMargins = QMargins(16, 12, 16, 12);
    headerHeight = 40;
    headerMargins = QMargins(16, 10, 16, 10);
}

ExtendedPageBuilder::ExtendedPageBuilder()
    : ExtendedPageBuilder(new ExtendedPageFactory)
{
}

ExtendedPageBuilder::ExtendedPageBuilder(PageFactory *f)
    : PageBuilder(f)
{
    contentMinimumWidth = 333;
    contentSpacing = 14;
    contentMargins = QMargins(20, 20, 20, 20);
    headerHeight = 60;
    headerMargins = QMargins(20, 8, 20, 8);
}

void ExtendedPageBuilder::configure(Page *page) const
{
    if (QLayout *layout = page->QWidget::layout())
        layout->setContentsMargins(0, 0, 0, 0);
    PageBuilder::configure(page);
}
