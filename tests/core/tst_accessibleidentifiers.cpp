#include "core/accessibleidentifiercompoundhandler.h"
#include "core/accessibleidentifierhandler.h"
#include "core/accessibleidentifierproxyhandler.h"

#include "support/testmain.h"

class tst_AccessibleIdentifiers : public QObject
{
    Q_OBJECT

private slots:
    void simpleHandler();
    void enabledFlag();
    void compoundUnitesEnabledMembers();
    void compoundAddAndRemove();
    void compoundForgetsDestroyedMember();
    void compoundRemoveHandlers();
    void proxyFollowsSource();
    void proxyAlwaysAnnouncesNewSource();
    void proxyForgetsDestroyedSource();
};

namespace {

QStringSet set(std::initializer_list<QString> values)
{
    return QStringSet(values);
}

QStringSet lastSet(const QSignalSpy &spy)
{
    return spy.last().at(0).value<QStringSet>();
}

} // namespace

void tst_AccessibleIdentifiers::simpleHandler()
{
    AccessibleIdentifierSimpleHandler handler;
    QSignalSpy spy(&handler, &AccessibleIdentifierHandler::identifiersChanged);
    QVERIFY(handler.identifiers().isEmpty());
    handler.setIdentifiers(set({"a", "b"}));
    handler.setIdentifiers(set({"b", "a"}));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(lastSet(spy), set({"a", "b"}));

    handler.addIdentifiers(set({"a"}));
    QCOMPARE(spy.count(), 1); // already contained
    handler.addIdentifiers(set({"a", "c"}));
    QCOMPARE(spy.count(), 2);
    QCOMPARE(lastSet(spy), set({"a", "b", "c"}));

    handler.removeIdentifiers(set({"x"}));
    QCOMPARE(spy.count(), 2);
    handler.removeIdentifiers(set({"a", "x"}));
    QCOMPARE(spy.count(), 3);
    QCOMPARE(handler.identifiers(), set({"b", "c"}));
}

void tst_AccessibleIdentifiers::enabledFlag()
{
    AccessibleIdentifierSimpleHandler handler;
    QSignalSpy spy(&handler, &AccessibleIdentifierHandler::enabledChanged);
    QVERIFY(handler.isEnabled());
    handler.setEnabled(true);
    QCOMPARE(spy.count(), 0);
    handler.setEnabled(false);
    handler.setEnabled(false);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toBool(), false);
}

void tst_AccessibleIdentifiers::compoundUnitesEnabledMembers()
{
    AccessibleIdentifierSimpleHandler first, second;
    first.setIdentifiers(set({"alpha", "beta"}));
    second.setIdentifiers(set({"gamma"}));
    second.setEnabled(false);

    AccessibleIdentifierCompoundHandler compound;
    QSignalSpy spy(&compound, &AccessibleIdentifierHandler::identifiersChanged);
    compound.addHandler(&first);
    compound.addHandler(&second);
    QCOMPARE(compound.identifiers(), set({"alpha", "beta"}));
    QCOMPARE(spy.count(), 1);

    second.setEnabled(true);
    QCOMPARE(compound.identifiers(), set({"alpha", "beta", "gamma"}));
    QCOMPARE(spy.count(), 2);

    // A disabled member's changes do not count.
    second.setEnabled(false);
    QCOMPARE(spy.count(), 3);
    second.setIdentifiers(set({"delta"}));
    QCOMPARE(spy.count(), 3);
    QCOMPARE(compound.identifiers(), set({"alpha", "beta"}));

    // An enabled member's changes do.
    first.addIdentifiers(set({"epsilon"}));
    QCOMPARE(compound.identifiers(), set({"alpha", "beta", "epsilon"}));
    QCOMPARE(lastSet(spy), set({"alpha", "beta", "epsilon"}));

    // Overlapping members: removing one identifier that another still has
    // changes nothing.
    AccessibleIdentifierSimpleHandler third;
    third.setIdentifiers(set({"alpha"}));
    compound.addHandler(&third);
    const int count = spy.count();
    third.setIdentifiers(QStringSet());
    QCOMPARE(spy.count(), count);
}

void tst_AccessibleIdentifiers::compoundAddAndRemove()
{
    AccessibleIdentifierCompoundHandler compound;
    QSignalSpy spy(&compound, &AccessibleIdentifierHandler::identifiersChanged);
    compound.addHandler(nullptr);

    AccessibleIdentifierSimpleHandler empty;
    compound.addHandler(&empty); // enabled but empty: nothing changes
    QCOMPARE(spy.count(), 0);

    AccessibleIdentifierSimpleHandler disabled;
    disabled.setIdentifiers(set({"x"}));
    disabled.setEnabled(false);
    compound.addHandler(&disabled);
    QCOMPARE(spy.count(), 0);
    QVERIFY(compound.identifiers().isEmpty());

    AccessibleIdentifierSimpleHandler member;
    member.setIdentifiers(set({"m"}));
    compound.addHandler(&member);
    compound.addHandler(&member);
    QCOMPARE(compound.handlers().size(), 3);
    QCOMPARE(compound.identifiers(), set({"m"}));

    compound.removeHandler(&member);
    QCOMPARE(compound.identifiers(), QStringSet());
    QCOMPARE(spy.count(), 2);
    // No longer followed.
    member.setIdentifiers(set({"n"}));
    QCOMPARE(spy.count(), 2);
    compound.removeHandler(&member);
    QCOMPARE(compound.handlers().size(), 2);
}

