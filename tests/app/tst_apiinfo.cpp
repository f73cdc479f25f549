// The PBX's API information: the version table, the features a login
// carries, the process-wide holder with its signals, the two tests and the
// availability objects that follow them.

#include "app/base/api/apiavailability.h"
#include "app/base/api/apiinfohandler.h"
#include "app/base/api/apiinfotools.h"

#include "support/testmain.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

ApiFeatures features(std::initializer_list<int> numbers)
{
    ApiFeatures set;
    for (int n : numbers)
        set.insert(ApiFeature(n));
    return set;
}

ApiFeatures range(int first, int last)
{
    ApiFeatures set;
    for (int n = first; n <= last; ++n)
        set.insert(ApiFeature(n));
    return set;
}

const ApiFeatures LoginOnly = features({0, 1, 2, 6, 38});

} // namespace

Q_DECLARE_METATYPE(ApiLoginAttributes)

class TestApiInfo : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void versionTable_data();
    void versionTable();
    void actualInfo_data();
    void actualInfo();
    void loginInfo_data();
    void loginInfo();
    void capabilityConversion();
    void setInfoSignalsChangesOnly();
    void setFeatureSignalsChangesOnly();
    void versionAndFeatureTests();
    void availabilityFollowsHolder();
    void followRulesByVersion();
    void typesTravelInVariants();
};

void TestApiInfo::init()
{
    ApiInfoHandler::instance()->setInfo(ApiInfo());
}

void TestApiInfo::versionTable_data()
{
    QTest::addColumn<quint32>("version");
    QTest::addColumn<ApiFeatures>("expected");

    const ApiFeatures all = range(0, 45) - LoginOnly;
    QTest::newRow("unknown") << 0u << ApiFeatures();
    QTest::newRow("17") << 17u << ApiFeatures();
    QTest::newRow("18") << 18u << features({3, 4, 5, 7, 8, 9, 10, 11, 12});
    QTest::newRow("20") << 20u << (range(3, 26) - LoginOnly);
    QTest::newRow("21") << 21u << (range(3, 39) - LoginOnly);
    QTest::newRow("23") << 23u << (range(3, 43) - LoginOnly);
    QTest::newRow("24") << 24u << all;
    QTest::newRow("30") << 30u << all;
}

void TestApiInfo::versionTable()
{
    QFETCH(quint32, version);
    QFETCH(ApiFeatures, expected);
    QCOMPARE(ApiInfoTools::availableFeatures(ApiVersion(version)), expected);
}

void TestApiInfo::actualInfo_data()
{
    QTest::addColumn<quint32>("version");
    QTest::addColumn<ApiFeatures>("login");
    QTest::addColumn<ApiFeatures>("expected");

    QTest::newRow("unknown keeps login features") << 0u << features({0, 1}) << features({0, 1});
    QTest::newRow("22 adds the table") << 22u << features({0, 1})
                                       << (ApiInfoTools::availableFeatures(ApiVersion::V22) + features({0, 1}));
    QTest::newRow("17 adds nothing") << 17u << features({6}) << features({6});
}

void TestApiInfo::actualInfo()
{
    QFETCH(quint32, version);
    QFETCH(ApiFeatures, login);
    QFETCH(ApiFeatures, expected);

    const ApiInfo result = ApiInfoTools::actualInfo(ApiInfo{ApiVersion(version), login});
    QCOMPARE(result.version, ApiVersion(version));
    QCOMPARE(result.features, expected);
}

void TestApiInfo::loginInfo_data()
{
    QTest::addColumn<ApiLoginAttributes>("attributes");
    QTest::addColumn<quint32>("version");
    QTest::addColumn<ApiFeatures>("expected");

    auto attributes = [](qint64 version, bool home, quint32 caps, bool canMonitor, bool trusted) {
        ApiLoginAttributes a;
        a.apiVersion = version;
        a.homeResidency = home;
        a.capabilities = caps;
        a.canMonitor = canMonitor;
        a.trustedDeviceOn = trusted;
        return a;
    };
    QTest::newRow("old foreign PBX still faxes") << attributes(20, false, 0, false, false) << 20u << features({0, 6});
    QTest::newRow("new foreign PBX does not") << attributes(21, false, 0, false, false) << 21u << features({6});
    QTest::newRow("new home PBX faxes") << attributes(21, true, 0, false, false) << 21u << features({0, 6});
    QTest::newRow("18 monitors only when allowed") << attributes(18, false, 0, false, false) << 18u << features({0});
    QTest::newRow("18 with canMonitor") << attributes(18, false, 0, true, false) << 18u << features({0, 6});
    QTest::newRow("capabilities and trusted device")
        << attributes(22, false, 3, false, true) << 22u << features({1, 2, 6, 38});
    QTest::newRow("mms only") << attributes(22, false, 2, false, false) << 22u << features({2, 6});
    QTest::newRow("negative version is unknown") << attributes(-3, false, 0, false, false) << 0u << features({0});
    QTest::newRow("too large version is unknown")
        << attributes(qint64(1) << 40, false, 0, false, false) << 0u << features({0});
}

