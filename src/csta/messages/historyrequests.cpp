#include "csta/messages/historyrequests.h"

#include "csta/messages/requesttemplate.h"
#include "csta/xml/xmltools.h"
#include "csta/xml/xmlwriting.h"

std::string GetCallLogRequest::toXml() const
{
    return std::string(RequestTemplate::PlainDeclaration) + "<iq type=\"get\" id=\"calllog\" timestamp=\""
           + std::to_string(timestamp) + "\"></iq>";
}

std::string GetImHistoryRequest::toXml() const
{
    return std::string(RequestTemplate::PlainDeclaration) + "<getImHistory timestamp=\"" + std::to_string(timestamp)
           + "\"><recipId>" + escapeSymbols(recipId) + "</recipId><recipType>" + msgType2Str(recipType)
           + "</recipType></getImHistory>";
}

bool GetImHistoryRequest::parse(const std::string& answer)
{
    return checkResponseExist(answer, "/getImHistoryResponse");
}

std::string GetImHistoryChunksRequest::toXml() const
{
    return std::string(RequestTemplate::PlainDeclaration) + "<getImHistoryChunks timestamp=\""
           + std::to_string(timestamp) + "\"><recipId>" + escapeSymbols(recipId) + "</recipId><recipType>"
           + msgType2Str(recipType) + "</recipType><fromIndex>" + std::to_string(fromIndex) + "</fromIndex><chunkSize>"
           + std::to_string(chunkSize) + "</chunkSize></getImHistoryChunks>";
}

bool GetImHistoryChunksRequest::parse(const std::string& answer)
{
    return checkResponseExist(answer, "/getImHistoryChunksResponse");
}
