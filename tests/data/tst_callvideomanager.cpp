// The two sides of a softphone call's video against a recording softphone
// video: what the user may start and stop, the statuses the softphone's
// reports give, frames reaching the providers, the camera choice.

#include "data/calls/callcurrentvideomanager.h"
#include "data/calls/callothervideomanager.h"
#include "data/calls/softphonevideo.h"
#include "data/users/userprofile.h"

#include "app/base/api/apiinfohandler.h"
#include "app/base/error/errorbridge.h"

#include "support/testmain.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// A softphone video that records every request and answers as told.
class RecordingVideo : public SoftPhoneVideo
{
    Q_OBJECT

public:
    bool isVideoAvailable() const override { return videoAvailable; }
    bool isCameraAvailable() const override { return cameraAvailable; }
    QString activeCameraDevice() const override { return camera; }
    VideoState currentVideoState(const QString &id) const override { return states.value(id); }
    bool changeVideoState(const QString &id, VideoState state) override
    {
        requests.append(QStringLiteral("state(%1,%2)").arg(id).arg(int(state)));
        return accept;
    }
    void setCaptureVideoDevice(const QString &device) override
    {
        requests.append(QStringLiteral("capture(%1)").arg(device));
    }

    void setAvailability(bool video, bool camera)
    {
        videoAvailable = video;
        cameraAvailable = camera;
        emit videoAvailableChanged(video);
        emit cameraAvailableChanged(camera);
    }
    void report(const QString &id, VideoState state)
    {
        states.insert(id, state);
        emit videoStateChanged(id, state);
    }

    bool videoAvailable = false;
    bool cameraAvailable = false;
    bool accept = true;
    QString camera = QStringLiteral("cam0");
    QHash<QString, VideoState> states;
    QStringList requests;
};

QImage picture(int width, QColor left, QColor right)
{
    QImage image(width, 10, QImage::Format_RGB32);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < 10; ++y)
            image.setPixelColor(x, y, x < width / 2 ? left : right);
    return image;
}

constexpr VideoState All = VideoStateFlag::Send | VideoStateFlag::Receive | VideoStateFlag::ReceiveAvailable;

} // namespace

class TestCallVideoManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startAndStopAskTheSoftphone();
    void ownStatusFollowsTheSoftphone();
    void otherStatus_data();
    void otherStatus();
    void otherVideoWithoutPermissionIsRefused();
    void framesReachTheActiveCalls();
    void cameraChoiceWaitsForAvailability();
    void videoEndsWithTheManager();

private:
    std::unique_ptr<RecordingVideo> m_phone;
    std::unique_ptr<CallCurrentVideoManager> m_manager;
};

void TestCallVideoManager::init()
{
    ApiInfoHandler::instance()->setInfo(ApiInfo());
    m_phone = std::make_unique<RecordingVideo>();
    m_manager = std::make_unique<CallCurrentVideoManager>(m_phone.get());
}

void TestCallVideoManager::cleanup()
{
    m_manager.reset();
    m_phone.reset();
    ApiInfoHandler::instance()->setInfo(ApiInfo());
}

void TestCallVideoManager::startAndStopAskTheSoftphone()
{
    // Without a camera the manager is not available: nothing is asked.
    m_phone->setAvailability(true, false);
    QVERIFY(!m_manager->isAvailable());
    QVERIFY(!m_manager->start(QStringLiteral("g1")));
    QCOMPARE(int(m_manager->status(QStringLiteral("g1"))), int(CallVideoStatus::NotAvailable));
    m_phone->setAvailability(true, true);
    QVERIFY(m_manager->isAvailable());
    m_phone->requests.clear();
    QVERIFY(!m_manager->start(QString()));
    QVERIFY(m_phone->requests.isEmpty());

    QVERIFY(m_manager->start(QStringLiteral("g1")));
    QCOMPARE(m_phone->requests, QStringList{QStringLiteral("state(g1,7)")});
    // Not active until the softphone confirms.
    QCOMPARE(int(m_manager->status(QStringLiteral("g1"))), int(CallVideoStatus::Available));
    QVERIFY(!m_manager->stop(QStringLiteral("g1")));
    m_phone->report(QStringLiteral("g1"), All);
    m_phone->requests.clear();
    QVERIFY(m_manager->start(QStringLiteral("g1")));
    QVERIFY(m_phone->requests.isEmpty());

    m_phone->accept = false;
    QVERIFY(!m_manager->stop(QStringLiteral("g1")));
    QCOMPARE(m_phone->requests, QStringList{QStringLiteral("state(g1,6)")});
    m_phone->accept = true;
    m_phone->report(QStringLiteral("g2"), VideoStateFlag::Send);
    m_phone->requests.clear();
    m_manager->stopAll();
    m_phone->requests.sort();
    QCOMPARE(m_phone->requests, (QStringList{QStringLiteral("state(g1,6)"), QStringLiteral("state(g2,0)")}));
}

