#pragma once

// Chunked transfers: one chunk of Base64 bytes per request document, and the
// reading of one received chunk per answer.

#include "csta/messages/request.h"
#include "csta/messages/standardrequest.h"

#include <string>
#include <vector>

class DataRequestBase : public StandardRequest
{
public:
    std::string attributesXml() const override;
    std::string contentXml() const override;
    virtual std::string extraAttributesXml() const { return std::string(); }
    virtual std::string extraContentXml() const { return std::string(); }

    // ' chunkNumber="n" totalChunks="m"'
    std::string chunkAttributesXml() const;
    // <data>Base64</data>, nothing without bytes.
    std::string dataXml() const;

    std::vector<char> data;
    int chunkNumber = 0;
    int reserved = 0;
    int totalChunks = 0;

protected:
    DataRequestBase(const std::vector<char>& data, int chunkNumber, int totalChunks,
                    CSTAGeneralResponse* response = nullptr);
};

struct DataReceiveResponseBase : CSTAGeneralResponse
{
    std::string documentName;
    std::string fileFormat;
    int chunkNumber = 1;
    int totalChunks = 1;
    bool lastChunk = true;
    std::vector<char> data;
};

class DataReceiveRequestBase : public StandardRequest
{
public:
    // Reads one chunk; false for a text that is not XML, the CSTA error
    // answer, or an answer without root text or data.
    bool parse(const std::string& answer) override;
    virtual std::string dataField() const { return "mediaContent"; }
    virtual std::string documentNameField() const { return "documentName"; }
    virtual std::string fileFormatField() const { return "fileFormat"; }
    virtual std::string defaultFileFormat() const = 0;

    // The request for the next chunk: "nextChunk" as the first child.
    std::string NextChunktoXml() const;

    DataReceiveResponseBase* receiveResponse() const { return responseAs<DataReceiveResponseBase>(); }

protected:
    explicit DataReceiveRequestBase(DataReceiveResponseBase* response);
};

struct FileSendResponse : CSTAGeneralResponse
{
    std::string documentName;
};

// The older single-file transfer, one chunk per request.
class FileSendRequest : public Request
{
public:
    FileSendRequest();
    FileSendRequest(const std::vector<char>& data, const std::wstring& documentName, int chunkNumber, bool last);
    std::string toXml() const override;
    bool parse(const std::string& answer) override;

    std::wstring documentName;
    std::vector<char> data;
    int chunkNumber = 0;
    bool last = false;
};

// Deletes a message file or cancels a transfer: "MsgFileDelete",
// "CancelMsgFileSend" or "CancelMsgFileReceive".
class MsgFileSyncRequest : public Request
{
public:
    MsgFileSyncRequest() = default;
    MsgFileSyncRequest(const std::string& name, const std::string& fileId) : name(name), fileId(fileId) {}
    std::string toXml() const override;
    bool parse(const std::string& answer) override;

    std::string name;
    std::string fileId;
};

// One chunk of the user's picture.
class UserImageFileUploadRequest : public DataRequestBase
{
public:
    UserImageFileUploadRequest(const std::vector<char>& data = {}, int chunkNumber = 0, int totalChunks = 0)
        : DataRequestBase(data, chunkNumber, totalChunks)
    {
    }
    std::string requestName() const override { return "UserImageFileUpload"; }
};
