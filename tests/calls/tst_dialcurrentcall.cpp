#include "app/base/settings/settings.h"
#include "app/base/settings/settingskeys.h"
#include "calls/dial/dialcurrentcall.h"
#include "data/calls/callmodel.h"

#include "../support/testmain.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

CallInfo call(const QString &id, CallDirection direction, CallState state, const QString &number)
{
    CallInfo info;
    info.id = id;
    info.direction = direction;
    info.state = state;
    info.partyNumber = number;
    return info;
}

QString recentNumber()
{
    return Settings(Settings::ProfileScope).value(cRecentNumber).toString();
}

} // namespace

class tst_DialCurrentCall : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Settings::setDefaultProfileKey(QStringLiteral("alice/pbx1")); }
    void init()
    {
        Settings(Settings::ProfileScope).remove(cRecentNumber);
    }

    void newCalls_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("current");
        QTest::newRow("outgoing started") << int(CallDirection::Outgoing) << int(CallState::Started) << true;
        QTest::newRow("outgoing ringing") << int(CallDirection::Outgoing) << int(CallState::Ringing) << true;
        QTest::newRow("outgoing connected") << int(CallDirection::Outgoing) << int(CallState::Connected) << false;
        QTest::newRow("incoming ringing") << int(CallDirection::Incoming) << int(CallState::Ringing) << false;
    }
    void newCalls()
    {
        QFETCH(int, direction);
        QFETCH(int, state);
        QFETCH(bool, current);
        CallModel model(nullptr, nullptr, nullptr);
        DialCurrentCall follower;
        follower.setModel(&model);
        QSignalSpy spy(&follower, &DialCurrentCall::currentIndexChanged);
        model.addItem(call(QStringLiteral("c1"), CallDirection(direction), CallState(state), QStringLiteral("555")));
        QCOMPARE(spy.count(), current ? 1 : 0);
        QCOMPARE(follower.currentIndex().isValid(), current);
        QCOMPARE(recentNumber(), current ? QStringLiteral("555") : QString());
    }

    // An answered incoming call becomes current; its end drops it.
    void answeredAndEnded()
    {
        CallModel model(nullptr, nullptr, nullptr);
        DialCurrentCall follower;
        follower.setModel(&model);
        QSignalSpy spy(&follower, &DialCurrentCall::currentIndexChanged);
        model.addItem(call(QStringLiteral("c1"), CallDirection::Incoming, CallState::Ringing, QStringLiteral("301")));
        model.changeItem(call(QStringLiteral("c1"), CallDirection::Incoming, CallState::Connected, QStringLiteral("301")));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(follower.currentIndex().data().toString(), QStringLiteral("c1"));
        QCOMPARE(recentNumber(), QStringLiteral("301"));
        // Holding changes nothing.
        model.changeItem(call(QStringLiteral("c1"), CallDirection::Incoming, CallState::OnHold, QStringLiteral("301")));
        QCOMPARE(spy.count(), 1);
        model.removeItem(QStringLiteral("c1"));
        QCOMPARE(spy.count(), 2);
        QVERIFY(!spy.at(1).at(0).toModelIndex().isValid());
        QVERIFY(!follower.currentIndex().isValid());
    }

    // Removing another call keeps the current one.
    void otherRowRemoved()
    {
        CallModel model(nullptr, nullptr, nullptr);
        model.addItem(call(QStringLiteral("c0"), CallDirection::Incoming, CallState::OnHold, QStringLiteral("1")));
        DialCurrentCall follower;
        follower.setModel(&model);
        model.addItem(call(QStringLiteral("c1"), CallDirection::Outgoing, CallState::Started, QStringLiteral("2")));
        QSignalSpy spy(&follower, &DialCurrentCall::currentIndexChanged);
        model.removeItem(QStringLiteral("c0"));
        QCOMPARE(spy.count(), 0);
        QCOMPARE(follower.currentIndex().data().toString(), QStringLiteral("c1"));
    }
};

VESTO_TEST_MAIN(tst_DialCurrentCall)
#include "tst_dialcurrentcall.moc"
