#pragma once

// The command-line arguments, URL words and messages between instances.
// Every text is compared case-sensitively.

#include <QString>

inline const QString APP_NEW_ARG = QStringLiteral("new");
inline const QString APP_LOGOUT_ARG = QStringLiteral("logout");
inline const QString APP_LOGIN_RESULT_ARG = QStringLiteral("loginResult=");
inline const QString APP_EXIT_ARG = QStringLiteral("exit");
inline const QString APP_ACTIVATE_ARG = QStringLiteral("activate");
inline const QString APP_PRESENCE_ARG = QStringLiteral("presence=");
inline const QString APP_CALL_ARG = QStringLiteral("call=");
inline const QString APP_CALLTO_PROTO_ARG = QStringLiteral("callto");
inline const QString APP_TEL_PROTO_ARG = QStringLiteral("tel");
inline const QString APP_NAME_ARG = QStringLiteral("n=");
inline const QString APP_PASS_ARG = QStringLiteral("p=");
inline const QString APP_URL_ARG = QStringLiteral("u=");
inline const QString APP_ROLES_ARG = QStringLiteral("roles=");
inline const QString APP_ACTIVE_ROLE_ARG = QStringLiteral("forceActiveRole=");
inline const QString APP_LOCATION_ARG = QStringLiteral("location=");
inline const QString APP_CONF_WEB_SERVER_ARG = QStringLiteral("confWebServer=");
inline const QString APP_ASSIGN_DEVICE_ARG = QStringLiteral("b=");
inline const QString APP_CONF_ID_ARG = QStringLiteral("conference_id=");

inline const QString APP_ACTIVATE_WINDOW_MSG = QStringLiteral("activateCurrentWindow");
inline const QString APP_LOGOUT_MSG = QStringLiteral("userLogout");
inline const QString APP_LOGIN_RESULT_MSG = APP_LOGIN_RESULT_ARG;
inline const QString APP_CLOSE_MSG = QStringLiteral("closeApplication");
inline const QString APP_PRESENCE_MSG = QStringLiteral("userPresence=");
inline const QString APP_CALL_MSG = APP_CALL_ARG;
inline const QString APP_CONF_ID_MSG = APP_CONF_ID_ARG;
