#pragma once

#include "ui/pages/page/pagedata.h"

#include <functional>

// What the open gates need of the session; the data hub installs these at
// start. Until then every feature counts as off.
namespace PageOpenServices {
// API features of the PBX (0 fax, 6 call monitoring, 13 web chat files,
// 45 agent group call logs).
void setApiFeatureTest(std::function<bool(int feature)> test);
// Feature flags of the user profile (16 call monitoring).
void setUserProfileFeatureTest(std::function<bool(int flag)> test);
// The host data of kinds whose value types live in later features
// (ConferenceEdit: the conference's group id; EditConferenceMembers: the
// members' identifier; ScreenShare: the page data of the sharing party).
void setHostValueFunction(PageType type, std::function<QVariant(const QVariant &)> function);
} // namespace PageOpenServices

// Where a requested page is shown: in which host tab page, and whether it
// replaces what the host shows.
PageOpenDataV2 makePageOpenData(const PageData &data);
bool isOpenPageAllowed(const PageData &data);
bool isOpenPageInTabAllowed(PageType type);
