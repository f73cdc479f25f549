// The Linux desktop's screen lock and input idle time.

#include "app/activity/desktopactivity.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QObject>

#include <xcb/screensaver.h>
#include <xcb/xcb.h>

#include <cstdlib>

namespace {

const char *const Service = "org.freedesktop.ScreenSaver";
const char *const Path = "/org/freedesktop/ScreenSaver";
const char *const Interface = "org.freedesktop.ScreenSaver";
// The idle time is asked every poll: a desktop that does not answer at
// once is not waited for.
constexpr int CallTimeoutMs = 250;

// The X screen-saver extension's idle time, on a connection of its own.
class XScreenSaverIdle
{
public:
    XScreenSaverIdle()
    {
        if (!std::getenv("DISPLAY"))
            return;
        int screenNumber = 0;
        m_connection = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(m_connection)) {
            xcb_disconnect(m_connection);
            m_connection = nullptr;
            return;
        }
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
        for (int i = 0; it.rem && i < screenNumber; ++i)
            xcb_screen_next(&it);
        if (it.rem)
            m_root = it.data->root;
    }
    ~XScreenSaverIdle()
    {
        if (m_connection)
            xcb_disconnect(m_connection);
    }

    // Seconds, or -1 when it cannot be read.
    qint64 idleSeconds() const
    {
        if (!m_connection || !m_root)
            return -1;
        xcb_screensaver_query_info_reply_t *reply = xcb_screensaver_query_info_reply(
            m_connection, xcb_screensaver_query_info(m_connection, m_root), nullptr);
        if (!reply)
            return -1;
        const qint64 seconds = reply->ms_since_user_input / 1000;
        std::free(reply);
        return seconds;
    }

private:
    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
};

class FreedesktopActivitySource : public QObject, public DesktopActivitySource
{
    Q_OBJECT

public:
    FreedesktopActivitySource()
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected())
            return;
        // The lock state follows the desktop's signal; it is asked once at
        // the start without waiting.
        bus.connect(QLatin1String(Service), QLatin1String(Path), QLatin1String(Interface),
                    QStringLiteral("ActiveChanged"), this, SLOT(activeChanged(bool)));
        QDBusInterface screenSaver(QLatin1String(Service), QLatin1String(Path), QLatin1String(Interface), bus);
        if (!screenSaver.isValid())
            return;
        auto *watcher = new QDBusPendingCallWatcher(screenSaver.asyncCall(QStringLiteral("GetActive")), this);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *call) {
            const QDBusPendingReply<bool> reply = *call;
            if (reply.isValid())
                m_locked = reply.value();
            call->deleteLater();
        });
    }

    bool isSessionLocked() override { return m_locked; }

    qint64 userIdleDuration() override
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (bus.isConnected()) {
            QDBusMessage call = QDBusMessage::createMethodCall(QLatin1String(Service), QLatin1String(Path),
                                                               QLatin1String(Interface),
                                                               QStringLiteral("GetSessionIdleTime"));
            const QDBusReply<uint> reply = bus.call(call, QDBus::Block, CallTimeoutMs);
            if (reply.isValid())
                return reply.value();
        }
        const qint64 seconds = m_x.idleSeconds();
        return seconds < 0 ? 0 : seconds;
    }

private slots:
    // The desktop's ActiveChanged signal.
    void activeChanged(bool active) { m_locked = active; }

private:
    bool m_locked = false;
    XScreenSaverIdle m_x;
};

} // namespace

std::unique_ptr<DesktopActivitySource> DesktopActivitySource::createNative()
{
    return std::make_unique<FreedesktopActivitySource>();
}

#include "desktopactivity_linux.moc"
