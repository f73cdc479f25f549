#include "csta/events/faxevents.h"

#include "csta/xml/xmltools.h"

#include <cstring>
#include <utility>

eFaxStatus strToFaxStatus(const std::string& text)
{
    static const std::pair<const char*, eFaxStatus> table[] = {
        {"FAX_STATUS_UNDEFINED", FaxStatusUndefined},     {"FAX_STATUS_UNKNOWN", FaxStatusUndefined},
        {"FAX_STATUS_SUCCESS", FaxStatusSuccess},         {"FAX_STATUS_INCOMPLETE", FaxStatusIncomplete},
        {"FAX_STATUS_FAILED", FaxStatusFailed},           {"FAX_STATUS_ABORTED", FaxStatusAborted},
        {"FAX_NOTF_IN_PROGRESS", FaxNotifInProgress},     {"FAX_NOTF_PAGE_RECEIVING", FaxNotifPageReceiving},
        {"FAX_NOTF_PAGE_RECEIVED", FaxNotifPageReceived}, {"FAX_NOTF_PAGE_SENDING", FaxNotifPageSending},
        {"FAX_NOTF_PAGE_SENT", FaxNotifPageSent},         {"FAX_NOTF_FILE_OP_FAILED", FaxNotifFileOpFailed},
        {"FAX_NOTF_IN_RETRY_QUEUE", FaxNotifInRetryQueue}};
    for (const auto& row : table) {
        if (text == row.first)
            return row.second;
    }
    return FaxStatusUndefined;
}

namespace {

const std::pair<const char*, eFaxCause> kFaxCauses[] = {
    {"UNKNOWN", FaxCauseUnknown},
    {"OK", FaxCauseOk},
    {"INVALID_ID", FaxCauseInvalidId},
    {"NO_INT_RESOURCES", FaxCauseNoIntResources},
    {"INVALID_PARAM", FaxCauseInvalidParam},
    {"WRONG_STATE", FaxCauseWrongState},
    {"NORMAL_DISC", FaxCauseNormalDisc},
    {"TIMEOUT_EXPIRED", FaxCauseTimeoutExpired},
    {"EMERGENCY_DISC", FaxCauseEmergencyDisc},
    {"LICENSE_LIMIT_REACHED", FaxCauseLicenseLimitReached},
    {"MAX_PAGE_LIMIT_REACHED", FaxCauseMaxPageLimitReached},
    {"USER_REJECTED", FaxCauseUserRejected},
    {"USER_UNREACHABLE", FaxCauseUserUnreachable},
    {"DEVICE_BUSY", FaxCauseDeviceBusy},
    {"DEVICE_RINGING_TIMEOUT", FaxCauseDeviceRingingTimeout},
    {"DEVICE_UNREACHABLE", FaxCauseDeviceUnreachable},
    {"DEVICE_UNAVAILABLE", FaxCauseDeviceUnavailable},
    {"DEVICE_REJECTED", FaxCauseDeviceRejected},
    {"UNSUPPORTED_MEDIA", FaxCauseUnsupportedMedia},
    {"CANCELLED", FaxCauseCancelled},
    {"ABNORMAL_DISCONNECT", FaxCauseAbnormalDisconnect},
    {"PAGE_RX_IN_PROGRESS", FaxCausePageRxInProgress},
    {"PAGE_RX_DONE", FaxCausePageRxDone},
    {"PAGE_TX_IN_PROGRESS", FaxCausePageTxInProgress},
    {"PAGE_TX_DONE", FaxCausePageTxDone},
    {"CANNOT_OPEN_TIFF", FaxCauseCannotOpenTiff},
    {"UNSUPPORTED_COMPRESSION", FaxCauseUnsupportedCompression},
    {"NO_ROUTE_TO_DESTINATION", FaxCauseNoRouteToDestination},
    {"NO_SPACE_IN_SEND_QUEUE", FaxCauseNoSpaceInSendQueue},
    {"SENT_FAX_SPACE_FULL", FaxCauseSentFaxSpaceFull},
    {"FAX_SENDING_INCOMPLETE", FaxCauseFaxSendingIncomplete},
    {"SYSTEM_LOADED_TRY_AGAIN", FaxCauseSystemLoadedTryAgain}};

const char* const kFaxCausePrefix = "FAX_CAUSE_";

}  // namespace

eFaxCause strToFaxCause(const std::string& text)
{
    const std::string prefix = kFaxCausePrefix;
    if (text.compare(0, prefix.size(), prefix) != 0)
        return FaxCauseUnknown;
    const std::string name = text.substr(prefix.size());
    for (const auto& row : kFaxCauses) {
        if (name == row.first)
            return row.second;
    }
    return FaxCauseUnknown;
}

std::string faxCauseToStr(eFaxCause value)
{
    for (const auto& row : kFaxCauses) {
        if (value == row.second)
            return std::string(kFaxCausePrefix) + row.first;
    }
    return "FAX_CAUSE_UNDEFINED";
}

