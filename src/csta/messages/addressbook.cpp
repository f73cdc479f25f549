#include "csta/messages/addressbook.h"

#include "csta/messages/messagelimits.h"
#include "csta/messages/protocolvalues.h"
#include "csta/messages/requesttemplate.h"
#include "csta/xml/xmldocument.h"

#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <algorithm>
#include <cstring>
#include <utility>

std::string GetAddressBookRequest::toXml(eAddrBookSort sort, int index, int count) const
{
    return std::string(RequestTemplate::LowerDeclaration) + "<iq type=\"get\" id=\"addressbook\" index=\""
           + std::to_string(index) + "\" chunkSize=\"" + std::to_string(count) + "\" sortmode=\""
           + (sort == AddrBookSortFirst ? "first" : "last") + "\"></iq>";
}

AbEntry GetAddressBookRequest::parseAbEntry(_xmlXPathObject* result, int index)
{
    AbEntry entry;
    if (!result || !result->nodesetval || index < 0 || index >= result->nodesetval->nodeNr)
        return entry;
    xmlNodePtr node = result->nodesetval->nodeTab[index];
    entry.status = getNodeProp(node, "presence");
    entry.presenceNote = getNodeProp(node, "presenceNote");
    entry.agentStatus = getNodeProp(node, "agentPresence");
    entry.kivStatus = str2KivStatus(getNodeProp(node, "kivStatus"));
    entry.clients = str2Clients(getNodeProp(node, "clients"));
    entry.jid = getNodeProp(node, "jid");
    const std::pair<const char*, std::string AbEntry::*> texts[] = {
        {"firstName", &AbEntry::firstName},     {"lastName", &AbEntry::lastName},
        {"did", &AbEntry::did},                 {"businessPhone", &AbEntry::businessPhone},
        {"cellPhone", &AbEntry::cellPhone},     {"homePhone", &AbEntry::homePhone},
        {"email", &AbEntry::email},             {"exchangeId", &AbEntry::exchangeId},
        {"profileId", &AbEntry::profileId},     {"callRecProfileId", &AbEntry::callRecProfileId},
        {"image", &AbEntry::image},             {"department", &AbEntry::department}};
    for (xmlNodePtr child = node->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        const char* name = reinterpret_cast<const char*>(child->name);
        if (std::strcmp(name, "isBuddy") == 0) {
            entry.isBuddy = getNodeContent(child) == "true";
            continue;
        }
        if (std::strcmp(name, "homeSystem") == 0) {
            entry.homeSystem = getNodeContentInt(child);
            continue;
        }
        for (const auto& field : texts) {
            if (std::strcmp(name, field.first) == 0) {
                entry.*(field.second) = getNodeContent(child);
                break;
            }
        }
    }
    return entry;
}

bool GetAddressBookRequest::parseEvent(const std::string& document, const AddUser& addUser,
                                       const NextPage& nextPage, const Ready& ready)
{
    XmlDocument doc;
    if (!doc.load(document))
        return false;
    const std::string sizeText = doc.attribute("/ablist", "size");
    const std::string indexText = doc.attribute("/ablist", "index");
    const std::string chunkText = doc.attribute("/ablist", "chunkSize");
    if (sizeText.empty() || indexText.empty())
        return false;
    XmlXPathObjectPtr entries = XmlXPathEvalExpression("/ablist/abentry", doc.context());
    const int present = entries && entries->nodesetval ? entries->nodesetval->nodeNr : 0;
    const long long total = CstaNumbers::toInt(sizeText);
    const long long first = CstaNumbers::toInt(indexText);
    long long n = chunkText.empty() ? std::min<long long>(total - first, 50) : CstaNumbers::toInt(chunkText);
    // A page announcing more entries than it holds is padded with empty
    // entries, but never without bound.
    n = std::min<long long>(n, present + kMaxPaddedRecords);
    for (int i = 0; i < n; ++i) {
        if (addUser)
            addUser(parseAbEntry(entries.get(), i));
    }
    const long long next = first + n;
    // A page that announces no entries or holds none ends the paging, so that
    // a faulty directory can neither divide by zero nor page forever.
    if (n >= 1 && present > 0 && next < total) {
        long long count = n;
        if (total / n >= 11)
            count = total / 10;
        count = std::min<long long>(count, 100);
        if (nextPage)
            nextPage(int(next), int(count));
    } else if (ready) {
        ready();
    }
    return true;
}
