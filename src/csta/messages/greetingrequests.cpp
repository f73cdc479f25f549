#include "csta/messages/greetingrequests.h"

#include "csta/xml/xmldocument.h"
#include "csta/xml/xmlwriting.h"

GreetRequestBase::GreetRequestBase(std::int32_t index, const std::string& ownerId, eOwnerType ownerType)
    : StandardRequest(new CSTAGeneralResponse)
    , index(index)
    , ownerId(ownerId)
    , ownerType(ownerType)
{
}

std::string GreetRequestBase::contentXml() const
{
    std::string out;
    AddTag(out, "ownerType", ownerTypeToStr(ownerType));
    AddTag(out, "ownerId", ownerId);
    return out;
}

GreetUpdateRequest::GreetUpdateRequest(int index, const std::string& name, const std::string& ownerId,
                                       eOwnerType ownerType)
    : GreetRequestBase(index, ownerId, ownerType)
    , name(name)
{
}

std::string GreetUpdateRequest::attributesXml() const
{
    std::string out = " index=\"";
    WriteValue(out, std::to_string(index).c_str());
    out += '"';
    return out;
}

std::string GreetUpdateRequest::contentXml() const
{
    std::string out;
    AddTag(out, "name", name);
    return out + GreetRequestBase::contentXml();
}

GreetActiveRequest::GreetActiveRequest(int index, const std::string& ownerId, eOwnerType ownerType)
    : GreetRequestBase(index, ownerId, ownerType)
{
}

std::string GreetActiveRequest::contentXml() const
{
    std::string out;
    AddTag(out, "index", std::to_string(index));
    return out + GreetRequestBase::contentXml();
}

GreetTypeRequestBase::GreetTypeRequestBase(eGreetType greetType, std::int32_t index, const std::string& ownerId,
                                           eOwnerType ownerType)
    : GreetRequestBase(index, ownerId, ownerType)
    , greetType(greetType)
{
}

std::string GreetTypeRequestBase::contentXml() const
{
    std::string out;
    AddTag(out, "index", std::to_string(index));
    AddTag(out, "type", greetTypeToStr(greetType));
    return out + GreetRequestBase::contentXml();
}

GreetDataRequest::GreetDataRequest(const std::vector<char>& data, int chunkNumber, int totalChunks,
                                   const GreetInfo& greeting)
    : DataRequestBase(data, chunkNumber, totalChunks, new GreetSendResponse)
    , greeting(greeting)
{
}

MsgFileSendRequest::MsgFileSendRequest(const std::vector<char>& data, const std::string& docName,
                                       const std::vector<std::string>& recipients, const std::string& fileId,
                                       int chunkNumber, int totalChunks)
    : DataRequestBase(data, chunkNumber, totalChunks, new MsgFileSendResponse)
    , docName(docName)
    , recipients(recipients)
    , fileId(fileId)
{
}

std::string MsgFileSendRequest::extraContentXml() const
{
    std::string out;
    for (const std::string& recipient : recipients)
        AddTag(out, "recipient", recipient);
    AddTag(out, "docName", docName);
    AddTag(out, "fileId", fileId);
    return out;
}

bool MsgFileSendRequest::parse(const std::string& answer)
{
    XmlDocument doc;
    if (!openAnswer(doc, answer) || !doc.context())
        return false;
    sendResponse()->fileId = doc.value("/MsgFileSendResponse/fileId");
    return !sendResponse()->fileId.empty();
}
