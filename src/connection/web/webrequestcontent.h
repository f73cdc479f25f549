#pragma once

#include "connection/web/webrequesttypes.h"

#include <QByteArray>
#include <QString>

class QIODevice;

// The body of a POST: bytes, or a device read instead of them.
struct WebRequestContent
{
    WebRequestContentType type = WebRequestContentType::FormUrlEncoded;
    QByteArray bytes;
    // Not owned: whoever sets it keeps it alive until the request finished.
    QIODevice *device = nullptr;

    // Byte-equal bytes (null equals empty), the same type and device.
    friend bool operator==(const WebRequestContent &a, const WebRequestContent &b)
    {
        return a.type == b.type && a.bytes == b.bytes && a.device == b.device;
    }
    friend bool operator!=(const WebRequestContent &a, const WebRequestContent &b) { return !(a == b); }
};

// "type(..), size(..), bytes(..), device(0x..)" for the log; the bytes of a
// text body are never printed, and secrets in form and JSON bodies are
// masked.
QString toPrintString(const WebRequestContent &content);
