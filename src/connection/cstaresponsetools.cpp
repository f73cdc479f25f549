#include "connection/cstaresponsetools.h"

namespace CSTAResponseTools {

std::optional<ResponseError> getResponseError(const CSTAGeneralResponse *response)
{
    if (!response || !response->isValid)
        return ResponseError {ResponseErrorKind::NoResponse, QString()};
    if (!response->isError)
        return std::nullopt;
    if (response->errorSource == 1)
        return ResponseError {ResponseErrorKind::Library, QString()};
    return ResponseError {ResponseErrorKind::Pbx, QString::fromStdString(response->errorText)};
}

} // namespace CSTAResponseTools
