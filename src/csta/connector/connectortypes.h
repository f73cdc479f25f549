#pragma once

// Records that pass through the request engines of a Connector and their
// callbacks.

#include <boost/function.hpp>

#include <string>

struct CSTAGeneralResponse;

// Error codes of the protocol library, recorded by the flat interface and
// handed to the connect callback.
enum CSTAErrors {
    CSTA_NO_ERROR = 0,
    CSTA_NOT_INITIALIZED = 1,
    CSTA_SERVER_ERROR = 2,
    CSTA_INVALID_CERTIFICATE = 3,
    CSTA_TIME_OUT = 4,
    CSTA_INVALID_PACKET = 5,
    CSTA_UNKNOWN_ERROR = 255,
};

// "No Error", "Not Initialized", ... ; "Unknown Error" for any other value.
const char *cstaErrorText(int error);

// Argument of every asynchronous result callback.
struct _AsyncResponseParams
{
    // 0: a response came (its error flag tells an error answer); 5: the
    // response could not be read. The connect callback gets 0 or 2.
    int result = 0;
    // The request's response structure, or null. Owned by the request and
    // valid only during the callback.
    CSTAGeneralResponse *response = nullptr;
};

typedef boost::function<void(_AsyncResponseParams &)> AsyncResponseCallback;

// The record of one pending asynchronous request (also used, empty, for events).
struct AsyncPacketInfo
{
    AsyncResponseCallback callback;
    long startTime = 0; // seconds since the epoch, when it was registered
    std::wstring name;  // what the request concerns, where an operation sets it
    // Reads the response document and calls `callback`.
    boost::function<void(AsyncPacketInfo &, const std::string &)> handler;
};

// Argument of the network-error callback: the failure text of the link.
struct _NetworkErrParams
{
    std::string text;
};

// One entry of the write queue.
struct _PackageData
{
    std::string packet; // the whole frame
    bool ready = true;  // false only for frames held back by windowed sending
};

// How the server's certificate is checked on a TLS link. Besides these, the
// chain must verify, the certificate must match the host name (or IP address)
// that was dialled, and TLS 1.2 is the oldest version accepted.
struct CstaTlsSettings
{
    // The organisation entry ("O=") that the issuer of the server's
    // certificate must carry, compared exactly.
    std::string expectedIssuerOrganization = "Corvale";
    // Trust the system's root certificates.
    bool useSystemRoots = true;
    // A PEM file with root certificates a deployment adds (its PBX presents a
    // certificate issued by a root of its own); empty for none.
    std::string extraRootCertificatesFile;
};
