#pragma once

// The application's callback table as the Connector uses it: copied, assigned,
// reset, and its network-error member (taking _NetworkErrParams, defined with
// the Connector's records) called by the transport itself.

#include "csta/connector/connectortypes.h"
#include "csta/events/cstacallbacks.h"
