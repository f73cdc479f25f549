#pragma once

// Reading the response that an asynchronous protocol callback receives:
// either the typed response or an error. Worker thread; reads only the
// response, which is valid only during the callback.

#include "csta/messages/cstageneralresponse.h"

#include <QString>

#include <optional>

namespace CSTAResponseTools {

enum class ResponseErrorKind {
    NoResponse = 0, // no answer came, or it could not be read
    Library = 1,    // the protocol library raised the error itself (a cancel, an unknown invoke id)
    Pbx = 2,        // the PBX answered with an error
};

struct ResponseError
{
    ResponseErrorKind kind = ResponseErrorKind::NoResponse;
    QString text;
};

// No response: NoResponse without text; a response without its error flag:
// no error; an error the library raised: Library without text; any other
// error: Pbx with the response's error text.
std::optional<ResponseError> getResponseError(const CSTAGeneralResponse *response);

template<typename T>
struct ResponseDetails
{
    const T *response = nullptr; // the typed response, when the answer had that type
    std::optional<ResponseError> error;
};

// A response of another type than T (the PBX's error answer) counts as its
// error; one without an error flag as an unreadable answer.
template<typename T>
ResponseDetails<T> getResponseDetails(const CSTAGeneralResponse *response)
{
    ResponseDetails<T> details;
    details.error = getResponseError(response);
    details.response = dynamic_cast<const T *>(response);
    if (response && !details.response && !details.error)
        details.error = ResponseError {ResponseErrorKind::NoResponse, QString()};
    return details;
}

} // namespace CSTAResponseTools
