#pragma once

// Changes in the user's voicemail and fax boxes. Each event owns a parameter
// object of its own kind behind a MailboxParams pointer; the dispatch
// delivers it as the kind its callback takes. Parsed on the connector's
// worker thread.

#include "csta/events/eventparser.h"
#include "csta/messages/receivemessages.h"

#include <cstdint>
#include <memory>
#include <string>

// "Fax" 1, "VoiceMail" 2, "Recording" 4; any other text 0.
MediaType strToMediaType(const std::string& text);
// The capability words of the login request: "Fax", "Voicemail", "CallRec";
// empty for any other value.
std::string mediaTypeToCapabilityStr(MediaType value);
// "group" 1; any other text 0 (user).
eOwnerType strToOwnerType(const std::string& text);

struct MailboxParams
{
    virtual ~MailboxParams() = default;
    std::string monitorCrossRefID;
    std::string ownerId;
    eOwnerType ownerType = OwnerUser;
};

struct MailParams : MailboxParams
{
    MediaType mediaType = MediaUndefined;
    std::string mailId;
    std::string gmId;
};

struct MailboxLimitsParams : MailParams
{
    int limitMsgCount = 0;
    int limitMsgLen = 0;
    int limitMailBoxSize = 0;
    int limitGreetingLen = 0;
    int faxLimit = 0;
    int maxPagesPerFax = 0;
    int maxPagesTotal = 0;
};

struct MailTranscriptionParams : MailParams
{
    std::string transcription;
};

struct MailFaxUpdateParams : MailParams
{
    bool read = false;
    bool seen = false;
    bool trash = false;
    bool emergency = false;
    std::string note;
    std::string noteMadeBy;
    std::int64_t noteTS = 0;
};

struct MailFaxIncomingReadyParams : MailFaxUpdateParams
{
    std::string from;
    std::string fromName;
    std::string callerName;
    std::int64_t received = 0;
    std::string fileFormat;
};

struct MailIncomingReadyParams : MailFaxIncomingReadyParams
{
    bool private_ = false;  // "private" on the wire
    bool urgent = false;
    int duration = 0;
    bool transcription = false;
    std::string transcriptionDetails;
};

struct FaxIncomingReadyParams : MailFaxIncomingReadyParams
{
    int numberOfPages = 0;
};

class XmlDocument;

class MailboxEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    void parseAttributes(_xmlXPathContext* const& context) override;
    void parseContent(_xmlXPathContext* const& context) override;
    virtual std::string baseName() const = 0;

    MailboxParams* mailboxParams() const { return m_params.get(); }

protected:
    explicit MailboxEvent(MailboxParams* params) : m_params(params) {}
    std::string rootPath() const { return "/" + baseName() + "Event"; }
    template <typename T>
    T* as() const { return dynamic_cast<T*>(m_params.get()); }

    std::unique_ptr<MailboxParams> m_params;
};

class MailEvent : public MailboxEvent
{
public:
    void parseContent(_xmlXPathContext* const& context) override;

protected:
    using MailboxEvent::MailboxEvent;
};

class MailFaxUpdateEvent : public MailEvent
{
public:
    void parseContent(_xmlXPathContext* const& context) override;

protected:
    using MailEvent::MailEvent;
};

class MailFaxIncomingReadyEvent : public MailFaxUpdateEvent
{
public:
    void parseAttributes(_xmlXPathContext* const& context) override;
    void parseContent(_xmlXPathContext* const& context) override;

protected:
    using MailFaxUpdateEvent::MailFaxUpdateEvent;
};

class MailboxUpToDateEvent : public MailboxEvent
{
public:
    MailboxUpToDateEvent() : MailboxEvent(new MailboxParams) {}
    std::string baseName() const override { return "MailboxUpToDate"; }
};

class FaxIncomingDeleteEvent : public MailboxEvent
{
public:
    FaxIncomingDeleteEvent() : MailboxEvent(new MailParams) {}
    void parseContent(_xmlXPathContext* const& context) override;
    std::string baseName() const override { return "FaxIncomingDelete"; }
};

class MailDeleteEvent : public MailEvent
{
public:
    MailDeleteEvent() : MailEvent(new MailParams) {}
    std::string baseName() const override { return "MailIncomingDelete"; }
};

class MailTranscriptionReadyEvent : public MailEvent
{
public:
    MailTranscriptionReadyEvent() : MailEvent(new MailTranscriptionParams) {}
    void parseContent(_xmlXPathContext* const& context) override;
    std::string baseName() const override { return "MailTranscriptionReady"; }
};

// Root "MailboxLimitEvent".
class MailboxLimitsEvent : public MailEvent
{
public:
    MailboxLimitsEvent() : MailEvent(new MailboxLimitsParams) {}
    void parseContent(_xmlXPathContext* const& context) override;
    std::string baseName() const override { return "MailboxLimit"; }
};

class MailUpdateEvent : public MailFaxUpdateEvent
{
public:
    MailUpdateEvent() : MailFaxUpdateEvent(new MailFaxUpdateParams) {}
    std::string baseName() const override { return "MailIncomingUpdate"; }
};

class FaxIncomingUpdateEvent : public MailFaxUpdateEvent
{
public:
    FaxIncomingUpdateEvent() : MailFaxUpdateEvent(new MailFaxUpdateParams) {}
    void parseContent(_xmlXPathContext* const& context) override;
    std::string baseName() const override { return "FaxIncomingUpdate"; }
};

class MailIncomingReadyEvent : public MailFaxIncomingReadyEvent
{
public:
    MailIncomingReadyEvent() : MailFaxIncomingReadyEvent(new MailIncomingReadyParams) {}
    void parseAttributes(_xmlXPathContext* const& context) override;
    void parseContent(_xmlXPathContext* const& context) override;
    std::string baseName() const override { return "MailIncomingReady"; }
};

class FaxIncomingReadyEvent : public MailFaxIncomingReadyEvent
{
public:
    FaxIncomingReadyEvent() : MailFaxIncomingReadyEvent(new FaxIncomingReadyParams) {}
    void parseContent(_xmlXPathContext* const& context) override;
    std::string baseName() const override { return "FaxIncomingReady"; }
};