void tst_AccessibleIdentifiers::compoundForgetsDestroyedMember()
{
    AccessibleIdentifierCompoundHandler compound;
    AccessibleIdentifierSimpleHandler stays;
    stays.setIdentifiers(set({"s"}));
    compound.addHandler(&stays);
    auto *goes = new AccessibleIdentifierSimpleHandler;
    goes->setIdentifiers(set({"g"}));
    compound.addHandler(goes);
    auto *disabledGoes = new AccessibleIdentifierSimpleHandler;
    disabledGoes->setEnabled(false);
    disabledGoes->setIdentifiers(set({"d"}));
    compound.addHandler(disabledGoes);
    QCOMPARE(compound.identifiers(), set({"s", "g"}));

    QSignalSpy spy(&compound, &AccessibleIdentifierHandler::identifiersChanged);
    delete disabledGoes;
    QCOMPARE(spy.count(), 0);
    delete goes;
    QCOMPARE(spy.count(), 1);
    QCOMPARE(compound.identifiers(), set({"s"}));
    QCOMPARE(compound.handlers().size(), 1);
}

void tst_AccessibleIdentifiers::compoundRemoveHandlers()
{
    AccessibleIdentifierCompoundHandler compound;
    AccessibleIdentifierSimpleHandler a, b;
    a.setIdentifiers(set({"a"}));
    b.setIdentifiers(set({"b"}));
    compound.addHandler(&a);
    compound.addHandler(&b);
    QSignalSpy spy(&compound, &AccessibleIdentifierHandler::identifiersChanged);
    compound.removeHandlers();
    QCOMPARE(spy.count(), 1);
    QVERIFY(compound.identifiers().isEmpty());
    QVERIFY(compound.handlers().isEmpty());
    a.setIdentifiers(set({"z"}));
    b.setEnabled(false);
    QCOMPARE(spy.count(), 1);
}

void tst_AccessibleIdentifiers::proxyFollowsSource()
{
    AccessibleIdentifierSimpleHandler source;
    source.setIdentifiers(set({"v1", "v2"}));
    AccessibleIdentifierProxyHandler proxy;
    QVERIFY(proxy.identifiers().isEmpty());
    QSignalSpy spy(&proxy, &AccessibleIdentifierHandler::identifiersChanged);
    proxy.setSourceHandler(&source);
    QCOMPARE(proxy.sourceHandler(), &source);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(lastSet(spy), set({"v1", "v2"}));

    source.addIdentifiers(set({"v3"}));
    QCOMPARE(spy.count(), 2);
    QCOMPARE(lastSet(spy), set({"v1", "v2", "v3"}));

    // Disabling: the proxy reports the empty set, and says so.
    source.setEnabled(false);
    QCOMPARE(proxy.identifiers(), QStringSet());
    QCOMPARE(spy.count(), 3);
    QCOMPARE(lastSet(spy), QStringSet());
    source.setIdentifiers(set({"hidden"}));
    QCOMPARE(spy.count(), 3);
    source.setEnabled(true);
    QCOMPARE(spy.count(), 4);
    QCOMPARE(lastSet(spy), set({"hidden"}));

    // A source with an empty set changes nothing by its flag.
    AccessibleIdentifierSimpleHandler empty;
    proxy.setSourceHandler(&empty);
    QCOMPARE(spy.count(), 5);
    empty.setEnabled(false);
    QCOMPARE(spy.count(), 5);

    // The old source is no longer followed.
    source.setIdentifiers(set({"old"}));
    QCOMPARE(spy.count(), 5);
}

void tst_AccessibleIdentifiers::proxyAlwaysAnnouncesNewSource()
{
    AccessibleIdentifierSimpleHandler a, b;
    a.setIdentifiers(set({"same"}));
    b.setIdentifiers(set({"same"}));
    AccessibleIdentifierProxyHandler proxy;
    proxy.setSourceHandler(&a);
    QSignalSpy spy(&proxy, &AccessibleIdentifierHandler::identifiersChanged);
    proxy.setSourceHandler(&a);
    QCOMPARE(spy.count(), 0);
    proxy.setSourceHandler(&b);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(lastSet(spy), set({"same"}));
    proxy.setSourceHandler(nullptr);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(lastSet(spy), QStringSet());
}

void tst_AccessibleIdentifiers::proxyForgetsDestroyedSource()
{
    AccessibleIdentifierProxyHandler proxy;
    auto *source = new AccessibleIdentifierSimpleHandler;
    source->setIdentifiers(set({"x"}));
    proxy.setSourceHandler(source);
    QSignalSpy spy(&proxy, &AccessibleIdentifierHandler::identifiersChanged);
    delete source;
    QCOMPARE(spy.count(), 0);
    QCOMPARE(proxy.sourceHandler(), nullptr);
    QVERIFY(proxy.identifiers().isEmpty());
    AccessibleIdentifierSimpleHandler next;
    proxy.setSourceHandler(&next);
    QCOMPARE(spy.count(), 1);
}

VESTO_TEST_GUILESS_MAIN(tst_AccessibleIdentifiers)
#include "tst_accessibleidentifiers.moc"
