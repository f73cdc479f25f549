#include "ui/pages/pageservices.h"

#include "app/base/api/apiinfo.h"
#include "app/base/api/apiinfohandler.h"
#include "data/presence/currentuserhandler.h"
#include "ui/pages/page/pageopen.h"
#include "ui/pages/page/partypages.h"

void installPageServices()
{
    PageOpenServices::setApiFeatureTest([](int feature) {
        // A number the PBX never announced is simply not in its feature set.
        return feature >= 0 && ApiFeatureTest::isEnabled(ApiFeature(feature));
    });
    PartyPageServices::setCurrentUserId([] { return CurrentUserHandler::self()->user().id; });
}

void uninstallPageServices()
{
    PageOpenServices::setApiFeatureTest({});
    PartyPageServices::setCurrentUserId({});
}
