#pragma once

#include <string>
#include <vector>

struct _xmlNode;

// One of the user's locations: a named entry with a time zone.
struct LocationEntry
{
    std::string id;
    std::string timezone;
    std::string name;
    bool isDefault = false;
};

// Reads one "location" element; isDefault only for the exact text "true".
LocationEntry parseLocation(_xmlNode* node);
// One "location" element per entry, with no enclosing element.
std::string serializeLocations(const std::vector<LocationEntry>& locations);
