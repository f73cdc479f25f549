#include "models/modelcolumndata.h"
#include "models/modelcompareobject.h"
#include "models/modelfilter.h"

#include "modeltestsupport.h"
#include "support/testmain.h"

#include <QAbstractItemModelTester>
#include <QtTest>

namespace {

// Records what its observed objects tell it.
class RecordingObserver : public ModelObjectObserver<ModelFilterBase>
{
public:
    void modelObjectInvalidated(ModelFilterObject *) override { ++invalidated; }
    void modelObjectEnabledChanged(ModelFilterObject *, bool enabled) override
    {
        log << (enabled ? "enabled" : "disabled");
    }
    void modelObjectPriorityChanged(ModelFilterObject *, int priority) override
    {
        log << QStringLiteral("priority %1").arg(priority);
    }
    void modelObjectAdded(ModelFilterObject *) override { log << "added"; }
    void modelObjectRemoved(ModelFilterObject *) override { log << "removed"; }

    int invalidated = 0;
    QStringList log;
};

// A filter that notes its own destruction.
class TracedFilter : public ModelExpressionFilter
{
public:
    explicit TracedFilter(bool *destroyed = nullptr)
        : ModelExpressionFilter([](int, const QAbstractItemModel *) { return true; })
        , m_destroyed(destroyed)
    {
    }
    ~TracedFilter() override
    {
        if (m_destroyed)
            *m_destroyed = true;
    }

private:
    bool *m_destroyed;
};

} // namespace

class TestModelObject : public QObject
{
    Q_OBJECT

private slots:
    void accumulatedScopeInvalidatesOnceOrNever()
    {
        TracedFilter filter;
        RecordingObserver first;
        RecordingObserver second;
        first.addModelObject(&filter);
        second.addModelObject(&filter);
        {
            ModelObjectAccumulatedInvalidator<ModelFilterBase> scope(&filter);
            filter.invalidate();
            filter.invalidate();
            filter.invalidate();
            QCOMPARE(first.invalidated, 0);
        }
        QCOMPARE(first.invalidated, 1);
        QCOMPARE(second.invalidated, 1);
        QCOMPARE(filter.invalidationState(), InvalidationState::Immediate);
        {
            ModelObjectAccumulatedInvalidator<ModelFilterBase> scope(&filter);
        }
        QCOMPARE(first.invalidated, 1);
    }

    void pendingScopeAlwaysInvalidatesOnce()
    {
        TracedFilter filter;
        RecordingObserver observer;
        observer.addModelObject(&filter);
        {
            ModelObjectPendingInvalidator<ModelFilterBase> scope(&filter);
        }
        QCOMPARE(observer.invalidated, 1);
        {
            ModelObjectPendingInvalidator<ModelFilterBase> scope(&filter);
            filter.invalidate();
            filter.invalidate();
        }
        QCOMPARE(observer.invalidated, 2);
        ModelObjectPendingInvalidator<ModelFilterBase> nothing(nullptr);
    }

    void nestedScopesDeliverFromTheOutermost_data()
    {
        QTest::addColumn<bool>("innerPending");
        QTest::addColumn<bool>("invalidateInside");
        QTest::addColumn<int>("expected");
        QTest::newRow("accumulated in accumulated, invalidated") << false << true << 1;
        QTest::newRow("accumulated in accumulated, quiet") << false << false << 0;
        QTest::newRow("pending in accumulated") << true << false << 1;
    }
    void nestedScopesDeliverFromTheOutermost()
    {
        QFETCH(bool, innerPending);
        QFETCH(bool, invalidateInside);
        QFETCH(int, expected);
        TracedFilter filter;
        RecordingObserver observer;
        observer.addModelObject(&filter);
        {
            ModelObjectAccumulatedInvalidator<ModelFilterBase> outer(&filter);
            if (innerPending) {
                ModelObjectPendingInvalidator<ModelFilterBase> inner(&filter);
            } else {
                ModelObjectAccumulatedInvalidator<ModelFilterBase> inner(&filter);
                if (invalidateInside)
                    filter.invalidate();
            }
            QCOMPARE(observer.invalidated, 0);
        }
        QCOMPARE(observer.invalidated, expected);
        QCOMPARE(filter.invalidationState(), InvalidationState::Immediate);
    }

    void blockedObjectNeverInvalidates()
    {
        TracedFilter filter;
        RecordingObserver observer;
        observer.addModelObject(&filter);
        filter.setInvalidationState(InvalidationState::Blocked);
        filter.invalidate();
        {
            ModelObjectAccumulatedInvalidator<ModelFilterBase> scope(&filter);
            filter.invalidate();
        }
        QCOMPARE(observer.invalidated, 0);
        // Enabled and priority changes are told whatever the state.
        filter.setEnabled(false);
        filter.setEnabled(false);
        filter.setPriority(3);
        QCOMPARE(observer.log, QStringList({"added", "disabled", "priority 3"}));
    }

    void observerLinksAreKeptOnBothSides()
    {
        TracedFilter filter;
        RecordingObserver observer;
        observer.addModelObject(&filter);
        observer.addModelObject(&filter);
        observer.addModelObject(nullptr);
        QCOMPARE(observer.modelObjects().size(), 1);
        QCOMPARE(filter.observers().size(), 1);
        QCOMPARE(observer.log, QStringList({"added"}));
        {
            RecordingObserver shortLived;
            shortLived.addModelObject(&filter);
            QCOMPARE(filter.observers().size(), 2);
        }
        QCOMPARE(filter.observers().size(), 1);
        {
            TracedFilter shortFilter;
            observer.addModelObject(&shortFilter);
        }
        QCOMPARE(observer.modelObjects().size(), 1);
        QCOMPARE(observer.log.last(), QString("removed"));
    }

