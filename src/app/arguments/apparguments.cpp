#include "app/arguments/apparguments.h"

#include "app/arguments/appargumentsconstants.h"

AppArguments &AppArguments::instance()
{
    static AppArguments arguments;
    return arguments;
}

QString AppArguments::maskedForLog(const QStringList &arguments)
{
    QStringList shown;
    shown.reserve(arguments.size());
    for (const QString &argument : arguments) {
        if (argument.startsWith(APP_PASS_ARG))
            shown.append(APP_PASS_ARG + QStringLiteral("******"));
        else
            shown.append(argument);
    }
    return shown.join(QLatin1Char(' '));
}

bool AppArguments::isValueArgument(const QString &argument)
{
    static const QStringList names {APP_NAME_ARG,        APP_PASS_ARG,     APP_URL_ARG,
                                    APP_ROLES_ARG,       APP_ACTIVE_ROLE_ARG, APP_LOCATION_ARG,
                                    APP_CONF_WEB_SERVER_ARG, APP_ASSIGN_DEVICE_ARG};
    for (const QString &name : names)
        if (argument.startsWith(name))
            return true;
    return false;
}
