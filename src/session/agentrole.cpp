#include "session/agentrole.h"

#include "csta/messages/agentstaterequests.h"

AgentRole AgentRole::fromCsta(const Role &role)
{
    AgentRole out;
    out.type = int(role.roleType);
    out.id = QString::fromStdString(role.roleId);
    out.name = QString::fromStdString(role.roleName);
    out.ext = QString::fromStdString(role.roleExt);
    if (role.loginAvailable)
        out.login |= AgentLogin::Available;
    if (role.loggedOnState)
        out.login |= AgentLogin::On;
    return out;
}
