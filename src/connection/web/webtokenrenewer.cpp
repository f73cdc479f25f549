#include "connection/web/webtokenrenewer.h"

WebTokenRenewer::WebTokenRenewer(QObject *parent)
    : ReadyQObject(parent)
{
    static const int registered = qRegisterMetaType<WebTokenRenewResult>("WebTokenRenewResult");
    Q_UNUSED(registered)
}

WebTokenRenewer::~WebTokenRenewer() = default;

void WebTokenRenewer::readyChanged(bool ready)
{
    ReadyQObject::readyChanged(ready);
    if (!ready)
        cancel();
}
