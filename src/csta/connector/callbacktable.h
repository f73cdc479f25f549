#pragma once

// The application's callback table as the Connector uses it: copied, assigned,
// reset, and its network-error member called by the transport itself.

#if __has_include("csta/messages/cstacallbacks.h")
#include "csta/messages/cstacallbacks.h"
#elif __has_include("csta/events/cstacallbacks.h")
#include "csta/events/cstacallbacks.h"
#else
#include "csta/connector/connectortypes.h"

#include <boost/function.hpp>

// Until the event layer brings the full table (one member per event kind),
// the transport's own member is all there is.
struct _CSTACallbacks
{
    boost::function<void(const _NetworkErrParams &)> onNetworkError;

    void reset() { onNetworkError.clear(); }
};
#endif
