#include "core/asyncoperationresult.h"
#include "core/aspectratiomode.h"
#include "core/boxtype.h"
#include "core/checkmode.h"
#include "core/chronometatypes.h"
#include "core/coretypesregistration.h"
#include "core/direction.h"
#include "core/error.h"
#include "core/fileformat.h"
#include "core/logicalposition.h"
#include "core/readystatus.h"
#include "core/rotation.h"
#include "core/scalemode.h"
#include "core/shorturl.h"
#include "core/syncoperationresult.h"
#include "core/themetype.h"
#include "core/variantcomparison.h"

#include "support/testmain.h"

#include <QThread>

// Emits the registered types across threads.
class Sender : public QObject
{
    Q_OBJECT

signals:
    void fileFormat(FileFormat format);
    void shortUrl(ShortUrl url);
    void error(Error error);
    void delay(std::chrono::milliseconds delay);
};

class TestCoreTypesRegistration : public QObject
{
    Q_OBJECT

    static QList<QByteArray> registeredNames()
    {
        return {"std::chrono::milliseconds", "std::chrono::seconds", "Direction", "LogicalPosition", "Rotation",
                "CheckMode", "AspectRatioMode", "ScaleMode", "ReadyStatus", "AsyncOperationState", "BasicError",
                "Error", "FileFormat", "ShortUrl", "StrongShortUrl", "SimpleAsyncOperationResult",
                "SimpleSyncOperationResult", "BoxType", "ThemeType"};
    }

    QHash<QByteArray, int> m_idsAfterRegistration;

private slots:
    // Runs first in a fresh process, before anything asks for a type's id
    // (qMetaTypeId registers a declared type by itself): what is known
    // right after the registration is what the registration made known.
    void initTestCase()
    {
        for (const QByteArray &name : registeredNames())
            QVERIFY2(QMetaType::type(name.constData()) == QMetaType::UnknownType, name.constData());
        QVERIFY(!VariantComparison::hasComparator(QMetaType::QString));
        static const CoreTypesRegistration registration;
        for (const QByteArray &name : registeredNames())
            m_idsAfterRegistration.insert(name, QMetaType::type(name.constData()));
    }

