#include "csta/events/ruleevents.h"

#include "csta/rules/chrreader.h"
#include "csta/rules/vmntfreader.h"
#include "csta/xml/xmldocument.h"

#include <boost/pointer_cast.hpp>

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

bool ChrChangedEvent::parse(const std::string& xml)
{
    XmlDocument doc;
    if (!openEvent(doc, xml) || !doc.context())
        return false;
    const XmlNodeSelection selection = doc.select("/ChrChanged/chrInfo");
    if (selection.empty())
        return false;
    const auto rule = boost::dynamic_pointer_cast<Chr>(createChr(selection.at(0)));
    if (!rule || rule->number == -10)
        return false;
    params.rule = rule;
    return true;
}

bool VmNtfChangedEvent::parse(const std::string& xml)
{
    XmlDocument doc;
    if (!openEvent(doc, xml))
        return false;
    const XmlNodeSelection selection = doc.select(m_path);
    if (!selection.empty())
        params.rule = createNtfRule(selection.at(0));
    return true;
}
