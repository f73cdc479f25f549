#include "calls/video/callvideocleaner.h"
#include "calls/video/callvideolistener.h"
#include "data/calls/callbridge.h"
#include "data/calls/callmodel.h"
#include "data/calls/callvideomanager.h"
#include "data/calls/partyvideoavailability.h"

#include "../support/testmain.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// The own side of the call video, its statuses set by the test.
class OwnSide : public CallVideoSideManager
{
public:
    OwnSide()
        : CallVideoSideManager(CallVideoSide::Current, nullptr)
    {
        setAvailable(true);
    }
    CallVideoStatus defaultStatus() const override { return CallVideoStatus::Available; }
    bool start(const QString &) override { return false; }
    bool stop(const QString &) override { return false; }
    void stopAll() override {}
    using CallVideoSideManager::setStatus;

protected:
    VideoProvider *createProvider() override { return new VideoProvider; }
};

// Every party may have video; the cleaner decides by party type itself.
class AnyPartyVideo : public PartyVideoAvailability
{
public:
    bool isAvailable(const PartyId &) const override { return true; }
};

} // namespace

class tst_CallVideoCleaner : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_own.reset(new OwnSide);
        m_calls.reset(new CallModel(m_own.get(), &m_parties, nullptr));
        CallInfo call;
        call.id = QStringLiteral("c1");
        call.globalCallId = QStringLiteral("g1");
        call.state = CallState::Connected;
        call.partyType = PartyType::User;
        call.partyId = QStringLiteral("u1");
        m_calls->addItem(call);
    }

    void stopsWhenVideoNoLongerPermitted_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("partyType");
        QTest::addColumn<bool>("videoActive");
        QTest::addColumn<int>("stops");
        QTest::newRow("becomes a chat group call") << int(CallState::Connected) << int(PartyType::ChatGroup) << true << 1;
        QTest::newRow("unknown party") << int(CallState::Connected) << int(PartyType::Unknown) << true << 1;
        QTest::newRow("still a user") << int(CallState::Connected) << int(PartyType::User) << true << 0;
        QTest::newRow("held call") << int(CallState::OnHold) << int(PartyType::ChatGroup) << true << 0;
        QTest::newRow("no active video") << int(CallState::Connected) << int(PartyType::ChatGroup) << false << 0;
    }
    void stopsWhenVideoNoLongerPermitted()
    {
        QFETCH(int, state);
        QFETCH(int, partyType);
        QFETCH(bool, videoActive);
        QFETCH(int, stops);
        if (videoActive)
            m_own->setStatus(QStringLiteral("g1"), CallVideoStatus::Active);
        CallVideoCleaner cleaner(m_calls.get(), CallBridge::instance());
        QSignalSpy spy(CallBridge::instance(), &CallBridge::stopVideoRequested);
        CallInfo call = *m_calls->getItem(QStringLiteral("c1"));
        call.state = CallState(state);
        call.partyType = PartyType(partyType);
        m_calls->changeItem(call);
        QCOMPARE(spy.count(), stops);
        if (stops)
            QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("g1"));
    }

    // The video columns themselves never trigger it.
    void videoColumnsIgnored()
    {
        CallInfo call = *m_calls->getItem(QStringLiteral("c1"));
        call.partyType = PartyType::Unknown;
        m_calls->changeItem(call);
        CallVideoCleaner cleaner(m_calls.get(), CallBridge::instance());
        QSignalSpy spy(CallBridge::instance(), &CallBridge::stopVideoRequested);
        m_own->setStatus(QStringLiteral("g1"), CallVideoStatus::Active);
        QCOMPARE(spy.count(), 0);
    }

    void withoutBridgeNothing()
    {
        m_own->setStatus(QStringLiteral("g1"), CallVideoStatus::Active);
        QObject notABridge;
        CallVideoCleaner cleaner(m_calls.get(), &notABridge);
        QSignalSpy spy(CallBridge::instance(), &CallBridge::stopVideoRequested);
        CallInfo call = *m_calls->getItem(QStringLiteral("c1"));
        call.partyType = PartyType::ChatGroup;
        m_calls->changeItem(call);
        QCOMPARE(spy.count(), 0);
    }

    void listenerFollowsActiveVideo()
    {
        CallVideoListener listener;
        listener.setModel(m_calls.get());
        QVERIFY(listener.activatedIndexList().isEmpty());
        QSignalSpy spy(&listener, &ItemModelActivationListener::activationChanged);
        m_own->setStatus(QStringLiteral("g1"), CallVideoStatus::Active);
        QCOMPARE(listener.activatedIndexList().size(), 1);
        QVERIFY(spy.count() >= 1);
        QCOMPARE(spy.last().at(1).toBool(), true);
        m_own->setStatus(QStringLiteral("g1"), CallVideoStatus::Available);
        QVERIFY(listener.activatedIndexList().isEmpty());
        QCOMPARE(spy.last().at(1).toBool(), false);
    }

private:
    AnyPartyVideo m_parties;
    std::unique_ptr<OwnSide> m_own;
    std::unique_ptr<CallModel> m_calls;
};

VESTO_TEST_MAIN(tst_CallVideoCleaner)
#include "tst_callvideocleaner.moc"