void TestApiInfo::loginInfo()
{
    QFETCH(ApiLoginAttributes, attributes);
    QFETCH(quint32, version);
    QFETCH(ApiFeatures, expected);

    const ApiInfo info = ApiInfoTools::loginInfo(attributes);
    QCOMPARE(info.version, ApiVersion(version));
    QCOMPARE(info.features, expected);
}

void TestApiInfo::capabilityConversion()
{
    QCOMPARE(ApiInfoTools::fromCapabilities(0), ApiFeatures());
    QCOMPARE(ApiInfoTools::fromCapabilities(1), features({1}));
    QCOMPARE(ApiInfoTools::fromCapabilities(2), features({2}));
    QCOMPARE(ApiInfoTools::fromCapabilities(7), features({1, 2}));
    QCOMPARE(ApiInfoTools::fromCapability(2), ApiFeature::Mms);
    QCOMPARE(ApiInfoTools::fromCapability(1), ApiFeature::Sms);
    QCOMPARE(ApiInfoTools::fromCapability(9), ApiFeature::Sms);
}

void TestApiInfo::setInfoSignalsChangesOnly()
{
    ApiInfoHandler *handler = ApiInfoHandler::instance();
    QStringList order;
    connect(handler, &ApiInfoHandler::versionChanged, this, [&](ApiVersion) { order << "version"; });
    connect(handler, &ApiInfoHandler::featuresChanged, this, [&](const ApiFeatures &) { order << "features"; });
    QSignalSpy features(handler, &ApiInfoHandler::featuresChanged);

    const ApiInfo first{ApiVersion::V21, ::features({1, 3})};
    handler->setInfo(first);
    QCOMPARE(order, (QStringList{"version", "features"}));
    QCOMPARE(features.last().at(0).value<ApiFeatures>(), first.features);

    handler->setInfo(first);
    QCOMPARE(order.size(), 2);

    handler->setInfo(ApiInfo{ApiVersion::V21, ::features({3})});
    QCOMPARE(order, (QStringList{"version", "features", "features"}));

    handler->setInfo(ApiInfo{ApiVersion::V22, ::features({3})});
    QCOMPARE(order.last(), QStringLiteral("version"));
    QCOMPARE(order.size(), 4);
    QCOMPARE(handler->info(), (ApiInfo{ApiVersion::V22, ::features({3})}));
    disconnect(handler, nullptr, this, nullptr);
}

void TestApiInfo::setFeatureSignalsChangesOnly()
{
    ApiInfoHandler *handler = ApiInfoHandler::instance();
    QSignalSpy features(handler, &ApiInfoHandler::featuresChanged);
    QSignalSpy version(handler, &ApiInfoHandler::versionChanged);

    handler->setFeature(ApiFeature::Sms, true);
    handler->setFeature(ApiFeature::Sms, true);
    QCOMPARE(features.size(), 1);
    QCOMPARE(features.at(0).at(0).value<ApiFeatures>(), ::features({1}));
    handler->setFeature(ApiFeature::Mms, false);
    QCOMPARE(features.size(), 1);
    handler->setFeature(ApiFeature::Sms, false);
    QCOMPARE(features.size(), 2);
    QVERIFY(handler->features().isEmpty());
    QCOMPARE(version.size(), 0);
}

