#include "csta/events/groupnoticeevents.h"

#include "csta/xml/xmlcharbuffer.h"

bool ImGrUsrUpToDateEvent::parse(const std::string& xml)
{
    return generalParse(xml, "/imGroupUsersUpToDate/", {{"groupId", &params.groupId}});
}

bool ImHistGrUpToDateEvent::parse(const std::string& xml)
{
    return generalParse(xml, "/imHistoryGroupUpToDate/", {{"groupId", &params.groupId}});
}

EventParser::PropertyMap FileParamsEventBase::properties() const
{
    return {{"maxSize", const_cast<std::string*>(&maxSizeText)}};
}

void FileParamsEventBase::convertProperties()
{
    if (!maxSizeText.empty())
        params.maxSize = CstaNumbers::toInt(maxSizeText);
}
