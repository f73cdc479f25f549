#include "app/startup.h"

#include "app/arguments/apparguments.h"
#include "login/loginconfiguration.h"
#include "login/logintools.h"

namespace Startup {

LoginInputDetails loginInput(const AppArguments &arguments)
{
    LoginInputDetails input;
    if (!arguments.userName.isEmpty() || !arguments.server.isEmpty()) {
        LoginDetails details;
        details.loginMode = LoginMode::Password;
        details.passwordType = LoginPasswordType::Plain;
        details.loginName = arguments.userName;
        // The whole text is the host; a ":port" in it is read by the link.
        details.url = StrongShortUrl(arguments.server, DefaultKivPort);
        if (!arguments.userName.isEmpty() && !arguments.server.isEmpty()) {
            const LoginProfileConfiguration profile(details);
            if (!arguments.password.isEmpty()) {
                details.password = arguments.password;
            } else if (profile.isSavePasswordEnabled()) {
                details.options |= LoginOption::SavePassword;
                LoginTools::restorePassword(details);
            }
            if (profile.isTrustedDeviceEnabled())
                details.trustedDeviceId = profile.trustedDeviceID();
        }
        input.details = details;
    }
    if (!arguments.activeRole.isEmpty())
        input.activeRole = arguments.activeRole;
    if (!arguments.roles.isEmpty())
        input.agentRoles = arguments.roles;
    if (!arguments.location.isEmpty())
        input.location = arguments.location;
    return input;
}

} // namespace Startup
