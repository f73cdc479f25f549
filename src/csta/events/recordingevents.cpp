#include "csta/events/recordingevents.h"

#include "csta/xml/xmldocument.h"
#include "csta/xml/xmlwriting.h"

#include <libxml/tree.h>

#include <cstring>
#include <utility>

bool RecordingEvent::parse(const std::string& xml)
{
    XmlDocument doc;
    if (!openEvent(doc, xml))
        return false;
    params.monitorCrossRefID = doc.value("//monitorCrossRefID");
    params.callID = doc.value("//callID");
    params.deviceID = doc.value("//deviceID");
    const std::string recId = doc.value("//RecID");
    if (!recId.empty())
        params.recordingId = CstaNumbers::toInt(recId);
    static const std::pair<std::uint32_t, const char*> bits[] = {
        {RecIsAvailable, "//RecIsAvailable"},       {RecIsActive, "//RecIsActive"},
        {AutoRecActive, "//AutoRecActive"},         {AutoRecPauseAvailable, "//AutoRecPauseAvailable"},
        {AutoRecPaused, "//AutoRecPaused"},         {TranscriptStream, "//TranscriptStream"},
        {TranscriptStreamUse, "//TranscriptStreamUse"}, {TranscriptHistory, "//TranscriptHistory"},
        {TranscriptIM, "//TranscriptIM"},           {TranscriptIMSet, "//TranscriptIMSet"},
        {SentimentStream, "//SentimentStream"},     {SentimentHistory, "//SentimentHistory"}};
    for (const auto& bit : bits) {
        if (doc.value(bit.second) == "true")
            params.flags |= bit.first;
    }
    if ((params.flags & TranscriptStream) && !(params.flags & TranscriptIM) && doc.value("//TranscriptIM").empty())
        params.flags |= TranscriptIM;
    return true;
}

bool RecordingDownloadEvent::parse(const std::string& xml)
{
    return generalParse(xml, eventRootName("CallRecordDownload", true), PropertyMap());
}

void RecordingDownloadEvent::parseAttributes(_xmlXPathContext* const& context)
{
    const std::string root = eventRootName("CallRecordDownload", false);
    params.callRecordId = CstaNumbers::toLongLong(getAttribute(root, "callRecordId", context));
    params.success = getAttribute(root, "status", context) == "ok";
}

CstaSentimentEmotion char2SentimentEmotion(char letter)
{
    switch (letter) {
    case 'F': return SentimentNegative;
    case 'N': return SentimentSlightlyNegative;
    case 'O': return SentimentNeutral;
    case 'P': return SentimentPositive;
    default: return SentimentNone;
    }
}

CstaSentimentEmotion str2SentimentEmotion(const std::string& text)
{
    return text.empty() ? SentimentNone : char2SentimentEmotion(text[0]);
}

namespace {

void parseTranscriptID(xmlNodePtr node, CstaTranscriptID& id)
{
    if (!node)
        return;
    id.call = getNodeProp(node, "call");
    id.leg = getNodeProp(node, "leg");
    id.grp = getNodeProp(node, "grp");
    id.prti = getNodeProp(node, "prti");
    id.me = getNodeProp(node, "me") == "yes";
    id.ts = CstaNumbers::toDouble(getNodeProp(node, "ts"));
}

} // namespace

bool TranscriptEvent::parse(const std::string& xml)
{
    XmlDocument doc;
    if (!openEvent(doc, xml))
        return false;
    params.text = doc.value("//Txt");
    XmlNodeSelection headers = doc.select("//Hdr");
    if (headers.count() == 1) {
        parseTranscriptID(headers[0], params.id);
        params.dur = CstaNumbers::toDouble(getNodeProp(headers[0], "dur"));
        params.fin = getNodeProp(headers[0], "fin") == "yes";
    }
    return true;
}

bool SentimentEvent::parse(const std::string& xml)
{
    XmlDocument doc;
    if (!openEvent(doc, xml))
        return false;
    XmlNodeSelection headers = doc.select("//Hdr");
    if (headers.count() == 1)
        parseTranscriptID(headers[0], params.id);
    XmlNodeSelection segments = doc.select("//Seg");
    for (int i = 0; i < segments.count(); ++i) {
        CstaSentimentSegment segment;
        for (xmlNodePtr child = segments[i]->children; child; child = child->next) {
            if (child->type != XML_ELEMENT_NODE)
                continue;
            const char* name = reinterpret_cast<const char*>(child->name);
            if (std::strcmp(name, "end") == 0) {
                segment.end = getNodeContentInt(child);
            } else if (std::strcmp(name, "scr") == 0) {
                const std::string score = getNodeContent(child);
                if (score.empty())
                    continue;
                segment.emotion = char2SentimentEmotion(score[0]);
                segment.score = CstaNumbers::toInt(score.substr(1));
            }
        }
        params.segments.push_back(segment);
    }
    return true;
}
