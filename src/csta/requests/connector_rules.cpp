// Call-handling and voicemail-notification rule operations of the
// Connector. The rule's document is written while the operation runs;
// later changes to the caller's rule do not reach the PBX. An empty rule
// pointer is refused with -1 (nothing is sent).

#include "csta/connector/connector.h"

#include "csta/messages/rulerequests.h"
#include "csta/rules/ruledatainfo.h"

#include <boost/make_shared.hpp>

int Connector::AsyncAddChr(const boost::shared_ptr<RuleDataInfo> &rule, AsyncResponseCallback &callback)
{
    if (!rule)
        return -1;
    return processAsyncRequest(ChrAddRequest(rule), callback);
}

int Connector::AsyncUpdateChr(const std::wstring &ruleId, const boost::shared_ptr<RuleDataInfo> &rule,
                              AsyncResponseCallback &callback)
{
    if (!rule)
        return -1;
    return processAsyncRequest(ChrUpdateRequest(ruleId, rule), callback);
}

int Connector::AsyncDeleteChr(const std::wstring &ruleId, AsyncResponseCallback &callback)
{
    return processAsyncRequest(ChrDeleteRequest(ruleId), callback);
}

int Connector::AsyncGetChrList(AsyncResponseCallback &callback)
{
    return processAsyncRequest(ChrGetListRequest(), callback);
}

int Connector::AsyncAddVmNtf(const boost::shared_ptr<RuleDataInfo> &rule, AsyncResponseCallback &callback)
{
    if (!rule)
        return -1;
    return processAsyncRequest(VmNtfAddRequest(rule), callback);
}

int Connector::AsyncUpdateVmNtf(const std::wstring &ruleId, const boost::shared_ptr<RuleDataInfo> &rule,
                                AsyncResponseCallback &callback)
{
    if (!rule)
        return -1;
    return processAsyncRequest(VmNtfUpdateRequest(ruleId, rule), callback);
}

int Connector::AsyncDeleteVmNtf(const std::wstring &ruleId, AsyncResponseCallback &callback)
{
    return processAsyncRequest(VmNtfDeleteRequest(ruleId), callback);
}

int Connector::AsyncGetVmNtfList(AsyncResponseCallback &callback)
{
    return processAsyncRequest(VmNtfGetListRequest(), callback);
}