    void compoundOrdersMembersByPriority()
    {
        ModelCompoundFilter compound;
        auto *zero = new TracedFilter;
        auto *five = new TracedFilter;
        auto *minusOne = new TracedFilter;
        auto *alsoZero = new TracedFilter;
        five->setPriority(5);
        minusOne->setPriority(-1);
        compound.addModelObject(zero);
        compound.addModelObject(minusOne);
        compound.addModelObject(five);
        compound.addModelObject(alsoZero);
        QCOMPARE(compound.members(), (QList<ModelFilterObject *>{five, zero, alsoZero, minusOne}));
        zero->setPriority(-2);
        QCOMPARE(compound.members(), (QList<ModelFilterObject *>{five, alsoZero, minusOne, zero}));
    }

    void compoundFollowsItsMembers()
    {
        auto *compound = new ModelCompoundFilter;
        RecordingObserver observer;
        observer.addModelObject(compound);
        auto *member = new TracedFilter;
        compound->addModelObject(member);
        QCOMPARE(observer.invalidated, 1); // an enabled member joined

        member->invalidate();
        QCOMPARE(observer.invalidated, 2);
        member->setEnabled(false);
        QCOMPARE(observer.invalidated, 3);
        member->invalidate(); // a disabled member is ignored
        QCOMPARE(observer.invalidated, 3);
        member->setEnabled(true);
        QCOMPARE(observer.invalidated, 4);

        // Destroying an enabled member removes it and invalidates.
        delete member;
        QVERIFY(compound->members().isEmpty());
        QCOMPARE(observer.invalidated, 5);

        // Destroying the compound deletes members without invalidating.
        bool destroyed = false;
        compound->addModelObject(new TracedFilter(&destroyed));
        const int before = observer.invalidated;
        observer.log.clear();
        delete compound;
        QVERIFY(destroyed);
        QCOMPARE(observer.invalidated, before);
        QCOMPARE(observer.log, QStringList({"removed"}));
        QVERIFY(observer.modelObjects().isEmpty());
    }

    void proxyObjectReplacesItsSourceWithOneInvalidation()
    {
        ModelProxyFilter proxy(true);
        RecordingObserver observer;
        observer.addModelObject(&proxy);
        bool firstDestroyed = false;
        auto *first = new TracedFilter(&firstDestroyed);
        proxy.setSourceObject(first);
        QCOMPARE(observer.invalidated, 1);
        first->invalidate();
        QCOMPARE(observer.invalidated, 2);

        auto *second = new TracedFilter;
        proxy.setSourceObject(second);
        QVERIFY(firstDestroyed);
        QCOMPARE(observer.invalidated, 3);
        proxy.setSourceObject(second);
        QCOMPARE(observer.invalidated, 3);

        // A source that is not owned and is deleted by its owner is forgotten.
        ModelProxyFilter notOwning(false);
        auto *foreign = new TracedFilter;
        notOwning.setSourceObject(foreign);
        delete foreign;
        QCOMPARE(notOwning.sourceObject(), nullptr);
        QVERIFY(notOwning.empty());
    }

    void columnDataReadsTheAddressedCell()
    {
        std::unique_ptr<QStandardItemModel> model(ModelTest::makeTable({"a", "b"}, 3));
        QAbstractItemModelTester tester(model.get());
        const QModelIndex cell = model->index(1, 0);
        QCOMPARE(ModelColumnData(-1, Qt::DisplayRole).data(cell).toString(), QString("b:0"));
        QCOMPARE(ModelColumnData(2, Qt::DisplayRole).data(cell).toString(), QString("b:2"));
        QCOMPARE(ModelColumnData(0, Qt::UserRole).data(cell).toString(), QString("b"));
        QVERIFY(!ModelColumnData(7, Qt::DisplayRole).data(cell).isValid());
        QVERIFY(!ModelColumnData(-1, Qt::DisplayRole).data(QModelIndex()).isValid());
        QVERIFY(!ModelColumnData(1, Qt::DisplayRole).data(QModelIndex()).isValid());

        const ModelCommonObjectData defaults;
        QCOMPARE(defaults.column, -1);
        QCOMPARE(defaults.role, int(Qt::UserRole));
        QCOMPARE(defaults.caseSensitivity, Qt::CaseSensitive);
        const auto list = xoMakeObjectDataList({3, 1}, Qt::DisplayRole);
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.at(0), ModelCommonObjectData(3, Qt::DisplayRole));
        QCOMPARE(list.at(1), ModelCommonObjectData(1, Qt::DisplayRole));
        QCOMPARE(xoMakeObjectDataList({4}).at(0).role, int(Qt::UserRole));
    }

    void commonObjectInvalidatesOnlyOnRealChange()
    {
        ModelExpressionDataFilter filter([](const QVariant &, Qt::CaseSensitivity) { return true; });
        RecordingObserver observer;
        observer.addModelObject(&filter);
        filter.setObjectData(ModelCommonObjectData());
        QCOMPARE(observer.invalidated, 0);
        filter.setObjectData(ModelCommonObjectData(-1, Qt::UserRole, Qt::CaseInsensitive));
        QCOMPARE(observer.invalidated, 1);
    }
};

VESTO_TEST_MAIN(TestModelObject)
#include "tst_modelobject.moc"
