#include "app/analytics/ganalytics.h"

#include "app/analytics/analyticsconfiguration.h"

#include "connection/web/webrequestbuilder.h"
#include "connection/web/webrequestcontent.h"
#include "connection/web/webrequestheader.h"
#include "connection/web/webrequestmanager.h"
#include "connection/web/webrequestreply.h"

#include "data/presence/currentuserhandler.h"

#include <QBasicTimer>
#include <QCoreApplication>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QPointer>
#include <QSysInfo>
#include <QTimerEvent>
#include <QUuid>

namespace {

constexpr int QueueDelayMs = 10000;
constexpr qint64 MaxAgeMs = 4 * 60 * 60 * 1000; // older documents are dropped unsent
constexpr int ProgressLevel = 2;
constexpr int ErrorLevel = 3;

QJsonObject property(const QString &value)
{
    return QJsonObject {{QStringLiteral("value"), value}};
}

QString operatingSystem()
{
    return QSysInfo::productType() + QSysInfo::productVersion();
}

} // namespace

struct QueryBuffer
{
    QJsonObject postQuery;
    QDateTime time;
};

class GAnalyticsPrivate
{
public:
    void log(int level, const QString &text) const;
    QJsonObject document(const QString &name, const QHash<QString, QString> &parameters) const;
    void enqueue(const QJsonObject &document);
    void post();
    void replyFinished(const WebRequestResult &result, int statusCode);
    void setSending(bool value);
    void reportError(int code, const QString &text);

    QList<QueryBuffer> queue;
    int minimumLogLevel = ProgressLevel;
    QString sessionId;
    QDateTime sessionStart;
    bool sending = false;
    QBasicTimer timer;
    QPointer<WebRequestManager> manager; // not owned
    bool unconfiguredLogged = false;
    GAnalytics *owner = nullptr;
};

void GAnalyticsPrivate::log(int level, const QString &text) const
{
    if (level >= minimumLogLevel)
        qDebug("[Analytics] %s", qUtf8Printable(text));
}

QJsonObject GAnalyticsPrivate::document(const QString &name, const QHash<QString, QString> &parameters) const
{
    const QString userId = CurrentUserHandler::self()->user().id;
    QJsonObject params;
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
        params.insert(it.key(), it.value());
    params.insert(QStringLiteral("engagement_time_msec"), 100);
    params.insert(QStringLiteral("session_id"), sessionId);

    QJsonObject properties;
    properties.insert(QStringLiteral("country"), property(QLocale::countryToString(QLocale::system().country())));
    properties.insert(QStringLiteral("user"), property(userId));
    properties.insert(QStringLiteral("app_name"), property(QCoreApplication::applicationName().toUpper()));
    properties.insert(QStringLiteral("app_version"), property(QCoreApplication::applicationVersion()));
    properties.insert(QStringLiteral("session_identidier"), property(sessionId));
    properties.insert(QStringLiteral("os"), property(operatingSystem()));

    QJsonObject event {{QStringLiteral("name"), name}, {QStringLiteral("params"), params}};
    return QJsonObject {{QStringLiteral("client_id"), userId},
                        {QStringLiteral("user_properties"), properties},
                        {QStringLiteral("events"), QJsonArray {event}}};
}

void GAnalyticsPrivate::enqueue(const QJsonObject &document)
{
    queue.append(QueryBuffer {document, QDateTime::currentDateTime()});
    if (!sending && !timer.isActive())
        timer.start(QueueDelayMs, owner);
}

void GAnalyticsPrivate::setSending(bool value)
{
    if (sending == value)
        return;
    sending = value;
    emit owner->sendingChanged(value);
}

