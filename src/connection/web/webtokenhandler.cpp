#include "connection/web/webtokenhandler.h"

WebTokenHandler::WebTokenHandler(QObject *parent)
    : QObject(parent)
{
}

WebTokenHandler::~WebTokenHandler() = default;

void WebTokenHandler::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged(enabled);
}
