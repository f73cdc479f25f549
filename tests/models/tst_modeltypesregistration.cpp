#include "models/modeltypesregistration.h"

#include "support/testmain.h"

#include <QtTest>

namespace {

class Emitter : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    void roles(const ModelDataRoles &roles);
    void event(const ModelSharedEvent &event);
};

} // namespace

class TestModelTypesRegistration : public QObject
{
    Q_OBJECT

private slots:
    // Runs first in a fresh process, before anything asks for a type's id
    // (qMetaTypeId registers a declared type by itself): the names are
    // known only through the registration.
    void initTestCase()
    {
        QCOMPARE(QMetaType::type("ModelDataRoles"), int(QMetaType::UnknownType));
        QCOMPARE(QMetaType::type("ModelSharedEvent"), int(QMetaType::UnknownType));
        ModelTypesRegistration registration;
        QVERIFY(QMetaType::type("ModelDataRoles") != QMetaType::UnknownType);
        QVERIFY(QMetaType::type("ModelSharedEvent") != QMetaType::UnknownType);
    }

    void rolesAreAnAliasOfIntVector()
    {
        QCOMPARE(QMetaType::type("ModelDataRoles"), qMetaTypeId<QVector<int>>());
        // A second registration changes nothing.
        ModelTypesRegistration again;
        QCOMPARE(QMetaType::type("ModelDataRoles"), qMetaTypeId<QVector<int>>());
        QVERIFY(QMetaType::type("ModelSharedEvent") != QMetaType::UnknownType);
        QCOMPARE(QMetaType::type("ModelSharedEvent"), qMetaTypeId<ModelSharedEvent>());
    }

    void namedTypes_data()
    {
        QTest::addColumn<QByteArray>("name");
        for (const char *name : {"IndexRange", "IndexRanges", "GridRect", "ItemModelEventType",
                                 "PartyType", "PartyId", "PartyIds", "SearchId", "SearchIds"})
            QTest::newRow(name) << QByteArray(name);
    }

    // The value types of listeners, trees and searches travel by name.
    void namedTypes()
    {
        QFETCH(QByteArray, name);
        const int id = QMetaType::type(name.constData());
        QVERIFY(id != QMetaType::UnknownType);
        QVERIFY(QMetaType::isRegistered(id));
    }

    void queuedSignalsDeliverRolesAndTheSameEvent()
    {
        Emitter emitter;
        QThread thread;
        QObject receiver;
        receiver.moveToThread(&thread);
        thread.start();

        ModelDataRoles receivedRoles;
        ModelSharedEvent receivedEvent;
        std::atomic<int> deliveries{0};
        connect(&emitter, &Emitter::roles, &receiver, [&](const ModelDataRoles &roles) {
            receivedRoles = roles;
            ++deliveries;
        }, Qt::QueuedConnection);
        connect(&emitter, &Emitter::event, &receiver, [&](const ModelSharedEvent &event) {
            receivedEvent = event;
            ++deliveries;
        }, Qt::QueuedConnection);

        // The event classes come with the listeners; the pointer is only
        // compared here, never dereferenced.
        auto owner = std::make_shared<int>(7);
        const ModelSharedEvent event(owner, reinterpret_cast<ModelEvent *>(owner.get()));
        emit emitter.roles({Qt::DisplayRole, Qt::UserRole});
        emit emitter.event(event);
        QTRY_COMPARE(deliveries.load(), 2);
        thread.quit();
        thread.wait();

        QCOMPARE(receivedRoles, ModelDataRoles({Qt::DisplayRole, Qt::UserRole}));
        QCOMPARE(receivedEvent.get(), event.get());
        QCOMPARE(owner.use_count(), 3L); // owner, event, receivedEvent
    }
};

VESTO_TEST_GUILESS_MAIN(TestModelTypesRegistration)
#include "tst_modeltypesregistration.moc"
