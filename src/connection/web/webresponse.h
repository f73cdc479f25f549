#pragma once

#include "connection/web/webrequestresult.h"

#include "core/syncoperationresult.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// The counts of a paged listing.
struct WebResponseListInfo
{
    qint64 recordsLimit = 0;
    qint64 recordsReturned = 0;
    qint64 recordsAvailable = 0;
};

// A reply of the PBX web command interface: the reply's top-level JSON
// object, read through its envelope ("success", "command", "index",
// "listInfo", "error"); features read their payload ("result" and the like)
// with the object's own accessors.
class WebResponse : public QJsonObject
{
public:
    WebResponse() = default;
    explicit WebResponse(QJsonObject &&object);

    // The body's object; an empty response for invalid JSON, an array or an
    // empty body.
    static WebResponse fromJson(const QByteArray &body);

    // "success"; false when absent or not a boolean.
    bool successful() const;
    // "index"; -1 when absent or not an integral number.
    qint64 index() const;
    // "command"; null when absent or not a string.
    QString command() const;
    // "listInfo"; zero counts when absent.
    WebResponseListInfo listInfo() const;
    // "msg" of the "error" object; null when absent.
    QString error() const;

    // The response of a finished request for features that must not take a
    // refusal for an empty answer: an error for a failed or cancelled
    // request, for a body that is not a JSON object and for "success": false
    // (with the server's message when it sent one).
    static SyncOperationResult<WebResponse, Error> fromResult(const WebRequestResult &result);
};
