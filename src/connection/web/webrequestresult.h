#pragma once

#include "core/asyncoperationresult.h"
#include "core/error.h"

#include <QByteArray>
#include <QMetaType>

// The result of a web request: Completed carries the response body, Failed
// an Error whose code is the network error code of Qt's network layer
// (QNetworkReply::NetworkError), Waiting and Running neither.
using WebRequestResult = AsyncOperationResult<QByteArray, Error>;

Q_DECLARE_METATYPE(WebRequestResult)

namespace WebRequestResults {
WebRequestResult waiting();
WebRequestResult running();
WebRequestResult completed(const QByteArray &body);
WebRequestResult canceled();
WebRequestResult failed(const Error &error);
} // namespace WebRequestResults

// Registers the web request types with the meta-type system (done once,
// when the first manager is made).
void registerWebRequestTypes();
