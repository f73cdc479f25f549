#include "app/application.h"
#include "app/arguments/apparguments.h"
#include "app/arguments/appargumentsconstants.h"
#include "app/arguments/appargumentshandler.h"
#include "login/loginmanager.h"
#include "app/maincenter.h"
#include "app/quitonsignal.h"
#include "app/startup.h"

#include "app/base/log/loghandler.h"
#include "app/base/settings/settings.h"
#include "ui/core/style/appstyleconfigurator.h"

#include <QSharedPointer>

#include <cstdio>
#include <cstdlib>
#include <memory>

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    // No display: run on the off-screen platform rather than refuse to start.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    auto *app = new Application(argc, argv);

    initLogging();
    const QStringList arguments = QCoreApplication::arguments();
    qDebug("[app] start. Args(%s)", AppArguments::maskedForLog(arguments).toLocal8Bit().constData());

    const bool checkOtherSession = !arguments.contains(APP_NEW_ARG);
    if (!app->initInstance(checkOtherSession)) {
        app->sendArgumentsToPreviousInstance(arguments);
        std::printf("vesto: already running for this user; the request went to that instance\n");
        delete app;
        return 0;
    }

    app->processArguments(arguments);
    // The encrypted local data keeps its salt in the current login profile.
    Settings::installSecurityStore();

    // The look of every window: palette, font and the style sheet.
    std::unique_ptr<AppStyleConfigurator> style(AppStyleConfigurator::createNative());
    style->setup();

    QSharedPointer<MainCenter> mainCenter(new MainCenter);
    app->argumentsHandler()->setLoginManager(mainCenter->loginManager());
    app->argumentsHandler()->setDataManager(mainCenter->dataManager());

    const LoginInputDetails input = Startup::loginInput(AppArguments::instance());
    mainCenter->loginManager()->login(input);

    QObject::connect(app, &QCoreApplication::aboutToQuit, mainCenter.data(), [&mainCenter] {
        qDebug("[app] aboutToQuit");
        mainCenter.reset();
    });
    QuitOnSignal quitOnSignal;

    const int result = app->exec();
    mainCenter.reset(); // already gone unless the loop ended without quitting
    qDebug("[app] exit");
    qInstallMessageHandler(nullptr);
    delete app;
    return result;
}
