#include "core/compoundreadyobject.h"
#include "core/compoundreadyproxyqobject.h"
#include "core/compoundreadyqobject.h"
#include "core/readyobject.h"
#include "core/readyobjectchange.h"
#include "core/readyproxyobject.h"
#include "core/readyproxyqobject.h"
#include "core/readyqobject.h"

#include "support/testmain.h"

#include <QSignalSpy>

#include <stdexcept>

namespace {

// A plain ready object whose state the test sets; counts its destructions.
class Flag : public ReadyObject
{
public:
    explicit Flag(bool ready = false, int *destroyed = nullptr)
        : m_destroyed(destroyed)
    {
        setReady(ready);
    }
    ~Flag() override
    {
        if (m_destroyed)
            ++*m_destroyed;
    }
    using ReadyObject::setReady;

private:
    int *m_destroyed;
};

class SignalFlag : public ReadyQObject
{
public:
    using ReadyQObject::ReadyQObject;
    using ReadyQObject::setReady;
};

// Records every call it receives.
class Recorder : public ReadyObjectObserver
{
public:
    explicit Recorder(QStringList *log, QString name = QStringLiteral("rec"))
        : m_log(log)
        , m_name(std::move(name))
    {
    }

protected:
    void objectReadyChanged(ReadyObject *, bool ready) override
    {
        *m_log << QStringLiteral("%1 changed %2").arg(m_name).arg(ready);
    }
    void objectInstalled(ReadyObject *) override { *m_log << QStringLiteral("%1 installed").arg(m_name); }
    void objectRemoved(ReadyObject *) override { *m_log << QStringLiteral("%1 removed").arg(m_name); }

private:
    QStringList *m_log;
    QString m_name;
};

} // namespace

class TestReadyObject : public QObject
{
    Q_OBJECT

private slots:
    void installIgnoresNullAndRepeats()
    {
        QStringList log;
        Recorder rec(&log);
        Flag flag;
        rec.installObject(nullptr);
        rec.installObject(&flag);
        rec.installObject(&flag);
        QCOMPARE(log, QStringList({"rec installed"}));
        QCOMPARE(rec.objects().size(), std::size_t(1));
        QCOMPARE(flag.observers().size(), std::size_t(1));

        rec.removeObject(&flag);
        rec.removeObject(&flag);
        QCOMPARE(log, QStringList({"rec installed", "rec removed"}));
        QVERIFY(flag.observers().empty());
        QVERIFY(rec.objects().empty());
    }

    void sameValueNotifiesOnce()
    {
        QStringList log;
        Recorder rec(&log);
        Flag flag;
        rec.installObject(&flag);
        log.clear();
        flag.setReady(true);
        flag.setReady(true);
        flag.setReady(false);
        QCOMPARE(log, QStringList({"rec changed 1", "rec changed 0"}));
    }

    void observersToldInOrderOfInstallation()
    {
        QStringList log;
        Recorder a(&log, QStringLiteral("a")), b(&log, QStringLiteral("b")), c(&log, QStringLiteral("c"));
        Flag flag;
        b.installObject(&flag);
        c.installObject(&flag);
        a.installObject(&flag);
        log.clear();
        flag.setReady(true);
        QCOMPARE(log, QStringList({"b changed 1", "c changed 1", "a changed 1"}));
    }

    void destroyedObjectTellsObserversLastFirst()
    {
        QStringList log;
        Recorder a(&log, QStringLiteral("a")), b(&log, QStringLiteral("b"));
        {
            Flag flag;
            a.installObject(&flag);
            b.installObject(&flag);
            log.clear();
        }
        QCOMPARE(log, QStringList({"b removed", "a removed"}));
        QVERIFY(a.objects().empty());
        QVERIFY(b.objects().empty());
    }

    void destroyedObserverLeavesSilently()
    {
        Flag flag;
        {
            QStringList log;
            Recorder rec(&log);
            rec.installObject(&flag);
        }
        QVERIFY(flag.observers().empty());
        flag.setReady(true); // must not reach the destroyed observer
    }

    void compoundWithoutObjects()
    {
        CompoundReadyObject compound;
        QVERIFY(!compound.isReady());
        QCOMPARE(compound.requiredObjectCount(), std::size_t(1));
        compound.setRequiredObjectCount(0);
        QVERIFY(compound.isReady());
        Flag flag;
        compound.installObject(&flag);
        QVERIFY(!compound.isReady());
        flag.setReady(true);
        QVERIFY(compound.isReady());
    }