void TestCallVideoManager::ownStatusFollowsTheSoftphone()
{
    m_phone->setAvailability(true, true);
    QSignalSpy changed(m_manager.get(), &CallVideoManager::statusChanged);
    m_phone->report(QStringLiteral("g1"), VideoStateFlag::Send | VideoStateFlag::Receive);
    QCOMPARE(int(m_manager->status(QStringLiteral("g1"))), int(CallVideoStatus::Active));
    QVERIFY(m_manager->provider(QStringLiteral("g1")));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(int(changed.last().at(1).value<CallVideoStatus>()), int(CallVideoStatus::Active));

    // Without Send the own side is back at Available, and its provider goes.
    QPointer<CommonVideoProvider> provider = m_manager->provider(QStringLiteral("g1"));
    m_phone->report(QStringLiteral("g1"), VideoStateFlag::Receive);
    QCOMPARE(int(m_manager->status(QStringLiteral("g1"))), int(CallVideoStatus::Available));
    QVERIFY(!provider);
    QCOMPARE(changed.count(), 2);

    // The camera going away makes every call NotAvailable.
    m_phone->report(QStringLiteral("g1"), VideoStateFlag::Send);
    changed.clear();
    m_phone->setAvailability(true, false);
    QCOMPARE(int(m_manager->status(QStringLiteral("g1"))), int(CallVideoStatus::NotAvailable));
    QVERIFY(!changed.isEmpty());
    QCOMPARE(int(changed.last().at(1).value<CallVideoStatus>()), int(CallVideoStatus::NotAvailable));
}

void TestCallVideoManager::otherStatus_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<CallVideoStatus>("status");
    QTest::newRow("receiving and offered") << int(VideoStateFlag::Receive | VideoStateFlag::ReceiveAvailable)
                                           << CallVideoStatus::Active;
    QTest::newRow("offered only") << int(VideoStateFlag::ReceiveAvailable) << CallVideoStatus::Available;
    QTest::newRow("sending only") << int(VideoStateFlag::Send) << CallVideoStatus::NotAvailable;
    QTest::newRow("nothing") << 0 << CallVideoStatus::NotAvailable;
}

void TestCallVideoManager::otherStatus()
{
    QFETCH(int, flags);
    QFETCH(CallVideoStatus, status);
    m_phone->setAvailability(true, true);
    CallVideoSideManager *other = m_manager->otherManager();
    QVERIFY(other);
    QCOMPARE(other->other(CallVideoSide::Current), m_manager.get());
    QVERIFY(other->isAvailable());
    QVERIFY(!other->start(QStringLiteral("g1")));
    QVERIFY(m_phone->requests.filter(QStringLiteral("state")).isEmpty());
    m_phone->report(QStringLiteral("g1"), VideoState(flags));
    QCOMPARE(int(other->status(QStringLiteral("g1"))), int(status));
    QCOMPARE(other->provider(QStringLiteral("g1")) != nullptr, status == CallVideoStatus::Active);
}