void GAnalyticsPrivate::post()
{
    timer.stop();
    if (queue.isEmpty()) {
        setSending(false);
        return;
    }
    const AnalyticsConfiguration configuration;
    if (!configuration.isComplete()) {
        if (!unconfiguredLogged) {
            unconfiguredLogged = true;
            log(ErrorLevel, QStringLiteral("the analytics endpoint, measurement id or API secret is not set: "
                                           "nothing is posted"));
        }
        queue.clear();
        setSending(false);
        return;
    }
    setSending(true);
    const QueryBuffer &head = queue.first();
    if (head.time.msecsTo(QDateTime::currentDateTime()) > MaxAgeMs) {
        queue.removeFirst();
        timer.start(0, owner);
        return;
    }
    const QByteArray body = QJsonDocument(head.postQuery).toJson(QJsonDocument::Compact);
    log(ProgressLevel, QStringLiteral("Message: %1 from queue(%2)").arg(QString::fromUtf8(body)).arg(queue.size()));

    WebRequestHeaders headers;
    headers.insert(WebRequestHeader(WebRequestHeader::knownName(WebRequestHeader::ContentType),
                                    "application/json; charset=utf-8"));
    headers.insert(WebRequestHeader(WebRequestHeader::knownName(WebRequestHeader::ContentLength),
                                    QByteArray::number(body.size())));
    const QString userAgent = QStringLiteral("%1/%2 (%3; %4)")
                                  .arg(QCoreApplication::applicationName().toUpper(),
                                       QCoreApplication::applicationVersion(), operatingSystem(),
                                       QLocale::system().name());
    headers.insert(WebRequestHeader(WebRequestHeader::knownName(WebRequestHeader::UserAgent), userAgent.toUtf8()));
    WebRequestContent content;
    content.type = WebRequestContentType::Json;
    content.bytes = body;
    const WebRequest request = WebRequestBuilder()
                                   .setMethod(WebRequestMethod::Post)
                                   .setUrl(configuration.collectUrl())
                                   .setHeaders(headers)
                                   .setContent(content)
                                   .build();
    WebRequestReply *reply = manager ? manager->run(request) : nullptr;
    if (!reply) {
        reportError(99, QStringLiteral("Can't create request!"));
        return;
    }
    QPointer<WebRequestReply> guard(reply);
    QObject::connect(reply, &WebRequestReply::finished, owner, [this, guard](const WebRequestResult &result) {
        replyFinished(result, guard ? guard->statusCode() : 0);
    });
}

void GAnalyticsPrivate::replyFinished(const WebRequestResult &result, int statusCode)
{
    switch (result.state()) {
    case AsyncOperationState::Completed:
        log(ProgressLevel, QStringLiteral("Message sent"));
        if (!queue.isEmpty())
            queue.removeFirst();
        timer.start(0, owner);
        break;
    case AsyncOperationState::Failed:
        reportError(statusCode, result.error() ? result.error()->text() : QString());
        break;
    default:
        // A cancelled post keeps its document and ends the sending, so the
        // next event or the end of the session posts again.
        setSending(false);
        break;
    }
}

void GAnalyticsPrivate::reportError(int code, const QString &text)
{
    setSending(false);
    log(ErrorLevel, QStringLiteral("Error posting message: %1").arg(text));
    emit owner->error(code);
}

GAnalytics::GAnalytics(WebRequestManager *manager, QObject *parent)
    : QObject(parent)
    , d(new GAnalyticsPrivate)
{
    d->owner = this;
    d->manager = manager;
}

GAnalytics::~GAnalytics()
{
    d->timer.stop();
}

bool GAnalytics::isSending() const
{
    return d->sending;
}

void GAnalytics::startSession()
{
    d->sessionId = QUuid::createUuid().toString();
    d->sessionStart = QDateTime::currentDateTime();
    sendEvent(QStringLiteral("connected"), {{QStringLiteral("session_id"), d->sessionId}});
}

void GAnalytics::endSession()
{
    // An end without a start reports no time.
    const qint64 duration = d->sessionStart.isValid()
        ? QDateTime::currentDateTime().toSecsSinceEpoch() - d->sessionStart.toSecsSinceEpoch()
        : 0;
    sendEvent(QStringLiteral("disconnected"),
              {{QStringLiteral("session_id"), d->sessionId}, {QStringLiteral("duration"), QString::number(duration)}});
    if (!d->sending)
        d->post();
    d->sessionId.clear();
    d->sessionStart = QDateTime();
}

void GAnalytics::sendScreenView(const QString &title, const QString &location)
{
    sendEvent(QStringLiteral("page_view"),
              {{QStringLiteral("page_title"), title}, {QStringLiteral("page_location"), location}});
}

void GAnalytics::sendEvent(const QString &name, const QHash<QString, QString> &parameters)
{
    d->enqueue(d->document(name, parameters));
}

void GAnalytics::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == d->timer.timerId())
        d->post();
}
