// Flat functions of the address book, call log, history, buddies and the
// chunked file send.

#include "csta/api/cstaapi.h"

#include "csta/api/flatcall.h"

using CstaFlat::finish;
using CstaFlat::held;

namespace {
constexpr CstaResultFamily Answered = CstaResultFamily::Answered;
constexpr CstaResultFamily Done = CstaResultFamily::Done;
} // namespace

int CSTA_GetAddressBook(Connector *c, eAddrBookSort sort, int pageSize, const AddressBookCallback &callback)
{
    return finish(c, CstaResultFamily::Unconditional, c->GetAddressBook(sort, pageSize, callback));
}

int CSTA_GetCallLog(Connector *c, long timestamp, CSTAGeneralResponse *response)
{
    return finish(c, Answered, c->GetCallLog(timestamp, response), response);
}

int CSTA_GetImHistory(Connector *c, long timestamp, const std::wstring &peerId, ImMsgRecipType peerType,
                      CSTAGeneralResponse *response)
{
    return finish(c, Answered, c->GetImHistory(timestamp, peerId, peerType, response), response);
}

int CSTA_GetImHistoryByChunks(Connector *c, long timestamp, unsigned int first, unsigned int count,
                              const std::wstring &peerId, ImMsgRecipType peerType, CSTAGeneralResponse *response)
{
    return finish(c, Answered, c->GetImHistoryByChunks(timestamp, first, count, peerId, peerType, response),
                  response);
}

int CSTA_FileSend(Connector *c, const std::wstring &path, const std::wstring &name, CSTAGeneralResponse *response)
{
    return finish(c, Answered, c->FileSend(path, name, response), response);
}

int CSTA_SetBuddy(Connector *c, const std::string &buddyId, bool add)
{
    return finish(c, Done, c->SetBuddy(buddyId, add));
}

int CSTA_RequestBuddies(Connector *c)
{
    return finish(c, Done, c->RequestBuddies());
}

int CSTA_GetAddressBook(eAddrBookSort sort, int pageSize, const AddressBookCallback &callback)
{
    return held([&](Connector *c) { return CSTA_GetAddressBook(c, sort, pageSize, callback); });
}

int CSTA_GetCallLog(long timestamp, CSTAGeneralResponse *response)
{
    return held([&](Connector *c) { return CSTA_GetCallLog(c, timestamp, response); });
}

int CSTA_FileSend(const std::wstring &path, const std::wstring &name, CSTAGeneralResponse *response)
{
    return held([&](Connector *c) { return CSTA_FileSend(c, path, name, response); });
}
