#pragma once

#include "core/orderedmapbase.h"

#include <QByteArray>
#include <QVariant>

// One HTTP header: name and value bytes. Names compare byte-wise.
class WebRequestHeader
{
public:
    enum KnownType : qint32 {
        ContentDisposition = 0,
        ContentType = 1,
        ContentLength = 2,
        Location = 3,
        LastModified = 4,
        IfModifiedSince = 5,
        ETag = 6,
        IfMatch = 7,
        IfNoneMatch = 8,
        Cookie = 9,
        SetCookie = 10,
        UserAgent = 11,
        Server = 12,
        WwwSession = 13, // the PBX web token
        WwwCommand = 14,
        WwwData = 15,
    };

    WebRequestHeader() = default;
    WebRequestHeader(const QByteArray &name, const QByteArray &value)
        : name_(name)
        , value(value)
    {
    }

    QByteArray name() const { return name_; }

    // "<name>: <value>", without line end.
    QByteArray toByteArray() const;

    // The header name of a known type; null for any other value.
    static QByteArray knownName(KnownType type);
    // The header value for a typed value: dates for the date headers (the
    // caller passes UTC), cookies for the cookie headers, a URL for Location;
    // otherwise the value's byte-array conversion.
    static QByteArray knownValue(KnownType type, const QVariant &value);

    QByteArray name_;
    QByteArray value;

    friend bool operator==(const WebRequestHeader &a, const WebRequestHeader &b)
    {
        return a.name_ == b.name_ && a.value == b.value;
    }
    friend bool operator!=(const WebRequestHeader &a, const WebRequestHeader &b) { return !(a == b); }
};

// The header set of a request: unique by name; inserting replaces the
// header of the same name.
using WebRequestHeaders =
    ordered_map_base<WebRequestHeader, const_mem_fun_key<WebRequestHeader, QByteArray, &WebRequestHeader::name>>;

// Same names with equal headers; order does not matter.
bool equalHeaders(const WebRequestHeaders &a, const WebRequestHeaders &b);

// The header lines joined with `separator` (nothing for an empty set).
QByteArray toByteArray(const WebRequestHeaders &headers, const QByteArray &separator);
// The same joined with "\r\n", no line end after the last.
QByteArray toByteArray(const WebRequestHeaders &headers);
