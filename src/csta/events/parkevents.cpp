#include "csta/events/parkevents.h"

ParkInfo::ParkInfo(const std::string& document, const std::string& prefix)
    : prefix(prefix)
{
    readable = parse(document);
}

bool ParkInfo::parse(const std::string& xml)
{
    return generalParse(xml, prefix,
                        {{"channelId", &params.channelId},
                         {"parkId", &params.parkId},
                         {"callerId", &params.callerId},
                         {"parkedBy", &params.parkedBy},
                         {"startTime", &params.startTime},
                         {"operatorId", &params.operatorId}});
}

bool ParkAddedEvent::parse(const std::string& xml)
{
    info = ParkInfo(xml, "/ParkAddedEvent/");
    params = info.params;
    return info.readable;
}

bool ParkUpdatedEvent::parse(const std::string& xml)
{
    info = ParkInfo(xml, "/ParkUpdatedEvent/");
    params = info.params;
    return info.readable;
}

bool ParkDeletedEvent::parse(const std::string& xml)
{
    return generalParse(xml, "/ParkDeletedEvent/", {{"channelId", &params.channelId}});
}
