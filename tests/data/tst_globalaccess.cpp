// The process-wide registries: first registration wins, an object is held
// once, destroyed objects leave by themselves, lookups never insert.

#include "data/hub/globalaccess.h"

#include "support/testmain.h"

#include <QStandardItemModel>
#include <QtTest>

class OtherFeature : public AbstractFeature
{
    Q_OBJECT
};

class TestGlobalAccess : public QObject
{
    Q_OBJECT

private slots:
    void firstRegistrationWins();
    void anObjectIsHeldUnderOneValue();
    void destroyedObjectsLeave();
    void unregisteredObjectsAreNoLongerWatched();
    void featuresAreCastToTheirClass();
    void nullAndReservedValuesGiveNull();
};

void TestGlobalAccess::firstRegistrationWins()
{
    QObject first, second;
    BridgeGlobalAccess::registerBridge(BridgeType::Call, &first);
    BridgeGlobalAccess::registerBridge(BridgeType::Call, &second);
    QCOMPARE(BridgeGlobalAccess::bridge(BridgeType::Call), &first);
    BridgeGlobalAccess::unregisterBridge(BridgeType::Call);
    QCOMPARE(BridgeGlobalAccess::bridge(BridgeType::Call), nullptr);
}

void TestGlobalAccess::anObjectIsHeldUnderOneValue()
{
    QStandardItemModel model;
    ModelGlobalAccess::registerModel(ModelType::Call, &model);
    ModelGlobalAccess::registerModel(ModelType::Session, &model);
    QCOMPARE(ModelGlobalAccess::model(ModelType::Call), &model);
    QCOMPARE(ModelGlobalAccess::model(ModelType::Session), nullptr);
    // Unregistration by object removes its one entry.
    ModelGlobalAccess::unregisterModel(&model);
    QCOMPARE(ModelGlobalAccess::model(ModelType::Call), nullptr);
}

void TestGlobalAccess::destroyedObjectsLeave()
{
    auto *model = new QStandardItemModel;
    ModelGlobalAccess::registerModel(ModelType::User, model);
    QCOMPARE(ModelGlobalAccess::model(ModelType::User), model);
    delete model;
    QCOMPARE(ModelGlobalAccess::model(ModelType::User), nullptr);
    QStandardItemModel next;
    ModelGlobalAccess::registerModel(ModelType::User, &next);
    QCOMPARE(ModelGlobalAccess::model(ModelType::User), &next);
    ModelGlobalAccess::unregisterModel(ModelType::User);
}

void TestGlobalAccess::unregisteredObjectsAreNoLongerWatched()
{
    QStandardItemModel replacement;
    {
        QStandardItemModel model;
        ModelGlobalAccess::registerModel(ModelType::Contact, &model);
        ModelGlobalAccess::unregisterModel(ModelType::Contact);
        ModelGlobalAccess::registerModel(ModelType::Contact, &replacement);
        // The old model's destruction must not take the new entry along.
    }
    QCOMPARE(ModelGlobalAccess::model(ModelType::Contact), &replacement);
    ModelGlobalAccess::unregisterModel(&replacement);
}

void TestGlobalAccess::featuresAreCastToTheirClass()
{
    AbstractFeature plain;
    FeaturesGlobalAccess::registerFeature(FeatureType::QueueMonitor, &plain);
    QCOMPARE(FeaturesGlobalAccess::feature<AbstractFeature>(FeatureType::QueueMonitor), &plain);
    QCOMPARE(FeaturesGlobalAccess::feature<OtherFeature>(FeatureType::QueueMonitor), nullptr);
    FeaturesGlobalAccess::unregisterFeature(&plain);
    QCOMPARE(FeaturesGlobalAccess::feature<AbstractFeature>(FeatureType::QueueMonitor), nullptr);
}

void TestGlobalAccess::nullAndReservedValuesGiveNull()
{
    BridgeGlobalAccess::registerBridge(BridgeType::Login, nullptr);
    QCOMPARE(BridgeGlobalAccess::bridge(BridgeType::Login), nullptr);
    QCOMPARE(BridgeGlobalAccess::bridge(BridgeType(1)), nullptr);
    QCOMPARE(BridgeGlobalAccess::bridge(BridgeType(28)), nullptr);
    QCOMPARE(ModelGlobalAccess::model(ModelType(0)), nullptr);
}

VESTO_TEST_MAIN(TestGlobalAccess)
#include "tst_globalaccess.moc"