void TestApiInfo::versionAndFeatureTests()
{
    QVERIFY(ApiVersionTest::lessThan(ApiVersion::V18));
    QVERIFY(!ApiVersionTest::lessThan(ApiVersion::Unknown));
    QVERIFY(!ApiFeatureTest::isEnabled(ApiFeature::SendFax));

    ApiInfoHandler::instance()->setInfo(ApiInfoTools::actualInfo(ApiInfo{ApiVersion::V24, ::features({0})}));
    QVERIFY(ApiVersionTest::lessThan(ApiVersion::V25));
    QVERIFY(!ApiVersionTest::lessThan(ApiVersion::V24));
    QVERIFY(ApiFeatureTest::isEnabled(ApiFeature::SendFax));
    QVERIFY(ApiFeatureTest::isEnabled(ApiFeature::Transcription));
    QVERIFY(!ApiFeatureTest::isEnabled(ApiFeature::Sms));

    ApiInfoHandler::instance()->setInfo(ApiInfo{ApiVersion::V25, {}});
    QVERIFY(!ApiVersionTest::lessThan(ApiVersion::V25));
}

void TestApiInfo::availabilityFollowsHolder()
{
    ApiVersionAvailability version21(ApiVersion::V21);
    ApiFeatureAvailability sms(ApiFeature::Sms);
    QVERIFY(!version21.isAvailable());
    QVERIFY(!sms.isAvailable());
    QSignalSpy versionSpy(&version21, &AbstractObjectAvailability::availableChanged);
    QSignalSpy smsSpy(&sms, &AbstractObjectAvailability::availableChanged);

    ApiInfoHandler::instance()->setInfo(ApiInfo{ApiVersion::V22, ::features({2})});
    QVERIFY(version21.isAvailable());
    QVERIFY(!sms.isAvailable());
    QCOMPARE(versionSpy.size(), 1);
    QCOMPARE(smsSpy.size(), 0);

    ApiInfoHandler::instance()->setFeature(ApiFeature::Sms, true);
    QVERIFY(sms.isAvailable());
    QCOMPARE(smsSpy.size(), 1);

    // Created while the feature is on: available from the start.
    ApiFeatureAvailability late(ApiFeature::Sms);
    QVERIFY(late.isAvailable());

    ApiInfoHandler::instance()->setInfo(ApiInfo());
    QVERIFY(!version21.isAvailable());
    QVERIFY(!sms.isAvailable());
    QVERIFY(!late.isAvailable());
}

void TestApiInfo::followRulesByVersion()
{
    QVERIFY(ApiInfoTools::followsForeignSystem(ApiVersion::Unknown));
    QVERIFY(ApiInfoTools::followsForeignSystem(ApiVersion::V20));
    QVERIFY(!ApiInfoTools::followsForeignSystem(ApiVersion::V21));
    QVERIFY(!ApiInfoTools::followsProfileSms(ApiVersion::V20));
    QVERIFY(ApiInfoTools::followsProfileSms(ApiVersion::V21));
    QVERIFY(!ApiInfoTools::followsProfileMms(ApiVersion::V21));
    QVERIFY(ApiInfoTools::followsProfileMms(ApiVersion::V22));
}

void TestApiInfo::typesTravelInVariants()
{
    registerApiTypes();
    QVERIFY(QMetaType::type("ApiVersion") != QMetaType::UnknownType);
    QVERIFY(QMetaType::type("ApiFeature") != QMetaType::UnknownType);
    QVERIFY(QMetaType::type("ApiInfo") != QMetaType::UnknownType);
    QCOMPARE(QMetaType::type("ApiFeatures"), qMetaTypeId<ApiFeatures>());

    const QVariant variant = QVariant::fromValue(::features({1, 2}));
    QVERIFY(variant.canConvert<QVariantList>());
    QSet<quint32> seen;
    for (const QVariant &item : variant.value<QSequentialIterable>())
        seen.insert(quint32(item.value<ApiFeature>()));
    QCOMPARE(seen, (QSet<quint32>{1, 2}));

    // A queued signal across threads carries the set.
    QThread thread;
    QObject receiver;
    receiver.moveToThread(&thread);
    thread.start();
    ApiFeatures received;
    QSemaphore done;
    connect(ApiInfoHandler::instance(), &ApiInfoHandler::featuresChanged, &receiver,
            [&](const ApiFeatures &set) {
                received = set;
                done.release();
            },
            Qt::QueuedConnection);
    ApiInfoHandler::instance()->setFeature(ApiFeature::Departments, true);
    QVERIFY(done.tryAcquire(1, 5000));
    QCOMPARE(received, ::features({42}));
    thread.quit();
    thread.wait();
}

VESTO_TEST_GUILESS_MAIN(TestApiInfo)
#include "tst_apiinfo.moc"
