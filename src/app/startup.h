#pragma once

#include "login/logininputdetails.h"

class AppArguments;

namespace Startup {
// The input of the first login from the command line: with a user name or
// a server, details of that user at the whole "u=" text as host with the
// default port; with both, the profile's saved password when no "p=" was
// given and saving is on, and its trusted-device id when that is on.
LoginInputDetails loginInput(const AppArguments &arguments);
} // namespace Startup
