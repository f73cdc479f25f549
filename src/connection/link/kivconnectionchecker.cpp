#include "connection/link/kivconnectionchecker.h"

#include "core/asyncoperationresult.h"
#include "core/error.h"
#include "core/futurewrapper.h"

#include <QTcpSocket>
#include <QThreadPool>
#include <QTimerEvent>
#include <QtConcurrent>

#include <atomic>

namespace {

using ProbeResult = AsyncOperationResult<void, Error>;

// Pool thread: works on its own copy of the URL and its own socket.
ProbeResult probe(const StrongShortUrl &url)
{
    QTcpSocket socket;
    socket.connectToHost(url.host, url.port, QIODevice::NotOpen, QAbstractSocket::AnyIPProtocol);
    if (socket.waitForConnected(500)) {
        socket.disconnectFromHost();
        return ProbeResult(AsyncOperationState::Completed);
    }
    return ProbeResult(AsyncOperationState::Failed, Error(socket.errorString(), int(socket.error())));
}

} // namespace

class KivConnectionCheckerPrivate
{
public:
    void runProbe();
    void cancelProbe();
    void reconnected(const ProbeResult &result, quint64 probeId);

    std::chrono::seconds interval {10};
    StrongShortUrl url;
    QBasicTimer timer;
    FutureWrapper<void, Error> *wrapper = nullptr; // child of the owner
    // Counts started probes; a result whose probe is no longer the current
    // one was cancelled and is dropped.
    quint64 currentProbe = 0;
    bool probeRunning = false;
    KivConnectionChecker *owner = nullptr;
};

void KivConnectionCheckerPrivate::runProbe()
{
    const StrongShortUrl copy = url;
    const quint64 id = ++currentProbe;
    probeRunning = true;
    QFuture<ProbeResult> future = QtConcurrent::run(QThreadPool::globalInstance(), [copy] { return probe(copy); });
    wrapper->bind(future, [this, id](const ProbeResult &result) { reconnected(result, id); });
}

void KivConnectionCheckerPrivate::cancelProbe()
{
    if (probeRunning) {
        probeRunning = false;
        ++currentProbe; // its result, when it comes, is not a restored connection
    }
}

void KivConnectionCheckerPrivate::reconnected(const ProbeResult &result, quint64 probeId)
{
    if (probeId != currentProbe || result.state() == AsyncOperationState::Canceled)
        return;
    probeRunning = false;
    if (!result.hasError()) {
        emit owner->connectionRestored();
        return;
    }
    qWarning("KivConnectionCheckerPrivate::reconnected: connect to server(%s) failed - error %i (%s)",
             qUtf8Printable(url.toString()), int(result.error()->code()), qUtf8Printable(result.error()->text()));
    timer.start(int(interval.count() * 1000), owner);
}

KivConnectionChecker::KivConnectionChecker(QObject *parent)
    : QObject(parent)
    , d(new KivConnectionCheckerPrivate)
{
    d->owner = this;
    d->wrapper = new FutureWrapper<void, Error>(this);
}

KivConnectionChecker::~KivConnectionChecker()
{
    d->timer.stop();
    d->cancelProbe();
    // The wrapper (a child) waits for a running probe when it is replaced;
    // here its delivery is dropped with it.
    delete d->wrapper;
    d->wrapper = nullptr;
}

std::chrono::seconds KivConnectionChecker::interval() const
{
    return d->interval;
}

void KivConnectionChecker::setInterval(std::chrono::seconds interval)
{
    if (interval < std::chrono::seconds(2))
        interval = std::chrono::seconds(1);
    if (interval == d->interval)
        return;
    d->interval = interval;
    d->timer.stop();
    d->cancelProbe();
}

const StrongShortUrl &KivConnectionChecker::url() const
{
    return d->url;
}

void KivConnectionChecker::setUrl(const StrongShortUrl &url)
{
    if (url == d->url)
        return;
    d->timer.stop();
    d->cancelProbe();
    d->url = url;
}

bool KivConnectionChecker::isReconnectStarted() const
{
    return d->timer.isActive();
}

void KivConnectionChecker::startReconnect()
{
    if (d->url.host.isEmpty()) {
        qWarning("KivConnectionChecker::startReconnect: url is empty");
        return;
    }
    d->timer.start(int(d->interval.count() * 1000), this);
}

void KivConnectionChecker::stopReconnect()
{
    d->timer.stop();
    d->cancelProbe();
}

void KivConnectionChecker::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != d->timer.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    d->timer.stop();
    d->runProbe();
}
