#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <memory>

class GAnalyticsPrivate;
class WebRequestManager;

// Sends usage events to the analytics measurement service: each event is
// one JSON document, queued with the time it was made and posted one at a
// time, in order, 10 s after the first of a quiet time (at once from
// endSession). Keeps the analytics session: an id sent with every event and
// the duration reported at its end. Posts only where the analytics
// configuration is complete; otherwise queued documents are dropped (the log
// says so once). A failed post keeps its document and waits for the next
// event or endSession. GUI thread.
class GAnalytics : public QObject
{
    Q_OBJECT

public:
    // `manager` is not owned.
    explicit GAnalytics(WebRequestManager *manager, QObject *parent = nullptr);
    // Queued documents are dropped.
    ~GAnalytics() override;

    bool isSending() const;

    void startSession();
    void endSession();
    void sendScreenView(const QString &title, const QString &location);
    void sendEvent(const QString &name, const QHash<QString, QString> &parameters);

signals:
    void sendingChanged(bool sending);
    // 99: the request could not be made; otherwise the HTTP status.
    void error(int code);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    friend class GAnalyticsPrivate;
    std::unique_ptr<GAnalyticsPrivate> d;
};