    void compoundNeedsRequiredCount()
    {
        CompoundReadyObject compound;
        compound.setRequiredObjectCount(3);
        Flag a(true), b(true);
        compound.installObject(&a);
        compound.installObject(&b);
        QVERIFY(!compound.isReady());
        {
            Flag c(true);
            compound.installObject(&c);
            QVERIFY(compound.isReady());
        }
        QVERIFY(!compound.isReady()); // c destroyed
        Flag d(true);
        compound.installObject(&d);
        QVERIFY(compound.isReady());
        compound.removeObject(&a);
        QVERIFY(!compound.isReady());
        compound.setRequiredObjectCount(2); // lowered below the installed count
        QVERIFY(compound.isReady());
        b.setReady(false);
        QVERIFY(!compound.isReady());
        QVERIFY(!compound.isObjectsReady());
    }

    void proxyMirrorsAndKeepsStateWhenCleared()
    {
        ReadyProxyObject proxy;
        QVERIFY(!proxy.ownsSource());
        Flag flag(true);
        proxy.setSourceObject(&flag);
        QVERIFY(proxy.isReady());
        QCOMPARE(proxy.sourceObject(), &flag);
        flag.setReady(false);
        QVERIFY(!proxy.isReady());
        flag.setReady(true);
        proxy.setSourceObject(nullptr);
        QVERIFY(proxy.isReady());
        QVERIFY(flag.observers().empty());
    }

    void proxyForgetsDestroyedSource()
    {
        ReadyProxyObject proxy;
        {
            Flag flag(true);
            proxy.setSourceObject(&flag);
        }
        QVERIFY(proxy.isReady());
        QCOMPARE(proxy.sourceObject(), nullptr);
    }

    void owningProxyDeletesWhatItLetsGo()
    {
        int destroyed = 0;
        auto *first = new Flag(false, &destroyed);
        {
            ReadyProxyObject proxy(first);
            QVERIFY(proxy.ownsSource());
            auto *second = new Flag(true, &destroyed);
            proxy.setSourceObject(second);
            QCOMPARE(destroyed, 1);
            QVERIFY(proxy.isReady());
            proxy.setSourceObject(second); // same source: nothing
            QCOMPARE(destroyed, 1);
        }
        QCOMPARE(destroyed, 2);

        Flag kept(false, &destroyed);
        {
            ReadyProxyObject proxy;
            proxy.setSourceObject(&kept);
        }
        QCOMPARE(destroyed, 2);
    }

    void compoundProxyRefusesOtherSources()
    {
        CompoundReadyProxyQObject proxy;
        QVERIFY(!proxy.isReady());
        CompoundReadyObject *compound = proxy.sourceObject();
        QVERIFY(compound);
        QCOMPARE(compound->requiredObjectCount(), std::size_t(1));
        Flag member(true);
        compound->installObject(&member);
        QVERIFY(proxy.isReady());

        Flag notCompound(true);
        proxy.setSourceObject(&notCompound);
        QCOMPARE(proxy.sourceObject(), nullptr);
        QVERIFY(notCompound.observers().empty());
        QVERIFY(member.observers().empty()); // the owned compound was deleted
    }

