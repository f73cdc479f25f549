#include "connection/link/kivconnectiontypes.h"

#include "connection/login/logintypes.h"

#include "connection/enumtext.h"

#include "core/basicerror.h"

using ConnectionTools::enumText;

QString toString(KivConnectionStatus status)
{
    static const char *const texts[] = {"Unconnected", "Connecting", "Connected", "Disconnecting"};
    return enumText(status, texts);
}

QString toString(KivDisconnectReason reason)
{
    static const char *const texts[] = {"Normal", "NetworkError"};
    return enumText(reason, texts);
}

QString toString(KivConnectionLostChangeReason reason)
{
    static const char *const texts[] = {"Normal", "Relogin", "Failover"};
    return enumText(reason, texts);
}

void registerKivConnectionTypes()
{
    qRegisterMetaType<KivConnectionStatus>("KivConnectionStatus");
    qRegisterMetaType<KivDisconnectReason>("KivDisconnectReason");
    qRegisterMetaType<KivConnectionLostChangeReason>("KivConnectionLostChangeReason");
    qRegisterMetaType<LoginStatus>("LoginStatus");
    qRegisterMetaType<BasicError>("BasicError");
    registerLoginTypes();
}