    void namesAreRegistered_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("id");
        QTest::newRow("milliseconds") << QByteArray("std::chrono::milliseconds") << qMetaTypeId<std::chrono::milliseconds>();
        QTest::newRow("seconds") << QByteArray("std::chrono::seconds") << qMetaTypeId<std::chrono::seconds>();
        QTest::newRow("Direction") << QByteArray("Direction") << qMetaTypeId<Direction>();
        QTest::newRow("LogicalPosition") << QByteArray("LogicalPosition") << qMetaTypeId<LogicalPosition>();
        QTest::newRow("Rotation") << QByteArray("Rotation") << qMetaTypeId<Rotation>();
        QTest::newRow("CheckMode") << QByteArray("CheckMode") << qMetaTypeId<CheckMode>();
        QTest::newRow("AspectRatioMode") << QByteArray("AspectRatioMode") << qMetaTypeId<AspectRatioMode>();
        QTest::newRow("ScaleMode") << QByteArray("ScaleMode") << qMetaTypeId<ScaleMode>();
        QTest::newRow("ReadyStatus") << QByteArray("ReadyStatus") << qMetaTypeId<ReadyStatus>();
        QTest::newRow("AsyncOperationState") << QByteArray("AsyncOperationState") << qMetaTypeId<AsyncOperationState>();
        QTest::newRow("BasicError") << QByteArray("BasicError") << qMetaTypeId<BasicError>();
        QTest::newRow("Error") << QByteArray("Error") << qMetaTypeId<Error>();
        QTest::newRow("FileFormat") << QByteArray("FileFormat") << qMetaTypeId<FileFormat>();
        QTest::newRow("ShortUrl") << QByteArray("ShortUrl") << qMetaTypeId<ShortUrl>();
        QTest::newRow("StrongShortUrl") << QByteArray("StrongShortUrl") << qMetaTypeId<StrongShortUrl>();
        QTest::newRow("SimpleAsyncOperationResult") << QByteArray("SimpleAsyncOperationResult")
                                                    << qMetaTypeId<SimpleAsyncOperationResult>();
        QTest::newRow("SimpleSyncOperationResult") << QByteArray("SimpleSyncOperationResult")
                                                   << qMetaTypeId<SimpleSyncOperationResult>();
        QTest::newRow("BoxType") << QByteArray("BoxType") << qMetaTypeId<BoxType>();
        QTest::newRow("ThemeType") << QByteArray("ThemeType") << qMetaTypeId<ThemeType>();
        QCOMPARE(m_idsAfterRegistration.size(), registeredNames().size());
    }

    void namesAreRegistered()
    {
        QFETCH(QByteArray, name);
        QFETCH(int, id);
        QVERIFY(registeredNames().contains(name));
        // Known through the registration, and as the type the name stands for.
        QCOMPARE(m_idsAfterRegistration.value(name, int(QMetaType::UnknownType)), id);
        QVERIFY(QMetaType(id).isValid());
    }

    void enumerationsAreSmallMovableEnums()
    {
        const QMetaType type(qMetaTypeId<FileFormat>());
        QCOMPARE(type.sizeOf(), 4);
        QVERIFY(type.flags().testFlag(QMetaType::IsEnumeration));
        QVERIFY(type.flags().testFlag(QMetaType::MovableType));
    }

    void variantsCarryRegisteredTypes()
    {
        QCOMPARE(QVariant::fromValue(FileFormat::Pdf).userType(), QMetaType::type("FileFormat"));
        QCOMPARE(QVariant::fromValue(ShortUrl(QStringLiteral("pbx"), 7778)).userType(), QMetaType::type("ShortUrl"));
        QCOMPARE(QVariant::fromValue(Error(QStringLiteral("x"), 1)).userType(), QMetaType::type("Error"));
    }

    void queuedSignalsAreDelivered()
    {
        Sender sender;
        QThread thread;
        QObject receiver;
        receiver.moveToThread(&thread);
        thread.start();
        FileFormat format = FileFormat::Unknown;
        ShortUrl url;
        Error error;
        std::chrono::milliseconds delay{0};
        connect(&sender, &Sender::fileFormat, &receiver, [&](FileFormat f) { format = f; }, Qt::QueuedConnection);
        connect(&sender, &Sender::shortUrl, &receiver, [&](const ShortUrl &u) { url = u; }, Qt::QueuedConnection);
        connect(&sender, &Sender::error, &receiver, [&](const Error &e) { error = e; }, Qt::QueuedConnection);
        connect(&sender, &Sender::delay, &receiver, [&](std::chrono::milliseconds d) { delay = d; }, Qt::QueuedConnection);
        emit sender.fileFormat(FileFormat::Tiff);
        emit sender.shortUrl(ShortUrl(QStringLiteral("pbx.example"), 7778));
        emit sender.error(Error(QStringLiteral("lost"), 5));
        emit sender.delay(std::chrono::milliseconds(1500));
        QTRY_COMPARE(delay, std::chrono::milliseconds(1500));
        QCOMPARE(format, FileFormat::Tiff);
        QCOMPARE(url, ShortUrl(QStringLiteral("pbx.example"), 7778));
        QCOMPARE(error, Error(QStringLiteral("lost"), 5));
        thread.quit();
        thread.wait();
    }

    void stringComparatorsRegistered()
    {
        QCOMPARE(VariantComparison::compare(QStringLiteral("Anna"), QStringLiteral("anna"), Qt::CaseInsensitive), 0);
        QVERIFY(VariantComparison::contains(QStringLiteral("Anna Berg"), QStringLiteral("berg"), Qt::CaseInsensitive));
    }

    void rotationAngles_data()
    {
        QTest::addColumn<int>("rotation");
        QTest::addColumn<double>("angle");
        QTest::newRow("none") << 0 << 0.0;
        QTest::newRow("quarter") << 1 << 90.0;
        QTest::newRow("half") << 2 << 180.0;
        QTest::newRow("three quarters") << 3 << 270.0;
        QTest::newRow("out of range") << 4 << 0.0;
        QTest::newRow("negative") << -1 << 0.0;
    }

    void rotationAngles()
    {
        QFETCH(int, rotation);
        QFETCH(double, angle);
        QCOMPARE(rotationAngle(Rotation(rotation)), angle);
    }
};

VESTO_TEST_GUILESS_MAIN(TestCoreTypesRegistration)
#include "tst_coretypesregistration.moc"
