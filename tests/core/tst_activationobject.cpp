#include "core/activationproxyobject.h"
#include "core/compoundactivationobject.h"
#include "core/compoundobjectavailability.h"
#include "core/objectavailability.h"

#include "support/testmain.h"

#include <QSignalSpy>

#include <memory>

namespace {
class Switch : public ActivationObject
{
public:
    explicit Switch(bool on = false)
    {
        setActivated(on);
    }
    using ActivationObject::setActivated;
};

QList<bool> values(const QSignalSpy &spy)
{
    QList<bool> result;
    for (const QList<QVariant> &args : spy)
        result << args.at(0).toBool();
    return result;
}
} // namespace

class TestActivationObject : public QObject
{
    Q_OBJECT

private slots:
    void storedFlagSignalsRealChanges()
    {
        Switch s;
        QVERIFY(!s.isActivated());
        QSignalSpy spy(&s, &AbstractActivationObject::activationChanged);
        s.setActivated(true);
        s.setActivated(true);
        s.setActivated(false);
        QCOMPARE(values(spy), QList<bool>({true, false}));

        ObjectAvailability a;
        QVERIFY(!a.isAvailable());
        QSignalSpy aspy(&a, &AbstractObjectAvailability::availableChanged);
        QVERIFY(aspy.isValid());
        a.setAvailable(false);
        QCOMPARE(aspy.count(), 0);
        a.setAvailable(true);
        QCOMPARE(values(aspy), QList<bool>({true}));
    }

    void emptyCompoundIsOff()
    {
        CompoundActivationObject compound;
        QVERIFY(!compound.isActivated());
        Switch on(true);
        compound.addActivationObject(&on);
        QVERIFY(compound.isActivated());
        compound.addActivationObject(nullptr);
        compound.addActivationObject(&on);
        QCOMPARE(compound.activationObjects().size(), 1);
    }

    void compoundFollowsMembers()
    {
        CompoundActivationObject compound;
        Switch a(true), b(true);
        compound.addActivationObject(&a);
        compound.addActivationObject(&b);
        QVERIFY(compound.isActivated());
        QSignalSpy spy(&compound, &AbstractActivationObject::activationChanged);
        a.setActivated(false);
        QVERIFY(!compound.isActivated());
        a.setActivated(true);
        QVERIFY(compound.isActivated());
        QCOMPARE(values(spy), QList<bool>({false, true}));

        Switch off;
        compound.addActivationObject(&off); // an off member turns it off
        QVERIFY(!compound.isActivated());
        Switch on(true);
        compound.addActivationObject(&on); // stays off because of `off`
        QVERIFY(!compound.isActivated());
        compound.removeActivationObject(&off);
        QVERIFY(compound.isActivated());
        off.setActivated(false);
        off.setActivated(true); // no longer followed
        QCOMPARE(values(spy), QList<bool>({false, true, false, true}));
    }

    void destroyedMemberIsRemoved()
    {
        CompoundActivationObject compound;
        Switch on(true);
        compound.addActivationObject(&on);
        auto off = std::make_unique<Switch>(false);
        compound.addActivationObject(off.get());
        QVERIFY(!compound.isActivated());
        off.reset();
        QVERIFY(compound.isActivated());
        QCOMPARE(compound.activationObjects().size(), 1);
    }

    void proxyFollowsAndForgets()
    {
        ActivationProxyObject proxy;
        QVERIFY(!proxy.isActivated());
        QSignalSpy spy(&proxy, &AbstractActivationObject::activationChanged);
        auto first = std::make_unique<Switch>(true);
        Switch second(true);
        proxy.setSourceObject(first.get());
        QCOMPARE(values(spy), QList<bool>({true}));
        proxy.setSourceObject(&second); // on to on: nothing
        QCOMPARE(spy.count(), 1);
        second.setActivated(false);
        QCOMPARE(values(spy), QList<bool>({true, false}));
        first->setActivated(false); // no longer the source
        QCOMPARE(spy.count(), 2);

        second.setActivated(true);
        proxy.setSourceObject(first.get());
        spy.clear();
        first->setActivated(true);
        QCOMPARE(values(spy), QList<bool>({true}));
        first.reset(); // destroyed: false afterwards, without a signal
        QCOMPARE(spy.count(), 1);
        QVERIFY(!proxy.isActivated());
        QCOMPARE(proxy.sourceObject(), nullptr);
    }

    void compoundAvailability()
    {
        CompoundObjectAvailability compound;
        QVERIFY(!compound.isAvailable());
        QSignalSpy spy(&compound, &AbstractObjectAvailability::availableChanged);
        ObjectAvailability a, b;
        a.setAvailable(true);
        compound.addAvailability(&a);
        QVERIFY(compound.isAvailable());
        compound.addAvailability(&b); // off: turns it off
        QVERIFY(!compound.isAvailable());
        b.setAvailable(true);
        QVERIFY(compound.isAvailable());
        a.setAvailable(false);
        QVERIFY(!compound.isAvailable());
        {
            ObjectAvailability gone;
            compound.addAvailability(&gone);
        }
        compound.removeAvailability(&a);
        QVERIFY(compound.isAvailable());
        QCOMPARE(compound.availabilities().size(), 1);
        QCOMPARE(values(spy), QList<bool>({true, false, true, false, true}));
    }

    void availabilitySignalCanBeQueued()
    {
        ObjectAvailability a;
        bool received = false;
        connect(&a, &AbstractObjectAvailability::availableChanged, this, [&](bool v) { received = v; },
                Qt::QueuedConnection);
        a.setAvailable(true);
        QVERIFY(!received);
        QTRY_VERIFY(received);
    }
};

VESTO_TEST_GUILESS_MAIN(TestActivationObject)
#include "tst_activationobject.moc"
