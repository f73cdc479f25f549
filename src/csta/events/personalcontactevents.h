#pragma once

// Changes of the user's personal contacts on the PBX. Parsed on the
// connector's worker thread.

#include "csta/events/eventparser.h"

#include <string>
#include <vector>

namespace CSTA {

struct PersonalContact
{
    std::string id;
    std::string firstName;
    std::string lastName;
    std::string workPhone;
    std::string mobilePhone;
    std::string homePhone;
    std::string did;
    std::string faxDID;
    std::string email;
    std::string company;
    bool isBuddy = false;
};

class PersonalContactsAddUpdateEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    void parseContent(_xmlXPathContext* const& context) override;
    virtual std::string baseName() const = 0;
    std::vector<PersonalContact> params;
};

// Root "PersonalContactsAddEvent".
class PersonalContactsAddedEvent : public PersonalContactsAddUpdateEvent
{
public:
    std::string baseName() const override { return "PersonalContactsAdd"; }
};

// Root "PersonalContactsChangeEvent".
class PersonalContactsChangedEvent : public PersonalContactsAddUpdateEvent
{
public:
    std::string baseName() const override { return "PersonalContactsChange"; }
};

// Root "PersonalContactsDeleteEvent".
class PersonalContactsDeletedEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    void parseContent(_xmlXPathContext* const& context) override;
    std::string baseName() const { return "PersonalContactsDelete"; }
    std::vector<std::string> params;
};

} // namespace CSTA
