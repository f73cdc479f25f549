#pragma once

#include "csta/messages/request.h"

// Base of the newer requests: the document is assembled from a request name,
// an attribute text and a content text; the answer is checked by name.
class StandardRequest : public Request
{
public:
    ~StandardRequest() override;
    // True exactly when the answer is well-formed XML whose root element is
    // responseBaseName() + "Response".
    bool parse(const std::string& xml) override;
    // requestXml(requestName(), contentXml(), attributesXml(), true).
    std::string toXml() const override;
    virtual std::string requestName() const = 0;
    virtual std::string responseBaseName() const;
    virtual std::string attributesXml() const;
    virtual std::string contentXml() const;

protected:
    explicit StandardRequest(CSTAGeneralResponse* ownedResponse = nullptr)
        : Request(ownedResponse)
    {
    }
};
