#include "app/analytics/ganalyticswiring.h"

#include "app/analytics/ganalyticsmanager.h"

#include "app/base/settings/settingsbridge.h"
#include "data/hub/abstractfeature.h"
#include "data/hub/datamanager.h"
#include "session/cstasession.h"
#include "ui/pages/page/pagedata.h"
#include "ui/pages/page/pagetype.h"
#include "ui/windows/applicationbridge.h"
#include "ui/windows/pagerequest.h"
#include "ui/windows/uiactivationbridge.h"
#include "ui/windows/windowbridge.h"

#include <QMetaMethod>
#include <QWidget>

#include <functional>

namespace {

PageData pageOf(int type, const QVariant &data = QVariant())
{
    return PageData(PageType(type), data);
}

// Runs a function on any signal it is connected to, whatever the signal's
// arguments; for the bridges whose classes live above this library and are
// found by signal name.
class SignalRelay : public QObject
{
    Q_OBJECT

public:
    SignalRelay(std::function<void()> function, QObject *parent)
        : QObject(parent)
        , m_function(std::move(function))
    {
    }

public slots:
    void trigger() { m_function(); }

private:
    std::function<void()> m_function;
};

// Connects the first signal of `sender` named `name`; false when it has none.
bool connectByName(QObject *sender, const char *name, QObject *context, std::function<void()> function)
{
    const QMetaObject *meta = sender->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() != QMetaMethod::Signal || method.name() != name)
            continue;
        auto *relay = new SignalRelay(std::move(function), context);
        QObject::connect(sender, method, relay,
                         relay->metaObject()->method(relay->metaObject()->indexOfSlot("trigger()")));
        return true;
    }
    return false;
}

} // namespace

void connectGAnalyticsFeature(DataManager *hub, GAnalyticsManager *analytics)
{
    if (!hub || !analytics)
        return;
    if (CstaSession *session = hub->session())
        QObject::connect(session, &CstaSession::opened, analytics, &GAnalyticsManager::startSession);

    if (auto *activation = qobject_cast<UiActivationBridge *>(hub->bridgeMap().value(BridgeType::UiActivation))) {
        QObject::connect(activation, &UiActivationBridge::showPageRequested, analytics,
                         [analytics](const PageRequest &request) { analytics->sendPage(pageOf(request.pageType)); });
        QObject::connect(activation, &UiActivationBridge::showCompactPageRequested, analytics,
                         [analytics](int type) { analytics->sendPage(pageOf(type)); });
        QObject::connect(activation, &UiActivationBridge::showCompactPageDataRequested, analytics,
                         [analytics](const CompactPageData &data) { analytics->sendPage(pageOf(data.type, data.data)); });
    }
    if (auto *centre = qobject_cast<UiActivationCenter *>(hub->featureMap().value(FeatureType::UiActivation))) {
        // The tab is not reported, only the compact page it belongs to.
        QObject::connect(centre, &UiActivationCenter::activePageTabChanged, analytics,
                         [analytics](int type) { analytics->sendPage(pageOf(type)); });
        QObject::connect(centre, &UiActivationCenter::activePageChanged, analytics,
                         [analytics](const CompactPageData &data) { analytics->sendPage(pageOf(data.type, data.data)); });
    }
    if (QObject *login = hub->bridgeMap().value(BridgeType::Login))
        connectByName(login, "loggedOut", analytics, [analytics] { analytics->endSession(); });
    if (auto *application = qobject_cast<ApplicationBridge *>(hub->bridgeMap().value(BridgeType::Application)))
        QObject::connect(application, &ApplicationBridge::quitRequested, analytics, &GAnalyticsManager::endSession);
    if (auto *window = qobject_cast<WindowBridge *>(hub->bridgeMap().value(BridgeType::Window))) {
        QObject::connect(window, &WindowBridge::windowModeChanged, analytics, &GAnalyticsManager::setWindowMode);
        QObject::connect(window, &WindowBridge::showWindowRequested, analytics, &GAnalyticsManager::sendWindow);
    }
    if (auto *settings = qobject_cast<SettingsBridge *>(hub->bridgeMap().value(BridgeType::Settings)))
        QObject::connect(settings, &SettingsBridge::generalChanged, analytics, &GAnalyticsManager::update);
    // The recipient and the text of an SMS are never reported.
    if (QObject *messages = hub->bridgeMap().value(BridgeType::Message))
        connectByName(messages, "sendSmsRequested", analytics,
                      [analytics] { analytics->sendEvent(QStringLiteral("send_sms")); });
}

#include "ganalyticswiring.moc"
