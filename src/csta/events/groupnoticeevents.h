#pragma once

// Small notices of chats and files: a chat group's member list or history is
// up to date, and the largest message-file size the PBX accepts. Parsed on the
// connector's worker thread.

#include "csta/events/standardeventparser.h"

#include <string>

struct GroupIdParam
{
    std::string groupId;
};

// Root "imGroupUsersUpToDate".
class ImGrUsrUpToDateEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    GroupIdParam params;
};

// Root "imHistoryGroupUpToDate".
class ImHistGrUpToDateEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    GroupIdParam params;
};

struct MsgFileParams
{
    int maxSize = 0;  // megabytes
};

class FileParamsEventBase : public StandardEventParser
{
public:
    PropertyMap properties() const override;
    void convertProperties() override;
    MsgFileParams params;
    std::string maxSizeText;
};

// Root "MsgFileParamsEvent".
class MsgFileParamsEvent : public FileParamsEventBase
{
public:
    std::string baseName() const override { return "MsgFileParams"; }
};

// Root "FileTransferParamsEvent".
class FileTransferParamsEvent : public FileParamsEventBase
{
public:
    std::string baseName() const override { return "FileTransferParams"; }
};
