#pragma once

// The PBX directory: the entry record and the paged address-book request.

#include "csta/messages/request.h"
#include "csta/messages/statusrequests.h"

#include <boost/function.hpp>

#include <string>

struct _xmlXPathObject;

// One directory user: presence fields first, then the directory data.
struct AbEntry : UserStatusParams
{
    std::string jid;
    std::string firstName;
    std::string lastName;
    std::string did;
    std::string businessPhone;
    std::string cellPhone;
    std::string homePhone;
    std::string email;
    std::string exchangeId;
    std::string profileId;
    std::string callRecProfileId;
    std::string image;
    bool isBuddy = false;
    int homeSystem = 0;
    std::string department;
};

// 0 pages by first name ("first"), anything else by last name ("last").
enum eAddrBookSort { AddrBookSortFirst = 0, AddrBookSortLast = 1 };

class GetAddressBookRequest : public Request
{
public:
    // The page request is built with toXml(sort, index, count).
    std::string toXml() const override { return std::string(); }
    bool parse(const std::string&) override { return true; }

    // Asks for count entries from the zero-based position index.
    std::string toXml(eAddrBookSort sort, int index, int count) const;

    using AddUser = boost::function<void(const AbEntry&)>;
    using NextPage = boost::function<void(int index, int count)>;
    using Ready = boost::function<void()>;

    // Reads one "ablist" page: hands each entry to addUser, then asks for the
    // next page or reports the directory complete. Runs on the connector's
    // worker thread. False (and neither callback) for a text that is not XML
    // or a page without "size" or "index". Paging ends with ready() when a
    // page announces no entries (chunk size 0 or less) or holds none.
    static bool parseEvent(const std::string& document, const AddUser& addUser, const NextPage& nextPage,
                           const Ready& ready);

    // The same driving a connector's AddAbUser, AbNextRequest and AbReady.
    template <typename ConnectorT>
    static bool parseEvent(ConnectorT* connector, const std::string& document)
    {
        return parseEvent(
            document, [connector](const AbEntry& e) { connector->AddAbUser(e); },
            [connector](int index, int count) { connector->AbNextRequest(index, count); },
            [connector]() { connector->AbReady(); });
    }

    // The entry with that index of a node-set result; a default entry when
    // there is no such node.
    static AbEntry parseAbEntry(_xmlXPathObject* result, int index);
};
