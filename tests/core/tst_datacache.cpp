#include "core/compounddatacacheobject.h"
#include "core/compounddatacacheproxyqobject.h"
#include "core/compounddatacacheqobject.h"
#include "core/datacacheproxyobject.h"
#include "core/datacacheproxyqobject.h"
#include "core/datacacheqobject.h"

#include "support/testmain.h"

class tst_DataCache : public QObject
{
    Q_OBJECT

private slots:
    void setterSignalsRealChanges();
    void observersInOrderBeforeSignal();
    void installIsIdempotent();
    void proxyTakesOverAndForwards();
    void proxyOwnership();
    void proxyForgetsDestroyedSource();
    void compoundNeedsAllChanged();
    void compoundSavesOnlyWhenAllChanged();
    void compoundRecomputesOnRemoval();
    void compoundProxyQObject();
};

namespace {

// An editor with unsaved edits; it records what it was asked to do.
class Editor : public DataCacheQObject
{
public:
    explicit Editor(QStringList *log = nullptr, const QString &name = QString())
        : log(log)
        , name(name)
    {
    }
    void edit() { setDataChanged(true); }
    void setChanged(bool changed) { setDataChanged(changed); }
    void saveData() override { record("save"); setDataChanged(false); }
    void restoreData() override { record("restore"); setDataChanged(false); }
    void resetData() override { record("reset"); setDataChanged(false); }

private:
    void record(const QString &what)
    {
        if (log)
            *log << name + ":" + what;
    }
    QStringList *log;
    QString name;
};

// A plain observer that records the calls it gets.
class Recorder : public DataCacheObjectObserver
{
public:
    explicit Recorder(QStringList *log, const QString &name)
        : log(log)
        , name(name)
    {
    }
    void objectDataChanged(DataCacheObject *, bool changed) override
    {
        *log << QStringLiteral("%1:%2").arg(name).arg(changed);
    }
    void objectInstalled(DataCacheObject *) override { *log << name + ":installed"; }
    void objectRemoved(DataCacheObject *) override { *log << name + ":removed"; }

private:
    QStringList *log;
    QString name;
};

} // namespace

void tst_DataCache::setterSignalsRealChanges()
{
    Editor editor;
    QSignalSpy spy(&editor, &DataCacheQObject::dataDidChange);
    QVERIFY(!editor.isDataChanged());
    editor.edit();
    editor.edit();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toBool(), true);
    editor.saveData();
    QVERIFY(!editor.isDataChanged());
    QCOMPARE(spy.count(), 2);
}

void tst_DataCache::observersInOrderBeforeSignal()
{
    QStringList log;
    Editor editor;
    Recorder first(&log, "first"), second(&log, "second");
    first.installObject(&editor);
    second.installObject(&editor);
    connect(&editor, &DataCacheQObject::dataDidChange, this, [&log](bool changed) {
        log << QStringLiteral("signal:%1").arg(changed);
    });
    editor.edit();
    QCOMPARE(log, QStringList({"first:installed", "second:installed", "first:1", "second:1", "signal:1"}));

    log.clear();
    {
        Editor shortLived;
        first.installObject(&shortLived);
    }
    QCOMPARE(log, QStringList({"first:installed", "first:removed"}));
    QCOMPARE(first.objects().size(), size_t(1));
}

void tst_DataCache::installIsIdempotent()
{
    QStringList log;
    Editor editor;
    Recorder recorder(&log, "r");
    recorder.installObject(&editor);
    recorder.installObject(&editor);
    recorder.installObject(nullptr);
    QCOMPARE(log, QStringList({"r:installed"}));
    QCOMPARE(editor.observers().size(), size_t(1));
    recorder.removeObject(&editor);
    recorder.removeObject(&editor);
    QCOMPARE(log, QStringList({"r:installed", "r:removed"}));
    QVERIFY(editor.observers().empty());
}

void tst_DataCache::proxyTakesOverAndForwards()
{
    QStringList log;
    Editor editor(&log, "e");
    editor.edit();
    DataCacheProxyQObject proxy;
    QVERIFY(!proxy.ownsSource());
    QSignalSpy spy(&proxy, &DataCacheProxyQObject::dataDidChange);
    proxy.setSourceObject(&editor);
    QVERIFY(proxy.isDataChanged());
    QCOMPARE(spy.count(), 1);

    proxy.saveData();
    QCOMPARE(log, QStringList({"e:save"}));
    QVERIFY(!proxy.isDataChanged());
    editor.edit();
    proxy.restoreData();
    proxy.resetData();
    QCOMPARE(log, QStringList({"e:save", "e:restore", "e:reset"}));

    // Clearing the source keeps the value.
    editor.edit();
    proxy.setSourceObject(nullptr);
    QVERIFY(proxy.isDataChanged());
    proxy.saveData(); // nothing to forward to
    QCOMPARE(log.size(), 3);
    QVERIFY(editor.observers().empty());
}

