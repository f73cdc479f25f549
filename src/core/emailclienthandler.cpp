#include "core/emailclienthandler.h"

EmailClientHandler::EmailClientHandler(QObject *parent)
    : QObject(parent)
{
    qRegisterMetaType<EmailClient>("EmailClient");
}

EmailClientHandler *EmailClientHandler::instance()
{
    static EmailClientHandler handler;
    return &handler;
}

void EmailClientHandler::setEmailClient()
{
    setEmailClient(EmailClient::getDefaultClient());
}

void EmailClientHandler::setEmailClient(const EmailClient &client)
{
    if (client == m_emailClient)
        return;
    m_emailClient = client;
    emit emailClientChanged(m_emailClient);
}