std::string faxStatusToStr(eFaxStatus value)
{
    static const char* const texts[] = {"FAX_STATUS_UNKNOWN",      "FAX_STATUS_SUCCESS",     "FAX_STATUS_INCOMPLETE",
                                        "FAX_STATUS_FAILED",       "FAX_STATUS_ABORTED",     "FAX_NOTF_IN_PROGRESS",
                                        "FAX_NOTF_PAGE_RECEIVING", "FAX_NOTF_PAGE_RECEIVED", "FAX_NOTF_PAGE_SENDING",
                                        "FAX_NOTF_PAGE_SENT",      "FAX_NOTF_FILE_OP_FAILED", "FAX_NOTF_IN_RETRY_QUEUE"};
    const int index = static_cast<int>(value);
    return index >= 0 && index <= 11 ? texts[index] : "FAX_STATUS_UNDEFINED";
}

bool FaxUpToDateEvent::parse(const std::string& xml)
{
    return generalParse(xml, "/FaxUpToDateEvent/", PropertyMap());
}

void FaxUpToDateEvent::parseAttributes(_xmlXPathContext* const& context)
{
    params.box = str2MailBox(getAttribute("/FaxBoxUpToDate", "box", context));
}

namespace {

using GeneralParse = bool (EventParser::*)(const std::string&, const std::string&, const EventParser::PropertyMap&);

// The status reports: the link and session ids, the status and the cause,
// read together with the event's own fields.
template <typename P>
bool parseStatusEvent(EventParser& parser, const std::string& xml, const char* prefix, P& params,
                      GeneralParse general, EventParser::PropertyMap fields = {})
{
    std::string status, cause;
    fields.insert({{"monitorCrossRefID", &params.monitorCrossRefID},
                   {"faxSessionID", &params.faxSessionID},
                   {"status", &status},
                   {"cause", &cause}});
    const bool ok = (parser.*general)(xml, prefix, fields);
    params.status = strToFaxStatus(status);
    params.cause = strToFaxCause(cause);
    return ok;
}

// The scheduled and the completed transmission: a status report that also
// names the document and its addressee, the start time and the page count.
template <typename P>
bool parseTransmissionEvent(EventParser& parser, const std::string& xml, const char* prefix, P& params,
                            GeneralParse general, EventParser::PropertyMap fields)
{
    std::string startTime, pages;
    fields.insert({{"docName", &params.docName},
                   {"toNumber", &params.toNumber},
                   {"toName", &params.toName},
                   {"startTime", &startTime},
                   {"numberOfPages", &pages}});
    const bool ok = parseStatusEvent(parser, xml, prefix, params, general, std::move(fields));
    if (!startTime.empty())
        params.startTime = CstaNumbers::toInt(startTime);
    if (!pages.empty())
        params.numberOfPages = CstaNumbers::toInt(pages);
    return ok;
}

} // namespace

bool FaxQueuedEvent::parse(const std::string& xml)
{
    return parseStatusEvent(*this, xml, "/FaxQueuedEvent/", params, &EventParser::generalParse,
                            {{"eventMsgID", &params.eventMsgID}, {"queuePosition", &params.queuePosition}});
}

bool FaxSentDeleteEvent::parse(const std::string& xml)
{
    return parseStatusEvent(*this, xml, "/FaxSentDeleteEvent/", params, &EventParser::generalParse);
}

bool FaxTransmissionStartedEvent::parse(const std::string& xml)
{
    return parseStatusEvent(*this, xml, "/FaxTransmissionStartedEvent/", params, &EventParser::generalParse);
}

bool FaxTransmissionProgressEvent::parse(const std::string& xml)
{
    std::string pages;
    const bool ok = generalParse(xml, "/FaxTransmissionProgressEvent/",
                                 {{"monitorCrossRefID", &params.monitorCrossRefID},
                                  {"faxSessionID", &params.faxSessionID},
                                  {"transmittedPages", &pages}});
    if (!pages.empty())
        params.transmittedPages = CstaNumbers::toInt(pages);
    return ok;
}

bool FaxTransmissionScheduledEvent::parse(const std::string& xml)
{
    std::string when2Send, current;
    const bool ok = parseTransmissionEvent(*this, xml, "/FaxTransmissionScheduledEvent/", params,
                                           &EventParser::generalParse,
                                           {{"when2Send", &when2Send}, {"currentPage", &current}});
    if (!when2Send.empty())
        params.when2Send = CstaNumbers::toInt(when2Send);
    if (!current.empty())
        params.currentPage = CstaNumbers::toInt(current);
    return ok;
}

bool FaxTransmissionCompletedEvent::parse(const std::string& xml)
{
    std::string cancelTime, trash;
    const bool ok = parseTransmissionEvent(*this, xml, "/FaxTransmissionCompletedEvent/", params,
                                           &EventParser::generalParse,
                                           {{"cancelTime", &cancelTime}, {"trash", &trash}});
    if (params.status == FaxStatusAborted && params.cause == FaxCauseCancelled && !cancelTime.empty())
        params.cancelTime = CstaNumbers::toLongLong(cancelTime);
    params.trash = trash == "true";
    return ok;
}

bool FaxTransmitFailedEvent::parse(const std::string& xml)
{
    std::string errorCode, cause;
    const bool ok = generalParse(xml, "/FaxTransmitFailedEvent/",
                                 {{"monitorCrossRefID", &params.monitorCrossRefID},
                                  {"eventMsgID", &params.eventMsgID},
                                  {"faxSessionID", &params.faxSessionID},
                                  {"errorDescription", &params.errorDescription},
                                  {"errorCode", &errorCode},
                                  {"cause", &cause}});
    params.errorCode = strToFaxStatus(errorCode);
    params.cause = strToFaxCause(cause);
    return ok;
}
