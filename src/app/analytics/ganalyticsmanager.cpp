#include "app/analytics/ganalyticsmanager.h"

#include "app/analytics/ganalytics.h"

#include "connection/web/webrequestmanager.h"

#include "app/base/config/applicationconfiguration.h"
#include "ui/pages/page/pagedata.h"
#include "ui/pages/page/pagetype.h"
#include "ui/windows/windowtypes.h"

#include <QDateTime>
#include <QPointer>

namespace {

// The codes after which the sender is given up.
bool isFatal(int code)
{
    switch (code) {
    case 0:
    case 1:
    case 3:
    case 4:
    case 99:
    case 403:
    case 404:
    case 502:
        return true;
    default:
        return false;
    }
}

} // namespace

class GAnalyticsManager::Private
{
public:
    void sendView(const QString &name);
    void createSender();
    void discardSender();

    MainWindowMode windowMode = MainWindowMode::Full;
    QString lastView;
    bool resendView = false;
    qint64 callStart = 0;
    bool enabled = false;
    bool endingSession = false;
    bool restartRequested = false;
    GAnalytics *sender = nullptr;            // child of the owner
    QPointer<WebRequestManager> webManager; // not owned
    GAnalyticsManager *owner = nullptr;
};

void GAnalyticsManager::Private::sendView(const QString &name)
{
    if (name.isEmpty() || !enabled || !sender)
        return;
    if (name == lastView && !resendView)
        return;
    lastView = name;
    resendView = false;
    const QString mode = StringConverter<MainWindowMode>::toString(windowMode);
    sender->sendScreenView(QStringLiteral("%1 [%2mode]").arg(name, mode), mode);
}

void GAnalyticsManager::Private::createSender()
{
    if (sender)
        return;
    sender = new GAnalytics(webManager, owner);
    QObject::connect(sender, &GAnalytics::error, owner, [this](int code) {
        if (isFatal(code))
            discardSender();
    });
}

void GAnalyticsManager::Private::discardSender()
{
    if (!sender)
        return;
    QObject::disconnect(sender, nullptr, owner, nullptr);
    sender->deleteLater();
    sender = nullptr;
    endingSession = false;
    restartRequested = false;
    lastView.clear();
    resendView = false;
}

GAnalyticsManager::GAnalyticsManager(WebRequestManager *webRequestManager, QObject *parent)
    : AbstractFeature(parent)
    , d(new Private)
{
    d->owner = this;
    d->webManager = webRequestManager;
}

GAnalyticsManager::~GAnalyticsManager() = default;

GAnalytics *GAnalyticsManager::sender() const
{
    return d->sender;
}

bool GAnalyticsManager::isEnabled() const
{
    return d->enabled;
}

void GAnalyticsManager::restore()
{
    d->enabled = ApplicationConfiguration(Settings::ProfileScope).isSendAnalyticsEnabled();
}

void GAnalyticsManager::update()
{
    restore();
    if (!d->enabled)
        endSession();
    else
        startSession();
}

void GAnalyticsManager::startSession()
{
    if (!d->enabled)
        return;
    d->createSender();
    if (d->endingSession)
        d->restartRequested = true;
    else
        d->sender->startSession();
}

void GAnalyticsManager::endSession()
{
    if (!d->sender)
        return;
    d->sender->endSession();
    if (!d->sender->isSending()) {
        d->discardSender();
        return;
    }
    d->endingSession = true;
    connect(d->sender, &GAnalytics::sendingChanged, this, &GAnalyticsManager::sendingChanged, Qt::UniqueConnection);
}

void GAnalyticsManager::sendingChanged(bool sending)
{
    if (sending)
        return;
    d->endingSession = false;
    if (d->restartRequested && d->sender) {
        d->restartRequested = false;
        disconnect(d->sender, &GAnalytics::sendingChanged, this, &GAnalyticsManager::sendingChanged);
        d->sender->startSession();
    } else {
        d->discardSender();
    }
}

void GAnalyticsManager::setWindowMode(MainWindowMode mode)
{
    if (mode == d->windowMode)
        return;
    d->windowMode = mode;
    d->resendView = true;
}

void GAnalyticsManager::sendWindow(WindowType type)
{
    if (type == WindowType::UserPreference)
        d->sendView(StringConverter<WindowType>::toString(type));
}

void GAnalyticsManager::sendPage(const PageData &page)
{
    d->sendView(StringConverter<PageType>::toString(page.type));
}

void GAnalyticsManager::sendPreferenceWindow(const QString &pageName)
{
    if (!pageName.isEmpty())
        d->sendView(QStringLiteral("PreferenceWindow: ") + pageName);
}

void GAnalyticsManager::startCallSession()
{
    if (!d->enabled)
        return;
    d->callStart = QDateTime::currentSecsSinceEpoch();
    if (d->sender)
        d->sender->sendEvent(QStringLiteral("call_started"), {});
}

void GAnalyticsManager::finishCallSession()
{
    if (!d->enabled)
        return;
    const qint64 start = d->callStart;
    d->callStart = 0;
    // A finish without a start (or the second of two overlapping calls)
    // has no duration to report.
    if (start == 0 || !d->sender)
        return;
    const qint64 duration = QDateTime::currentSecsSinceEpoch() - start;
    d->sender->sendEvent(QStringLiteral("call_ended"), {{QStringLiteral("duration"), QString::number(qint32(duration))}});
}

void GAnalyticsManager::sendEvent(const QString &name, const QHash<QString, QString> &parameters)
{
    if (d->enabled && d->sender)
        d->sender->sendEvent(name, parameters);
}
