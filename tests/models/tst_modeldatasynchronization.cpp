#include "models/datamanager/modeldatamanager.h"

#include "support/testmain.h"

#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace {

class Manager : public ModelDataManager
{
public:
    Manager()
        : ModelDataManager(nullptr)
    {
    }
    void restore() override {}
    void reset() override {}
    void makeReady(bool ready) { setReady(ready); }
};

// Saves at once, after the event loop's next pass, or never.
class Synchronizer : public ModelDataSynchronizer
{
public:
    enum class Answer { AtOnce, Later, Never };

    Synchronizer(Manager *manager, Answer answer, bool changed = true)
        : ModelDataSynchronizer(manager)
        , answer(answer)
        , changed(changed)
    {
        setReady(true);
    }
    bool isDataChanged() const override { return changed; }
    void saveData() override
    {
        ++saves;
        if (answer == Answer::AtOnce)
            emit saved(true, Error());
        else if (answer == Answer::Later)
            QTimer::singleShot(0, this, [this] { emit saved(false, Error(QStringLiteral("no"), 3)); });
    }
    void restoreData() override {}
    void resetData() override {}
    void makeReady(bool ready) { setReady(ready); }

    Answer answer;
    bool changed;
    int saves = 0;
};

} // namespace

class TestModelDataSynchronization : public QObject
{
    Q_OBJECT

private slots:
    void nothingChangedReturnsAtOnce()
    {
        Manager manager;
        Synchronizer unchanged(&manager, Synchronizer::Answer::Never, false);
        Synchronizer notReady(&manager, Synchronizer::Answer::Never, true);
        notReady.makeReady(false);
        ModelDataSynchronization synchronization({&unchanged, &notReady});
        synchronization.synchronize();
        QCOMPARE(unchanged.saves, 0);
        QCOMPARE(notReady.saves, 0);
        QVERIFY(!synchronization.isRunning());
    }

    void waitsForEverySave()
    {
        Manager manager;
        Synchronizer atOnce(&manager, Synchronizer::Answer::AtOnce);
        Synchronizer later(&manager, Synchronizer::Answer::Later);
        ModelDataSynchronization synchronization({&atOnce, &later});
        bool ranWhileWaiting = false;
        QTimer::singleShot(0, &synchronization, [&] { ranWhileWaiting = synchronization.isRunning(); });
        synchronization.synchronize();
        QVERIFY(ranWhileWaiting);
        QVERIFY(!synchronization.isRunning());
        QCOMPARE(atOnce.saves, 1);
        QCOMPARE(later.saves, 1);
    }

    void aSaveThatNeverEndsIsAbandoned()
    {
        Manager manager;
        Synchronizer never(&manager, Synchronizer::Answer::Never);
        ModelDataSynchronization synchronization({&never});
        // Stands in for the time limit, which cancels the same way.
        QTimer::singleShot(0, &synchronization, &ModelDataSynchronization::cancel);
        synchronization.synchronize();
        QVERIFY(!synchronization.isRunning());
        emit never.saved(true, Error()); // no longer observed
        QVERIFY(!synchronization.isRunning());
    }

    void managerTakesItsSynchronizerAlongOneWay()
    {
        Manager manager;
        manager.makeReady(true);
        Synchronizer synchronizer(&manager, Synchronizer::Answer::AtOnce);
        QVERIFY(synchronizer.isReady());
        manager.makeReady(false);
        QVERIFY(!synchronizer.isReady());
        manager.makeReady(true);
        QVERIFY(!synchronizer.isReady());
    }
};

VESTO_TEST_MAIN(TestModelDataSynchronization)
#include "tst_modeldatasynchronization.moc"
