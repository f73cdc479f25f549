#include "ui/windows/applicationbridge.h"

#include <QCoreApplication>

ApplicationBridge::ApplicationBridge(QObject *parent)
    : QObject(parent)
{
}

void ApplicationBridge::logout()
{
    emit logoutRequested();
}

void ApplicationBridge::quit()
{
    emit quitRequested();
    QCoreApplication::quit();
}
