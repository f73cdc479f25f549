#include "calls/video/callvideoavailability.h"
#include "calls/video/callvideorecordmanager.h"
#include "data/calls/softphone.h"
#include "data/fakesoftphone.h"

#include "../support/testmain.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>


namespace {

class FakeProvider : public CommonVideoProvider
{
public:
    QPixmap pixmap(bool) const override { return QPixmap(); }
};

class SidePrivate : public CallVideoManagerPrivate
{
public:
    using CallVideoManagerPrivate::CallVideoManagerPrivate;
    CommonVideoProvider *createProvider() override { return new FakeProvider; }
};

// A side whose default status is chosen by the test.
class Side : public CallVideoRecordManager
{
public:
    Side(CallVideoSide side, CallVideoStatus defaultStatus, SoftPhone *softPhone)
        : CallVideoRecordManager(new SidePrivate(side, softPhone))
        , m_default(defaultStatus)
    {
    }
    CallVideoStatus defaultStatus() const override { return m_default; }
    bool start(const QString &) override { return false; }
    bool stop(const QString &) override { return false; }
    void stopAll() override {}
    void setStatus(const QString &id, CallVideoStatus status) { d_func()->setStatus(id, status); }
    void link(CallVideoManager *other) { d_func()->setOther(other); }

private:
    CallVideoStatus m_default;
};

QList<int> statuses(const QSignalSpy &spy)
{
    QList<int> out;
    for (const auto &args : spy)
        out << int(args.at(1).value<CallVideoStatus>());
    return out;
}

} // namespace

class tst_CallVideoRecordManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<CallVideoStatus>("CallVideoStatus"); }

    void ownSide()
    {
        FakeSoftPhone phone;
        Side side(CallVideoSide::Current, CallVideoStatus::Available, &phone);
        QSignalSpy spy(&side, &CallVideoManager::statusChanged);
        side.setStatus(QStringLiteral("g1"), CallVideoStatus::Available);
        QCOMPARE(spy.count(), 0);
        side.setStatus(QStringLiteral("g1"), CallVideoStatus::Active);
        QPointer<CommonVideoProvider> provider = side.provider(QStringLiteral("g1"));
        QVERIFY(provider);
        QVERIFY(side.isActive(QStringLiteral("g1")));
        side.setStatus(QStringLiteral("g1"), CallVideoStatus::Available);
        QCOMPARE(side.provider(QStringLiteral("g1")), nullptr);
        QCOMPARE(side.activeGlobalIds(), QSet<QString>{QStringLiteral("g1")});
        // The provider goes later, not at once.
        QVERIFY(provider);
        QTRY_VERIFY(provider.isNull());
        side.setStatus(QStringLiteral("g1"), CallVideoStatus::NotAvailable);
        QCOMPARE(statuses(spy), (QList<int>{2, 1, 1}));
        QVERIFY(side.activeGlobalIds().isEmpty());
        QCOMPARE(int(side.status(QStringLiteral("g1"))), int(CallVideoStatus::Available));
    }

    void otherSide()
    {
        FakeSoftPhone phone;
        Side side(CallVideoSide::Other, CallVideoStatus::NotAvailable, &phone);
        QSignalSpy spy(&side, &CallVideoManager::statusChanged);
        side.setStatus(QStringLiteral("g1"), CallVideoStatus::NotAvailable);
        side.setStatus(QStringLiteral("g1"), CallVideoStatus::Available);
        QCOMPARE(side.provider(QStringLiteral("g1")), nullptr);
        side.setStatus(QStringLiteral("g1"), CallVideoStatus::NotAvailable);
        QCOMPARE(statuses(spy), (QList<int>{1, 0}));
    }

    void availabilityLoss()
    {
        FakeSoftPhone phone;
        Side side(CallVideoSide::Current, CallVideoStatus::Available, &phone);
        QVERIFY(side.isAvailable());
        for (const char *id : {"a", "b", "c"})
            side.setStatus(QLatin1String(id), CallVideoStatus::Active);
        QSignalSpy spy(&side, &CallVideoManager::statusChanged);
        phone.active = false;
        side.availability()->refresh();
        QVERIFY(!side.isAvailable());
        QCOMPARE(statuses(spy), (QList<int>{0, 0, 0}));
        QVERIFY(side.activeGlobalIds().isEmpty());
        QCOMPARE(int(side.status(QStringLiteral("a"))), int(CallVideoStatus::NotAvailable));
        QVERIFY(!side.isActive(QStringLiteral("a")));
        // Coming back changes no record.
        phone.active = true;
        side.availability()->refresh();
        QCOMPARE(spy.count(), 3);
        QCOMPARE(int(side.status(QStringLiteral("a"))), int(CallVideoStatus::Available));
    }

    void unavailableHidesRecords()
    {
        FakeSoftPhone phone;
        phone.active = false;
        Side side(CallVideoSide::Current, CallVideoStatus::Available, &phone);
        QVERIFY(!side.isAvailable());
        QSignalSpy spy(&side, &CallVideoManager::statusChanged);
        side.setStatus(QStringLiteral("g"), CallVideoStatus::Active);
        QCOMPARE(statuses(spy), QList<int>{0});
        QCOMPARE(int(side.status(QStringLiteral("g"))), int(CallVideoStatus::NotAvailable));
        QVERIFY(side.provider(QStringLiteral("g")));
    }

    void linking()
    {
        FakeSoftPhone phone;
        Side own(CallVideoSide::Current, CallVideoStatus::Available, &phone);
        Side first(CallVideoSide::Other, CallVideoStatus::NotAvailable, &phone);
        Side second(CallVideoSide::Other, CallVideoStatus::NotAvailable, &phone);
        own.link(&first);
        QCOMPARE(own.other(), &first);
        QCOMPARE(first.other(), &own);
        QCOMPARE(own.other(CallVideoSide::Current), &own);
        QCOMPARE(own.other(CallVideoSide::Other), &first);
        own.link(&second);
        QCOMPARE(first.other(), nullptr);
        QCOMPARE(second.other(), &own);
    }
};

VESTO_TEST_MAIN(tst_CallVideoRecordManager)
#include "tst_callvideorecordmanager.moc"
