#include "connection/kiv/currentkivhandler.h"

CurrentKivHandler::CurrentKivHandler(QObject *parent)
    : QObject(parent)
{
}

CurrentKivHandler *CurrentKivHandler::self()
{
    // Created on first use, without a parent; lives until the process ends.
    static CurrentKivHandler *instance = new CurrentKivHandler;
    return instance;
}

void CurrentKivHandler::setID(int id)
{
    if (id == m_id)
        return;
    m_id = id;
    emit idChanged(id);
}

void CurrentKivHandler::setUrl(const StrongShortUrl &url)
{
    if (url == m_url)
        return;
    m_url = url;
    emit urlChanged(url);
}

void CurrentKivHandler::setSerialNumber(const QString &serialNumber)
{
    if (serialNumber == m_serialNumber)
        return;
    m_serialNumber = serialNumber;
    emit serialNumberChanged(serialNumber);
}

void CurrentKivHandler::invalidate()
{
    setID(0);
    setUrl(StrongShortUrl(QString(), 0));
    setSerialNumber(QString());
}

int CurrentKivInfo::id()
{
    return CurrentKivHandler::self()->id();
}

bool CurrentKivInfo::hasId(int id)
{
    return id == CurrentKivHandler::self()->id();
}

bool CurrentKivInfo::hasRawId(int rawId)
{
    return rawId == 0 || hasId(rawId);
}

const StrongShortUrl &CurrentKivInfo::url()
{
    return CurrentKivHandler::self()->url();
}

QString CurrentKivInfo::serialNumber()
{
    return CurrentKivHandler::self()->serialNumber();
}