void TestCallVideoManager::otherVideoWithoutPermissionIsRefused()
{
    // A PBX with user profiles whose profile has no video.
    ApiInfo info;
    info.features = {ApiFeature::UserProfileSupport};
    ApiInfoHandler::instance()->setInfo(info);
    QVERIFY(!UserProfileFeatureTest::isEnabled(UserProfileFeature::Video));
    m_phone->setAvailability(true, true);
    QSignalSpy errors(ErrorBridge::instance(), &ErrorBridge::occurred);
    CallVideoSideManager *other = m_manager->otherManager();
    m_phone->report(QStringLiteral("g1"), VideoStateFlag::Receive | VideoStateFlag::ReceiveAvailable);
    QCOMPARE(int(other->status(QStringLiteral("g1"))), int(CallVideoStatus::NotAvailable));
    QCOMPARE(errors.count(), 1);
    const CategoryError error = errors.first().at(0).value<CategoryError>();
    QCOMPARE(int(error.type()), 12);
    QVERIFY(error.text().startsWith(QStringLiteral("Other call party is trying to show their video to you")));
    // Only offered: no error, still nothing.
    m_phone->report(QStringLiteral("g1"), VideoStateFlag::ReceiveAvailable);
    QCOMPARE(int(other->status(QStringLiteral("g1"))), int(CallVideoStatus::NotAvailable));
    QCOMPARE(errors.count(), 1);
}

void TestCallVideoManager::framesReachTheActiveCalls()
{
    m_phone->setAvailability(true, true);
    const QImage preview = picture(20, Qt::red, Qt::blue);
    // A preview before any call is active: only the current provider has it.
    emit m_phone->newPreviewVideoFrame(QStringLiteral("g1"), preview);
    QCOMPARE(m_manager->currentProvider()->frame(), preview);
    QVERIFY(!m_manager->provider(QStringLiteral("g1")));

    m_phone->report(QStringLiteral("g1"), All);
    auto *own = qobject_cast<VideoProvider *>(m_manager->provider(QStringLiteral("g1")));
    QVERIFY(own);
    QVERIFY(own->isMirrored());
    emit m_phone->newPreviewVideoFrame(QString(), preview);
    QCOMPARE(own->frame(), preview);
    // Shown mirrored: the left half is blue.
    QCOMPARE(own->pixmap(false).toImage().pixelColor(0, 0), QColor(Qt::blue));

    CallVideoSideManager *other = m_manager->otherManager();
    auto *theirs = qobject_cast<VideoProvider *>(other->provider(QStringLiteral("g1")));
    QVERIFY(theirs);
    const QImage sent = picture(400, Qt::green, Qt::yellow);
    emit m_phone->newVideoFrame(QStringLiteral("unknown"), picture(10, Qt::black, Qt::black));
    QVERIFY(theirs->frame().isNull());
    emit m_phone->newVideoFrame(QStringLiteral("g1"), sent);
    QCOMPARE(theirs->frame(), sent);
    QCOMPARE(theirs->pixmap(false).toImage().pixelColor(0, 0), QColor(Qt::green));
    QVERIFY(theirs->pixmap(true).width() < sent.width());
}

void TestCallVideoManager::cameraChoiceWaitsForAvailability()
{
    m_phone->setAvailability(false, true);
    m_phone->requests.clear();
    m_phone->camera = QStringLiteral("cam1");
    emit m_phone->activeCameraDeviceChanged(QStringLiteral("cam1"));
    QVERIFY(m_phone->requests.isEmpty());
    m_phone->setAvailability(true, true);
    QCOMPARE(m_phone->requests, QStringList{QStringLiteral("capture(cam1)")});
    emit m_phone->activeCameraDeviceChanged(QStringLiteral("cam2"));
    QCOMPARE(m_phone->requests.last(), QStringLiteral("capture(cam2)"));
}

void TestCallVideoManager::videoEndsWithTheManager()
{
    m_phone->setAvailability(true, true);
    m_phone->report(QStringLiteral("both"), All);
    m_phone->report(QStringLiteral("own"), VideoStateFlag::Send);
    m_phone->requests.clear();
    m_manager.reset();
    QCOMPARE(m_phone->requests, QStringList{QStringLiteral("state(both,0)")});
}

VESTO_TEST_MAIN(TestCallVideoManager)
#include "tst_callvideomanager.moc"
