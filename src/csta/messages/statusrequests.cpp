#include "csta/messages/statusrequests.h"

#include "csta/messages/requesttemplate.h"
#include "csta/xml/xmlwriting.h"

std::string SetStatusRequest::toXml() const
{
    return std::string(RequestTemplate::PlainDeclaration) + "<presence status=\"" + escapeSymbols(status) + "\""
           + (automatic ? " type=\"auto\"" : "") + "/>";
}

std::string SetStatusNoteRequest::toXml() const
{
    return std::string(RequestTemplate::PlainDeclaration) + "<presence><presenceNote>" + escapeSymbols(note)
           + "</presenceNote></presence>";
}

std::string LogUsageStatsRequest::toXml() const
{
    return std::string(RequestTemplate::PlainDeclaration) + "<LogUsageStats><usageStats>" + escapeSymbols(usageStats)
           + "</usageStats></LogUsageStats>";
}
