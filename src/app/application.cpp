#include "app/application.h"

#include "app/appconstants.h"
#include "app/arguments/appargumentshandler.h"

#include "app/base/instance/appmanager.h"
#include "app/base/instance/interprocesschannel.h"
#include "core/appquitlistener.h"

#include <QFile>
#include <QFileOpenEvent>
#include <QIcon>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleHints>
#include <QUrl>

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setOrganizationName(APP_ORGANIZATION_NAME);
    setApplicationName(APP_NAME.toLower());
    if (QFile::exists(APP_ICON_PATH))
        setWindowIcon(QIcon(APP_ICON_PATH));
    // Closing windows never quits; quitting is always asked for.
    setQuitOnLastWindowClosed(false);
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
        setPalette(fusion->standardPalette());
        delete fusion;
    }
    styleHints()->setTabFocusBehavior(Qt::TabFocusAllControls);
    AppQuitListener::shared()->install(this);

    m_channel = new InterProcessChannel(instanceKey(), this);
    m_appManager = new AppManager(instanceKey(), this);
    m_argumentsHandler = new AppArgumentsHandler(this);
    connect(m_argumentsHandler, &AppArgumentsHandler::sendMessage, this, &Application::sendMessage);
}

Application::~Application() = default;

QString Application::applicationCorrectName()
{
    return APP_NAME;
}

QString Application::instanceKey()
{
    static const QString key = [] {
        const QByteArray latin1 = AppManager::makeUserSpecificKey(applicationCorrectName()).toLatin1();
        return QString::fromUtf8(latin1.constData()); // up to the first zero byte
    }();
    return key;
}

bool Application::initInstance(bool checkOtherSession)
{
    if (checkOtherSession && m_appManager->otherSessionActive(instanceKey()))
        return false;
    connect(m_channel, &InterProcessChannel::messageReceived, this, &Application::messageReceived,
            Qt::UniqueConnection);
    return m_channel->listen();
}

void Application::sendArgumentsToPreviousInstance(const QStringList &arguments)
{
    m_argumentsHandler->sendArgumentsToPreviousInstance(arguments);
}

void Application::processArguments(const QStringList &arguments)
{
    m_argumentsHandler->processArguments(arguments);
}

void Application::messageReceived(const QString &text)
{
    m_argumentsHandler->processMessage(text);
}

void Application::sendMessage(const QString &text)
{
    m_channel->sendMessage(text, 3000);
}

bool Application::event(QEvent *event)
{
    if (event->type() == QEvent::FileOpen)
        m_argumentsHandler->processUrlEvent(static_cast<QFileOpenEvent *>(event)->url().toString());
    return QApplication::event(event);
}
