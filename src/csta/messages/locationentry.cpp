#include "csta/messages/locationentry.h"

#include "csta/xml/xmltools.h"
#include "csta/xml/xmlwriting.h"

#include <libxml/tree.h>

#include <cstring>

LocationEntry parseLocation(_xmlNode* node)
{
    LocationEntry entry;
    if (!node)
        return entry;
    for (xmlNodePtr child = node->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE || !child->name)
            continue;
        const char* name = reinterpret_cast<const char*>(child->name);
        if (std::strcmp(name, "id") == 0)
            entry.id = getNodeContent(child);
        else if (std::strcmp(name, "timezone") == 0)
            entry.timezone = getNodeContent(child);
        else if (std::strcmp(name, "name") == 0)
            entry.name = getNodeContent(child);
        else if (std::strcmp(name, "isDefault") == 0)
            entry.isDefault = getNodeContent(child) == "true";
    }
    return entry;
}

std::string serializeLocations(const std::vector<LocationEntry>& locations)
{
    std::string out;
    for (const LocationEntry& entry : locations) {
        out += "<location>";
        AddTag(out, "id", entry.id);
        AddTag(out, "timezone", entry.timezone);
        AddTag(out, "name", entry.name);
        out += entry.isDefault ? "<isDefault>true</isDefault>" : "<isDefault>false</isDefault>";
        out += "</location>";
    }
    return out;
}
