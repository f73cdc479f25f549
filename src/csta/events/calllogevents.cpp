#include "csta/events/calllogevents.h"

#include "csta/xml/xmldocument.h"

#include <libxml/tree.h>

#include <cstring>
#include <utility>

namespace {

bool named(const xmlNode* node, const char* name)
{
    return std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

// The recording fields shared by a record and a recording update; false when
// the child is none of them.
template <typename T>
bool readRecordingField(xmlNodePtr c, T& r)
{
    if (named(c, "gcid")) r.gcid = getNodeContent(c);
    else if (named(c, "legTo")) r.legTo = getNodeContentLongLong(c);
    else if (named(c, "legFrom")) r.legFrom = getNodeContentLongLong(c);
    else if (named(c, "crid")) r.crid = getNodeContentLongLong(c);
    else if (named(c, "crNodeId")) r.crNodeId = getNodeContentInt(c);
    else if (named(c, "crVoiceRecording")) { if (getNodeContent(c) == "true") r.recordingFlags |= LogVoiceRecording; }
    else if (named(c, "crAutoTranscript")) { if (getNodeContent(c) == "true") r.recordingFlags |= LogAutoTranscript; }
    else if (named(c, "sentiment")) r.sentiment = str2SentimentEmotion(getNodeContent(c));
    else return false;
    return true;
}

} // namespace

LogRecord CallLogEvent::parseRecord(_xmlNode* callinfo)
{
    LogRecord r;
    r.missed = getNodeProp(callinfo, "missed") == "true";
    r.direction = str2CstaCallDirection(getNodeProp(callinfo, "direction"));
    const std::pair<const char*, std::string LogRecord::*> texts[] = {
        {"record_id", &LogRecord::recordId},
        {"cadTemplateID", &LogRecord::cadTemplateID},
        {"connectTimestamp", &LogRecord::connectTimestamp},
        {"disconnectTimestamp", &LogRecord::disconnectTimestamp},
        {"callingPartyNo", &LogRecord::callingPartyNo},
        {"originalCalledPartyNo", &LogRecord::originalCalledPartyNo},
        {"partyId", &LogRecord::partyId},
        {"firstName", &LogRecord::firstName},
        {"lastName", &LogRecord::lastName},
        {"callerName", &LogRecord::callerName},
        {"extension", &LogRecord::extension},
        {"serviceName", &LogRecord::serviceName},
        {"serviceExtension", &LogRecord::serviceExtension},
        {"remoteServiceName", &LogRecord::remoteServiceName},
        {"remoteServiceExtension", &LogRecord::remoteServiceExtension}};
    const std::pair<const char*, int LogRecord::*> numbers[] = {{"monitorType", &LogRecord::monitorType},
                                                                 {"callType", &LogRecord::callType},
                                                                 {"legType", &LogRecord::legType},
                                                                 {"selfLegType", &LogRecord::selfLegType}};
    for (xmlNodePtr c = callinfo->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE || readRecordingField(c, r))
            continue;
        if (named(c, "gmId")) {
            r.gmId = getNodeContent(c);
            continue;
        }
        if (named(c, "gmType")) {
            // Only for a record whose message id came first.
            if (!r.gmId.empty())
                r.gmType = strToMediaType(getNodeContent(c));
            continue;
        }
        if (named(c, "callLogType")) {
            r.callLogType = str2CallLogType(getNodeContent(c));
            continue;
        }
        bool done = false;
        for (const auto& t : texts) {
            if (named(c, t.first)) {
                r.*(t.second) = getNodeContent(c);
                done = true;
                break;
            }
        }
        if (done)
            continue;
        for (const auto& n : numbers) {
            if (named(c, n.first)) {
                r.*(n.second) = getNodeContentInt(c);
                break;
            }
        }
    }
    if (r.callLogType == CallLogConfCall) {
        xmlNodePtr conf = nullptr;
        int count = 0;
        for (xmlNodePtr c = callinfo->children; c; c = c->next) {
            if (c->type == XML_ELEMENT_NODE && named(c, "conf")) {
                conf = c;
                ++count;
            }
        }
        if (count == 1)
            r.conference = parseConf(conf);
    }
    return r;
}

bool CallLogEvent::parse(const std::string& xml)
{
    XmlDocument doc;
    if (!openEvent(doc, xml))
        return false;
    XmlNodeSelection records = doc.select("/callloginfo/callinfo");
    for (int i = 0; i < records.count(); ++i)
        params.push_back(parseRecord(records[i]));
    return true;
}

bool CallLogRecordingUpdatedEvent::parse(const std::string& xml)
{
    XmlDocument doc;
    if (!openEvent(doc, xml))
        return false;
    XmlNodeSelection roots = doc.select("/calllogcrupdate");
    if (roots.count() != 1)
        return false;
    for (xmlNodePtr c = roots[0]->children; c; c = c->next) {
        if (c->type == XML_ELEMENT_NODE)
            readRecordingField(c, params);
    }
    return true;
}

bool CallLogMailFaxUpdatedEvent::parse(const std::string& xml)
{
    XmlDocument doc;
    if (!openEvent(doc, xml))
        return false;
    XmlNodeSelection roots = doc.select("/callloggmupdate");
    if (roots.count() != 1)
        return false;
    for (xmlNodePtr c = roots[0]->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE)
            continue;
        if (named(c, "gcid")) params.gcid = getNodeContent(c);
        else if (named(c, "legTo")) params.legTo = getNodeContentLongLong(c);
        else if (named(c, "gmId")) params.gmId = getNodeContent(c);
        else if (named(c, "gmType")) params.gmType = strToMediaType(getNodeContent(c));
    }
    return true;
}
