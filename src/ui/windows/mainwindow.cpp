#include "ui/windows/mainwindow.h"

#include "app/base/config/applicationconfiguration.h"
#include "app/base/settings/settingskeys.h"
#include "ui/core/handlers/windowtools.h"
#include "ui/core/platform/desktopapplication.h"
#include "ui/layouts/stackedlayout.h"
#include "ui/windows/applicationbridge.h"
#include "ui/windows/fullmainwidget.h"
#include "ui/windows/mainfrontwidget.h"
#include "ui/windows/minimainwidget.h"
#include "ui/windows/windowbridge.h"
#include "ui/windows/windowcontext.h"

#include <QCloseEvent>
#include <QVBoxLayout>

namespace {

const QString cMainWindowSection = cSectionUI + QStringLiteral("MainWindow/");
const QString cWindowModeKey = cMainWindowSection + QStringLiteral("windowMode");

QString geometryKey(MainWindowMode mode)
{
    switch (mode) {
    case MainWindowMode::Full:
        return cMainWindowSection + QStringLiteral("fullGeometry");
    case MainWindowMode::Mini:
        return cMainWindowSection + QStringLiteral("geometry");
    default:
        return QString();
    }
}

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : Window(WindowType::Main, parent)
{
    registerWindowTypes();
    container = new QWidget(this);
    container->setObjectName(QStringLiteral("MainWidgetContainer"));
    auto *containerLayout = new QVBoxLayout(container);
    containerLayout->setSpacing(0);
    containerLayout->setContentsMargins(0, 0, 0, 0);
    front = new MainFrontWidget(this);

    stack = new StackedLayout(this);
    stack->setSpacing(0);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->insertWidget(0, container);
    stack->insertWidget(1, front);
    stack->setCurrentWidget(container);
    connect(front, &MainFrontWidget::activatedChanged, this,
            [this](bool activated) { stack->setCurrentWidget(activated ? static_cast<QWidget *>(front) : container); });
}

MainWindow::~MainWindow() = default;

void MainWindow::setUserTitle(const QString &userName, const QString &serverAddress)
{
    QString title = WindowUIFunctions::getTitle(WindowType::Main);
    if (!userName.isEmpty() && !serverAddress.isEmpty())
        title += tr(" User: %1 (%2)").arg(userName, serverAddress);
    setWindowTitle(title);
}

void MainWindow::setWindowMode(MainWindowMode value)
{
    switchMode(value, RestoreView | SaveView);
}

void MainWindow::switchMode(MainWindowMode value, WindowOptions options)
{
    if (value == mode && modeWidget)
        return;
    emit windowModeAboutToBeChanged(value);
    const bool wasHidden = isHidden();
    if (!wasHidden)
        hide();
    if (front)
        front->bringToBack();

    if (modeWidget) {
        if (options.testFlag(SaveView)) {
            saveGeometryOf(mode);
            modeWidget->save();
        }
        container->layout()->removeWidget(modeWidget);
        modeWidget->hide();
        container->layout()->activate();
        modeWidget->aboutToBeDeleted();
        modeWidget->deleteLater();
        modeWidget = nullptr;
        if (layout())
            layout()->activate();
    }

    mode = value;
    if (mode == MainWindowMode::Full)
        modeWidget = new FullMainWidget(this);
    else if (mode == MainWindowMode::Mini)
        modeWidget = new MiniMainWidget(this);

    if (modeWidget) {
        modeWidget->setContext(context);
        container->layout()->addWidget(modeWidget);
        if (options.testFlag(RestoreView)) {
            restoreGeometryOf(mode);
            modeWidget->restore();
        }
    }
    if (!wasHidden)
        QMetaObject::invokeMethod(this, &QWidget::show, Qt::QueuedConnection);
    emit windowModeChanged(mode);
}

void MainWindow::setContext(WindowContext *hub)
{
    if (hub == context)
        return;
    context = hub;
    if (modeWidget)
        modeWidget->setContext(hub);
    if (!hub)
        return;
    setUserTitle(hub->userName(), hub->serverAddress());
    connect(hub, &WindowContext::userChanged, this,
            [this, hub] { setUserTitle(hub->userName(), hub->serverAddress()); });
    if (WindowBridge *bridge = hub->windowBridge) {
        connect(bridge, &WindowBridge::switchWindowModeRequested, this, &MainWindow::setWindowMode);
        connect(this, &MainWindow::windowModeChanged, bridge, &WindowBridge::setWindowMode);
    }
    if (QObject *login = hub->loginBridge) {
        if (login->metaObject()->indexOfSignal("loggedOut()") >= 0)
            connect(login, SIGNAL(loggedOut()), this, SLOT(resetModeWidget()));
    }
}

void MainWindow::save()
{
    if (!modeWidget)
        return;
    Settings(Settings::ProfileScope).setValue(cWindowModeKey, StringConverter<MainWindowMode>::toString(mode));
    saveGeometryOf(mode);
    modeWidget->save();
}

void MainWindow::restore()
{
    const QString stored = Settings(Settings::ProfileScope).value(cWindowModeKey).toString();
    MainWindowMode restored = stored.isEmpty() ? MainWindowMode::Full
                                               : StringConverter<MainWindowMode>::fromString(stored);
    // An unknown stored mode opens the full mode rather than an empty window.
    if (restored == MainWindowMode::NoMode)
        restored = MainWindowMode::Full;
    if (modeWidget && restored == mode) {
        restoreGeometryOf(mode);
        modeWidget->restore();
        return;
    }
    switchMode(restored, RestoreView);
}

void MainWindow::saveGeometryOf(MainWindowMode value)
{
    const QString key = geometryKey(value);
    if (key.isEmpty())
        return;
    Settings(Settings::ProfileScope).setValue(key, saveGeometry());
}

void MainWindow::restoreGeometryOf(MainWindowMode value)
{
    const QSize hint = minimumSizeHint();
    const int width = qMax(value == MainWindowMode::Full ? 800 : 400, hint.width());
    const int height = qMax(qMax(600, hint.height()), this->height());
    const QByteArray stored = Settings(Settings::ProfileScope).value(geometryKey(value)).toByteArray();
    if (!WindowTools::restoreGeometry(this, stored, QSize(width, height), WindowTools::RestoreFlag::SameScreenOnly))
        setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (quitting) {
        event->accept();
        return;
    }
    if (ApplicationConfiguration().quitOnMainWindowClosed()) {
        ApplicationBridge *bridge = context ? context->applicationBridge.data() : nullptr;
        if (bridge) {
            quitting = true;
            bridge->quit();
            event->accept();
            return;
        }
    }
    event->ignore();
    DesktopApplication *application = DesktopApplication::shared();
    if (application && application->canRestoreHiddenWindows())
        application->hide();
    else
        showMinimized();
}

void MainWindow::resetModeWidget()
{
    if (modeWidget)
        modeWidget->reset();
}
