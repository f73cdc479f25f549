#pragma once

#include "models/party/partyid.h"
#include "ui/pages/page/pagedata.h"

#include <functional>

// Which associated page of a party is wanted.
enum class PageCategory {
    Default = 0,
    Direct = 1,
    Info = 2,
    Extra = 3,
};

// What the associations need to know of the session. The data hub installs
// these when it starts: whether the user profile allows chat by SMS, and
// the current user's id. Until then SMS chat counts as off and no party is
// the current user.
namespace PartyPageServices {
void setSmsChatEnabled(std::function<bool()> function);
void setCurrentUserId(std::function<QString()> function);
// The current user's id; empty until the service is installed.
QString currentUserId();
} // namespace PartyPageServices

// Whether chat is possible with a party type (for agents, as agentAllowed says).
bool isChatAvailable(PartyType type, bool agentAllowed);

PageType associatedDirectPageTypeFrom(PartyType type);
PageType associatedInfoPageTypeFrom(PartyType type);
PageType associatedExtraPageTypeFrom(PartyType type);
PageType associatedMediaPreivewPageTypeFrom(PartyType type);
PageType associatedCallLogPageTypeFrom(PartyType type);
PageType associatedCallHistoryDetailsPageTypeFrom(PartyType type);
PartyType associatedDirectPageTypeToPartyType(PageType type);

PageType associatedPageTypeFrom(PartyType type, PageCategory category);
PageType associatedPageTypeFrom(const PartyId &party, PageCategory category);
PageData associatedPageData(const PartyId &party, PageCategory category);
QVariant associatedPageData(PageType type, const PartyId &party);

bool isMediaPreviewPageType(PageType type);
PageData associatedDirectPageDataFromMediaPreview(const PageData &data);
bool isCallPageData(const PageData &data);
