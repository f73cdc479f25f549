#include "core/appquitlistener.h"
#include "core/deletelater.h"

#include "support/testmain.h"

#include <QPointer>
#include <QSignalSpy>
#include <QThread>

#include <memory>

// Runs the application's quit announcement the way QCoreApplication::exec()
// does when its loop ends.
static void announceQuit()
{
    QVERIFY(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection));
}

class TestAppQuitListener : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The first use happens on a worker thread (a deleter run there); the
        // listener still belongs to the application's thread.
        std::unique_ptr<QThread> worker(QThread::create([] { AppQuitListener::shared(); }));
        worker->start();
        worker->wait();
        QCOMPARE(AppQuitListener::shared()->thread(), QCoreApplication::instance()->thread());
    }

    void init() { AppQuitListener::shared()->install(nullptr); }

    void sharedIsOneInstance() { QCOMPARE(AppQuitListener::shared(), AppQuitListener::shared()); }

    void deleteLaterWaitsForEventLoopWhileRunning()
    {
        AppQuitListener::shared()->install(QCoreApplication::instance());
        QVERIFY(!AppQuitListener::shared()->isAboutToQuit());
        QPointer<QObject> object = new QObject;
        DeleteLater()(object);
        QVERIFY(object); // still there until the event loop runs
        QTRY_VERIFY(!object);
        DeleteLater()(nullptr);
    }

    void quitIsAnnouncedOnceAndDeletionBecomesImmediate()
    {
        AppQuitListener *listener = AppQuitListener::shared();
        listener->install(QCoreApplication::instance());
        QSignalSpy spy(listener, &AppQuitListener::aboutToQuit);
        announceQuit();
        QVERIFY(listener->isAboutToQuit());
        QCOMPARE(spy.count(), 1);
        announceQuit();
        QCOMPARE(spy.count(), 1);

        QPointer<QObject> object = new QObject;
        DeleteLater()(object);
        QVERIFY(!object); // deleted at once

        std::unique_ptr<QObject, DeleteLater> owned(new QObject);
        QPointer<QObject> watched = owned.get();
        owned.reset();
        QVERIFY(!watched);
    }

    void installingResetsTheFlag()
    {
        AppQuitListener *listener = AppQuitListener::shared();
        listener->install(QCoreApplication::instance());
        announceQuit();
        QVERIFY(listener->isAboutToQuit());
        QSignalSpy spy(listener, &AppQuitListener::aboutToQuit);
        listener->install(QCoreApplication::instance()); // the same application: nothing
        QVERIFY(listener->isAboutToQuit());
        listener->install(nullptr);
        QVERIFY(!listener->isAboutToQuit());
        QCOMPARE(spy.count(), 0);

        listener->install(QCoreApplication::instance());
        QVERIFY(!listener->isAboutToQuit());
        announceQuit();
        QCOMPARE(spy.count(), 1);
    }

    void detachedListenerIgnoresQuit()
    {
        AppQuitListener *listener = AppQuitListener::shared();
        listener->install(QCoreApplication::instance());
        listener->install(nullptr); // disconnects from the application
        announceQuit();
        QVERIFY(!listener->isAboutToQuit());
    }
};

VESTO_TEST_GUILESS_MAIN(TestAppQuitListener)
#include "tst_appquitlistener.moc"
