#pragma once

// The user's locations: list them and choose the active one.

#include "csta/messages/locationentry.h"
#include "csta/messages/request.h"

#include <string>
#include <vector>

struct _xmlXPathObject;

struct GetLocationsResponse : CSTAGeneralResponse
{
    std::vector<LocationEntry> locations;
};

class GetLocationsRequest : public Request
{
public:
    GetLocationsRequest();
    std::string toXml() const override;
    // Reads "totalCount" entries; missing ones are default entries (never
    // more of them than a sane cap beyond the elements sent).
    bool parse(const std::string& answer) override;
    GetLocationsResponse* locationsResponse() const { return responseAs<GetLocationsResponse>(); }

    // The default entry when the result has no node with that index.
    static LocationEntry parseLocation(_xmlXPathObject* result, int index);
};

class SetLocationRequest : public Request
{
public:
    SetLocationRequest() = default;
    SetLocationRequest(const std::string& id, const std::string& name) : id(id), name(name) {}
    std::string toXml() const override;
    bool parse(const std::string& answer) override;

    std::string id;
    std::string name;
};
