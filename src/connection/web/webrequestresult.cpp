#include "connection/web/webrequestresult.h"

#include "connection/web/webrequest.h"

namespace WebRequestResults {

WebRequestResult waiting()
{
    return WebRequestResult(AsyncOperationState::Waiting);
}

WebRequestResult running()
{
    return WebRequestResult(AsyncOperationState::Running);
}

WebRequestResult completed(const QByteArray &body)
{
    return WebRequestResult(AsyncOperationState::Completed, std::nullopt, body);
}

WebRequestResult canceled()
{
    return WebRequestResult(AsyncOperationState::Canceled);
}

WebRequestResult failed(const Error &error)
{
    return WebRequestResult(AsyncOperationState::Failed, error);
}

} // namespace WebRequestResults

void registerWebRequestTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<WebRequestResult>("WebRequestResult");
        qRegisterMetaType<WebRequest>("WebRequest");
        return true;
    }();
    Q_UNUSED(registered)
}
