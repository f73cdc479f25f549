#include "login/loginpagetype.h"

#include "login/logininputdetails.h"

void registerLoginUITypes()
{
    qRegisterMetaType<LoginPageType>("LoginPageType");
    qRegisterMetaType<AgentRoleAndLocationLogin>("AgentRoleAndLocationLogin");
    qRegisterMetaType<LoginInputDetails>("LoginInputDetails");
    registerLoginTypes();
}
