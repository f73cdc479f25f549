#include "csta/messages/datarequests.h"

#include "csta/messages/requesttemplate.h"
#include "csta/xml/textconversion.h"
#include "csta/xml/xmldocument.h"
#include "csta/xml/xmlwriting.h"

#include <cstdlib>

DataRequestBase::DataRequestBase(const std::vector<char>& data, int chunkNumber, int totalChunks,
                                 CSTAGeneralResponse* response)
    : StandardRequest(response ? response : new CSTAGeneralResponse)
    , data(data)
    , chunkNumber(chunkNumber)
    , totalChunks(totalChunks)
{
}

std::string DataRequestBase::chunkAttributesXml() const
{
    std::string out = " chunkNumber=\"";
    WriteValue(out, std::to_string(chunkNumber).c_str());
    out += "\" totalChunks=\"";
    WriteValue(out, std::to_string(totalChunks).c_str());
    out += '"';
    return out;
}

std::string DataRequestBase::attributesXml() const
{
    return chunkAttributesXml() + extraAttributesXml();
}

std::string DataRequestBase::dataXml() const
{
    std::string out;
    if (!data.empty())
        AddTagEscapedStr(out, "data", to_base64(data.data(), int(data.size())));
    return out;
}

std::string DataRequestBase::contentXml() const
{
    return extraContentXml() + dataXml();
}

DataReceiveRequestBase::DataReceiveRequestBase(DataReceiveResponseBase* response)
    : StandardRequest(response ? response : new DataReceiveResponseBase)
{
}

std::string DataReceiveRequestBase::NextChunktoXml() const
{
    return requestXml(requestName(), "<nextChunk/>" + contentXml(), attributesXml(), true);
}

bool DataReceiveRequestBase::parse(const std::string& answer)
{
    XmlDocument doc;
    if (!openAnswer(doc, answer))
        return false;
    DataReceiveResponseBase* r = receiveResponse();
    const std::string base = responseBaseName();
    const std::string root = responseRootName(base);
    const std::string dataText = doc.value(responseFieldName(base, dataField()));
    // The data is part of the root's text: only without data is the root's
    // whole text needed to tell whether it has any.
    const bool rootHasText = !dataText.empty() || !doc.value(root).empty();
    if (rootHasText) {
        const std::string number = doc.attribute(root, "chunkNumber");
        if (!number.empty())
            r->chunkNumber = CstaNumbers::toInt(number);
        const std::string total = doc.attribute(root, "totalChunks");
        r->totalChunks = total.empty() ? 0 : CstaNumbers::toInt(total);
        r->lastChunk = total.empty() ? true : r->totalChunks == r->chunkNumber;
    }
    if (!dataText.empty())
        decodeBase64(dataText.data(), dataText.size(), &r->data);
    const std::string name = doc.value(responseFieldName(base, documentNameField()));
    if (!name.empty()) {
        const std::size_t slash = name.rfind('/');
        r->documentName = slash == std::string::npos ? name : name.substr(slash + 1);
    }
    r->fileFormat = doc.value(responseFieldName(base, fileFormatField()));
    if (r->fileFormat.empty())
        r->fileFormat = defaultFileFormat();
    return rootHasText && !dataText.empty();
}

FileSendRequest::FileSendRequest()
    : Request(new FileSendResponse)
{
}

FileSendRequest::FileSendRequest(const std::vector<char>& data, const std::wstring& documentName, int chunkNumber,
                                 bool last)
    : Request(new FileSendResponse)
    , documentName(documentName)
    , data(data)
    , chunkNumber(chunkNumber)
    , last(last)
{
}

std::string FileSendRequest::toXml() const
{
    return std::string(RequestTemplate::PlainDeclaration) + "<FileSend chunkNumber=\"" + std::to_string(chunkNumber)
           + "\" last=\"" + (last ? "Y" : "N") + "\"><documentName>" + escapeSymbols(documentName)
           + "</documentName><data>" + to_base64(data.data(), int(data.size())) + "</data></FileSend>";
}

bool FileSendRequest::parse(const std::string& answer)
{
    return checkResponseExist(answer, "/FileSendResponse");
}

std::string MsgFileSyncRequest::toXml() const
{
    const std::string root = escapeSymbols(name);
    return std::string(RequestTemplate::PlainDeclaration) + "<" + root + "><fileId>" + escapeSymbols(fileId)
           + "</fileId></" + root + ">";
}

bool MsgFileSyncRequest::parse(const std::string& answer)
{
    return checkResponseExist(answer, "/" + name + "Response");
}