    void qobjectSignalsOnlyRealChanges()
    {
        SignalFlag flag;
        QSignalSpy spy(&flag, &SignalFlag::readyDidChange);
        QVERIFY(spy.isValid());
        flag.setReady(true);
        flag.setReady(true);
        flag.setReady(false);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).toBool(), true);
        QCOMPARE(spy.at(1).at(0).toBool(), false);
    }

    // The order every listener relies on: the plain observers (a proxy, then
    // a compound, in order of installation) have changed and signalled before
    // the watched object's own readyDidChange reaches any slot.
    void plainObserversBeforeSignal()
    {
        SignalFlag flag;
        ReadyProxyQObject proxy;
        CompoundReadyQObject compound;
        QSignalSpy proxySpy(&proxy, &ReadyProxyQObject::readyDidChange);
        QSignalSpy compoundSpy(&compound, &CompoundReadyQObject::readyDidChange);
        proxy.setSourceObject(&flag);
        compound.installObject(&flag);

        QStringList order;
        connect(&proxy, &ReadyProxyQObject::readyDidChange, this, [&] {
            order << QStringLiteral("proxy");
            QCOMPARE(compoundSpy.count(), 0);
        });
        connect(&compound, &CompoundReadyQObject::readyDidChange, this, [&] { order << QStringLiteral("compound"); });
        connect(&flag, &SignalFlag::readyDidChange, this, [&](bool ready) {
            order << QStringLiteral("flag");
            QVERIFY(ready);
            QVERIFY(proxy.isReady());
            QVERIFY(compound.isReady());
            QCOMPARE(proxySpy.count(), 1);
            QCOMPARE(compoundSpy.count(), 1);
        });
        QSignalSpy flagSpy(&flag, &SignalFlag::readyDidChange);
        flag.setReady(true);
        QCOMPARE(order, QStringList({"proxy", "compound", "flag"}));
        QCOMPARE(flagSpy.count(), 1);
    }

    // Depth first up the chain: a proxy's own watchers change and signal
    // before the proxy signals, and all of that before the next watcher of
    // the source is told; the source signals last.
    void chainIsToldDepthFirst()
    {
        SignalFlag flag;
        ReadyProxyQObject proxy;
        CompoundReadyQObject overProxy;
        CompoundReadyQObject sibling;
        proxy.setSourceObject(&flag);
        overProxy.installObject(&proxy);
        sibling.installObject(&flag);

        QStringList order;
        const auto record = [&order](const QString &name) {
            return [&order, name](bool ready) { order << QStringLiteral("%1 %2").arg(name).arg(ready); };
        };
        connect(&flag, &SignalFlag::readyDidChange, this, record(QStringLiteral("flag")));
        connect(&proxy, &ReadyProxyQObject::readyDidChange, this, record(QStringLiteral("proxy")));
        connect(&overProxy, &CompoundReadyQObject::readyDidChange, this, record(QStringLiteral("overProxy")));
        connect(&sibling, &CompoundReadyQObject::readyDidChange, this, record(QStringLiteral("sibling")));

        flag.setReady(true);
        flag.setReady(false);
        QCOMPARE(order, QStringList({"overProxy 1", "proxy 1", "sibling 1", "flag 1", "overProxy 0", "proxy 0",
                                     "sibling 0", "flag 0"}));
    }

    // An observer whose reaction destroys the watched object: the other
    // observers and the Qt signal are not reached through a dead object.
    void objectDestroyedByObserver()
    {
        auto *flag = new SignalFlag;
        QStringList log;
        struct Killer : ReadyObjectObserver
        {
            QStringList *log;
            SignalFlag **target;
            void objectReadyChanged(ReadyObject *, bool) override
            {
                *log << QStringLiteral("killer");
                delete *target;
                *target = nullptr;
            }
        } killer;
        killer.log = &log;
        killer.target = &flag;
        Recorder after(&log, QStringLiteral("after"));
        killer.installObject(flag);
        after.installObject(flag);
        log.clear();
        bool signalled = false;
        connect(flag, &SignalFlag::readyDidChange, this, [&] { signalled = true; });
        flag->setReady(true);
        QCOMPARE(flag, nullptr);
        QCOMPARE(log, QStringList({"killer", "after removed"}));
        QVERIFY(!signalled);
        QVERIFY(killer.objects().empty());
    }

    void queuedSignalCarriesTag()
    {
        SignalFlag flag;
        bool received = false;
        connect(&flag, &SignalFlag::readyDidChange, this, [&](bool ready) { received = ready; }, Qt::QueuedConnection);
        flag.setReady(true);
        QVERIFY(!received);
        QTRY_VERIFY(received);
    }

    void changeScopeOrder()
    {
        SignalFlag flag;
        QSignalSpy spy(&flag, &SignalFlag::readyDidChange);
        {
            ReadyObjectChange change(&flag, false);
            QCOMPARE(spy.count(), 0); // already not ready
        }
        {
            ReadyObjectChange change(&flag, true);
            QCOMPARE(spy.count(), 0); // "ready" is announced after the change
        }
        QCOMPARE(spy.count(), 1);
        {
            ReadyObjectChange change(&flag, false);
            QCOMPARE(spy.count(), 2); // "not ready" is announced before it
            QVERIFY(!flag.isReady());
        }
        QVERIFY(!flag.isReady());
        try {
            ReadyObjectChange change(&flag, true);
            throw std::runtime_error("content change failed");
        } catch (const std::runtime_error &) {
        }
        QVERIFY(flag.isReady());
        ReadyObjectChange none(nullptr, true); // no object: nothing to do
    }
};

VESTO_TEST_GUILESS_MAIN(TestReadyObject)
#include "tst_readyobject.moc"
