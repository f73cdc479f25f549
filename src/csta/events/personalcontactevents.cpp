#include "csta/events/personalcontactevents.h"

#include "csta/xml/xmlnodeselection.h"
#include "csta/xml/xmltools.h"
#include "csta/xml/xmlwriting.h"

#include <libxml/tree.h>

#include <cstring>
#include <utility>

namespace CSTA {

bool PersonalContactsAddUpdateEvent::parse(const std::string& xml)
{
    return generalParse(xml, eventRootName(baseName(), true), PropertyMap());
}

void PersonalContactsAddUpdateEvent::parseContent(_xmlXPathContext* const& context)
{
    XmlNodeSelection lists(XmlXPathEvalExpression("//contacts", context));
    if (lists.empty())
        return;
    if (CstaNumbers::toInt(getNodeProp(lists[0], "count")) < 1)
        return;
    XmlNodeSelection contacts(XmlXPathEvalExpression("//contacts/contact", context));
    const std::pair<const char*, std::string PersonalContact::*> texts[] = {
        {"id", &PersonalContact::id},           {"firstName", &PersonalContact::firstName},
        {"lastName", &PersonalContact::lastName}, {"company", &PersonalContact::company},
        {"workPhone", &PersonalContact::workPhone}, {"mobilePhone", &PersonalContact::mobilePhone},
        {"homePhone", &PersonalContact::homePhone}, {"did", &PersonalContact::did},
        {"faxDID", &PersonalContact::faxDID},   {"email", &PersonalContact::email}};
    for (int i = 0; i < contacts.count(); ++i) {
        PersonalContact contact;
        for (xmlNodePtr c = contacts[i]->children; c; c = c->next) {
            if (c->type != XML_ELEMENT_NODE)
                continue;
            const char* n = reinterpret_cast<const char*>(c->name);
            if (std::strcmp(n, "isBuddy") == 0) {
                contact.isBuddy = getNodeContent(c) == "true";
                continue;
            }
            for (const auto& t : texts) {
                if (std::strcmp(n, t.first) == 0) {
                    contact.*(t.second) = getNodeContent(c);
                    break;
                }
            }
        }
        params.push_back(contact);
    }
}

bool PersonalContactsDeletedEvent::parse(const std::string& xml)
{
    return generalParse(xml, eventRootName(baseName(), true), PropertyMap());
}

void PersonalContactsDeletedEvent::parseContent(_xmlXPathContext* const& context)
{
    XmlNodeSelection lists(XmlXPathEvalExpression("//ids", context));
    if (lists.empty())
        return;
    if (CstaNumbers::toInt(getNodeProp(lists[0], "count")) < 1)
        return;
    XmlNodeSelection ids(XmlXPathEvalExpression("//ids/id", context));
    for (int i = 0; i < ids.count(); ++i)
        params.push_back(getNodeContent(ids[i]));
}

} // namespace CSTA