void tst_DataCache::proxyOwnership()
{
    QPointer<Editor> owned = new Editor;
    QPointer<Editor> replacement = new Editor;
    {
        DataCacheProxyObjectV2<Editor> proxy(owned.data());
        QVERIFY(proxy.ownsSource());
        QCOMPARE(proxy.sourceObject(), owned.data());
        proxy.setSourceObject(replacement.data());
        QVERIFY(!owned);
        QVERIFY(replacement);
    }
    QVERIFY(!replacement);

    Editor kept;
    {
        DataCacheProxyQObject proxy;
        proxy.setSourceObject(&kept);
    }
    QVERIFY(kept.observers().empty());
}

void tst_DataCache::proxyForgetsDestroyedSource()
{
    DataCacheProxyQObject proxy;
    auto *editor = new Editor;
    editor->edit();
    proxy.setSourceObject(editor);
    delete editor;
    QCOMPARE(proxy.sourceObject(), nullptr);
    QVERIFY(proxy.isDataChanged()); // the last value stays
}

void tst_DataCache::compoundNeedsAllChanged()
{
    CompoundDataCacheQObject compound;
    QSignalSpy spy(&compound, &CompoundDataCacheQObject::dataDidChange);
    QVERIFY(compound.isObjectsDataChanged()); // none installed
    QVERIFY(!compound.isDataChanged());
    Editor a, b;
    compound.installObject(&a);
    compound.installObject(&b);
    a.edit();
    QVERIFY(!compound.isDataChanged());
    QCOMPARE(spy.count(), 0);
    b.edit();
    QVERIFY(compound.isDataChanged());
    QCOMPARE(spy.count(), 1);
    a.setChanged(false);
    QVERIFY(!compound.isDataChanged());
    QCOMPARE(spy.count(), 2);

    // Installing a changed object into an empty compound makes it changed.
    CompoundDataCacheObject single;
    Editor c;
    c.edit();
    single.installObject(&c);
    QVERIFY(single.isDataChanged());
}

void tst_DataCache::compoundSavesOnlyWhenAllChanged()
{
    QStringList log;
    CompoundDataCacheQObject compound;
    Editor a(&log, "a"), b(&log, "b");
    compound.installObject(&a);
    compound.installObject(&b);
    a.edit();
    compound.saveData();
    compound.resetData();
    QVERIFY(log.isEmpty());
    compound.restoreData();
    QCOMPARE(log, QStringList({"a:restore", "b:restore"}));

    log.clear();
    a.edit();
    b.edit();
    compound.saveData();
    QCOMPARE(log, QStringList({"a:save", "b:save"}));
    QVERIFY(!compound.isDataChanged());

    log.clear();
    a.edit();
    b.edit();
    compound.resetData();
    QCOMPARE(log, QStringList({"a:reset", "b:reset"}));
}

void tst_DataCache::compoundRecomputesOnRemoval()
{
    CompoundDataCacheObject compound;
    Editor changed;
    changed.edit();
    auto *unchanged = new Editor;
    compound.installObject(&changed);
    compound.installObject(unchanged);
    QVERIFY(!compound.isDataChanged());
    delete unchanged; // the remaining one is changed
    QVERIFY(compound.isDataChanged());
    compound.removeObject(&changed);
    QVERIFY(compound.isDataChanged()); // none left: all of them changed
}

void tst_DataCache::compoundProxyQObject()
{
    QStringList log;
    CompoundDataCacheProxyQObject proxy;
    QVERIFY(proxy.sourceObject());
    QVERIFY(proxy.ownsSource());
    QSignalSpy spy(&proxy, &CompoundDataCacheProxyQObject::dataDidChange);
    Editor a(&log, "a"), b(&log, "b");
    proxy.sourceObject()->installObject(&a);
    proxy.sourceObject()->installObject(&b);
    a.edit();
    b.edit();
    QVERIFY(proxy.isDataChanged());
    QCOMPARE(spy.count(), 1);
    proxy.saveData();
    QCOMPARE(log, QStringList({"a:save", "b:save"}));
    QVERIFY(!proxy.isDataChanged());
    QCOMPARE(spy.count(), 2);
}

VESTO_TEST_GUILESS_MAIN(tst_DataCache)
#include "tst_datacache.moc"
