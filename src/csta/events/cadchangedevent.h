#pragma once

// A call attached data template ("CADTemplateEvent") or value list
// ("CADValueListEvent") was added, deleted or changed. Parsed on the
// connector's worker thread.

#include "csta/events/eventparser.h"
#include "csta/messages/callenums.h"

#include <string>

struct CadChangedParams
{
    std::string id;
    NtfChangeType type = NtfChangeNone;
};

class CadChangedEvent : public EventParser
{
public:
    // name: "CADTemplate" or "CADValueList".
    explicit CadChangedEvent(const std::string& name) : m_name(name) {}
    // False unless the document is XML and its type is one of the three.
    bool parse(const std::string& xml) override;
    const std::string& name() const { return m_name; }

    CadChangedParams params;

private:
    std::string m_name;
};
