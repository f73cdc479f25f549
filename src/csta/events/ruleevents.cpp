#include "csta/events/ruleevents.h"

bool ChrStatusChangedEvent::parse(const std::string& xml)
{
    std::string present;
    std::string active;
    const bool ok = generalParse(xml, "/ChrStatusChanged/", {{"ChPresent", &present}, {"ChActive", &active}});
    params.chPresent = present == "true";
    params.chActive = active == "true";
    return ok;
}

bool ChrDeletedEvent::parse(const std::string& xml)
{
    return generalParse(xml, "/ChrDeleted/", {{"ruleId", &params.ruleId}});
}

bool VmNtfDeletedEvent::parse(const std::string& xml)
{
    return generalParse(xml, "/VmNtfDeleted/", {{"ruleId", &params.ruleId}});
}
