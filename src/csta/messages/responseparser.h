#pragma once

#include "csta/messages/cstageneralresponse.h"

#include <boost/scoped_ptr.hpp>

#include <atomic>
#include <string>

class XmlDocument;

// Owns one response structure and reads answers into it. A concrete class
// creates its structure in its constructor; the parser never exists without it.
class ResponseParser
{
public:
    virtual ~ResponseParser();
    virtual bool parse(const std::string& xml) = 0;

    CSTAGeneralResponse* getResponse() const { return response.get(); }

    // Makes sure libxml2's parser is initialised; safe for concurrent callers.
    static void init();
    static std::atomic<bool> GInitLibXML;

protected:
    explicit ResponseParser(CSTAGeneralResponse* ownedResponse);
    // A concrete request that can be copied gives the copy a response object
    // of its own through this constructor.
    ResponseParser(const ResponseParser&) = delete;
    ResponseParser& operator=(const ResponseParser&) = delete;

    // Opens an answer for value reading. False when the text is not XML or
    // when it is the CSTA error answer (root "CSTAErrorCode"): neither may be
    // taken as a successful answer with empty values.
    static bool openAnswer(XmlDocument& doc, const std::string& xml);

    template <typename T>
    T* responseAs() const { return static_cast<T*>(response.get()); }

    boost::scoped_ptr<CSTAGeneralResponse> response;
};
