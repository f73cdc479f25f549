#include "csta/events/failoverevents.h"

#include "csta/xml/xmltools.h"
#include "csta/xml/xmlwriting.h"

bool PairedNodeEvent::parse(const std::string& xml)
{
    return generalParse(xml, eventRootName("PairedNodeChanged", true), PropertyMap());
}

void PairedNodeEvent::parseContent(_xmlXPathContext* const& context)
{
    params.fqdn = getValueBuffer("//fqdn", context).str();
    params.delay = getValueBuffer("//delay", context).toInt();
}

bool FailoverCmdEvent::parse(const std::string& xml)
{
    return generalParse(xml, "/command/", PropertyMap());
}

void FailoverCmdEvent::parseAttributes(_xmlXPathContext* const& context)
{
    params.type = str2FailoverCmdType(getAttribute("/command", "type", context));
    params.rule = str2FailoverCmdRule(getAttribute("/command", "rule", context));
    params.id = CstaNumbers::toInt(getAttribute("/command", "id", context));
}

bool ClientUpdateEvent::parse(const std::string& xml)
{
    return generalParse(xml, eventRootName("UpdateInfo", true), PropertyMap());
}

void ClientUpdateEvent::parseContent(_xmlXPathContext* const& context)
{
    params.version = getValue("//version", context);
    params.versionControl = str2ClientVersionControl(getValue("//versionControlMode", context));
    params.url = getValue("//url", context);
    params.urlValidUntil = CstaNumbers::toLongLong(getValue("//urlValidUntil", context));
    params.description = getValue("//description", context);
    const std::string modeText = getValue("//mode", context);
    for (ClientUpdateMode mode : {ClientUpdateForce, ClientUpdateOptional}) {
        for (ClientUpdateMoment moment : {ClientUpdateAtStart, ClientUpdateDuringWork}) {
            const std::string key = clientUpdateMode2Str(mode) + clientUpdateMoment2Str(moment);
            if (modeText.find(key) != std::string::npos)
                params.modes[moment] = mode;
        }
    }
}
