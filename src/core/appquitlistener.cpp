#include "core/appquitlistener.h"

#include <QCoreApplication>
#include <QPointer>

class AppQuitListenerPrivate
{
public:
    void initialize() { aboutToQuit = false; }

    bool aboutToQuit = false;
    QPointer<QCoreApplication> application;
    QMetaObject::Connection connection;
};

AppQuitListener::AppQuitListener()
    : d(new AppQuitListenerPrivate)
{
    d->initialize();
}

AppQuitListener::~AppQuitListener() = default;

AppQuitListener *AppQuitListener::shared()
{
    static AppQuitListener *const listener = [] {
        static AppQuitListener instance;
        // A first use on another thread (a deleter run by a worker) must not
        // bind the listener to that thread: it follows the application.
        if (QCoreApplication *app = QCoreApplication::instance()) {
            if (instance.thread() != app->thread())
                instance.moveToThread(app->thread());
        }
        return &instance;
    }();
    return listener;
}

void AppQuitListener::install(QCoreApplication *application)
{
    if (application == d->application.data())
        return;
    if (d->connection)
        QObject::disconnect(d->connection);
    d->connection = QMetaObject::Connection();
    d->application = application;
    if (!application) {
        d->aboutToQuit = false;
        return;
    }
    if (QCoreApplication::closingDown()) {
        setAboutToQuit(true);
        return;
    }
    d->connection = connect(application, &QCoreApplication::aboutToQuit, this, [this] { setAboutToQuit(true); });
    d->aboutToQuit = false;
}

bool AppQuitListener::isAboutToQuit() const
{
    return d->aboutToQuit;
}

void AppQuitListener::setAboutToQuit(bool aboutToQuit)
{
    if (d->aboutToQuit == aboutToQuit)
        return;
    d->aboutToQuit = aboutToQuit;
    if (aboutToQuit)
        emit this->aboutToQuit();
}
