// The device value types: stored names, display texts, call-control mode
// texts and the recognition of the softphone's device id.

#include "session/devicetypes.h"

#include "support/testmain.h"

#include <QtTest>

class TestDeviceTypes : public QObject
{
    Q_OBJECT

private slots:
    void names()
    {
        QCOMPARE(deviceTypeFromPrefix(QStringLiteral("Softphone")), DeviceType::Softphone);
        QCOMPARE(deviceTypeFromPrefix(QStringLiteral("softphone")), DeviceType::Desk);
        QCOMPARE(deviceTypeFromPrefix(QStringLiteral("External")), DeviceType::External);
        QCOMPARE(deviceTypeFromPrefix(QString()), DeviceType::Desk);
        QCOMPARE(deviceTypeToUIString(DeviceType::Softphone), QStringLiteral("Internal softphone"));
        QCOMPARE(deviceTypeToUIString(DeviceType(9)), QString());
        QCOMPARE(::toString(DeviceState(7)), QStringLiteral("Undefined!"));
        QCOMPARE(int(toCstaType(DeviceType::External)), 1);
        QCOMPARE(int(toCstaType(DeviceType::Softphone)), 0);
    }

    void callControlModes()
    {
        using Mode = StringConverter<DeviceCallControlMode>;
        using Optional = StringConverter<std::optional<DeviceCallControlMode>>;
        QCOMPARE(Mode::toString(DeviceCallControlMode::SingleLine), QStringLiteral("SingleLine"));
        QCOMPARE(int(Mode::fromString(QStringLiteral("SingleLine"))), int(DeviceCallControlMode::SingleLine));
        QCOMPARE(int(Mode::fromString(QStringLiteral("multi"))), int(DeviceCallControlMode::MultiLine));
        QCOMPARE(int(Mode::fromString(QString())), int(DeviceCallControlMode::MultiLine));
        QCOMPARE(Mode::toString(DeviceCallControlMode(5)), QString());
        QVERIFY(!Optional::fromString(QString()).has_value());
        QCOMPARE(Optional::toString(std::nullopt), QString());
        QVERIFY(Optional::fromString(QStringLiteral("x")) == DeviceCallControlMode::MultiLine);
    }

    void softphoneId_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("caseInsensitive");
        QTest::addColumn<bool>("softphone");
        QTest::newRow("full id") << "wjs.user7" << false << true;
        QTest::newRow("login name") << "user7" << false << true;
        QTest::newRow("prefix alone") << "wjs." << false << false;
        QTest::newRow("prefix in other case") << "WJS.user7" << false << false;
        QTest::newRow("name in other case, feature") << "wjs.USER7" << true << true;
        QTest::newRow("name in other case") << "wjs.USER7" << false << false;
        QTest::newRow("desk phone") << "201" << true << false;
    }

    void softphoneId()
    {
        QFETCH(QString, id);
        QFETCH(bool, caseInsensitive);
        QFETCH(bool, softphone);
        QCOMPARE(deviceTypeFromDeviceId(id, QStringLiteral("user7"), caseInsensitive),
                 softphone ? DeviceType::Softphone : DeviceType::Desk);
    }
};

VESTO_TEST_MAIN(TestDeviceTypes)
#include "tst_devicetypes.moc"
