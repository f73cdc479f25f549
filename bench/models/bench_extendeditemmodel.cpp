// Keyed list model against QStandardItemModel plus a QHash from key to row,
// doing the same work in the same run: load 100,000 records, change 10,000
// of them by key, remove 10,000 by key (alone, and once more with a sorted
// sort/filter proxy on the model, as a view would have). Prints the time
// ratio per phase and for the whole; a ratio of 1.0 or more means the keyed
// model is at least as fast.

#include "models/extendeditemmodel.h"
#include "models/extendedproxymodel.h"

#include "support/collectingreporter.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QHash>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int RecordCount = 100000;
constexpr int ChangeCount = 10000;
constexpr int RemoveCount = 10000;

struct Record
{
    QString id;
    QString name;
    int value = 0;

    bool operator==(const Record &o) const { return id == o.id && name == o.name && value == o.value; }
};

} // namespace

template<>
struct ItemColumnsDifference<Record>
{
    QList<int> operator()(const Record &o, const Record &n) const
    {
        QList<int> columns;
        if (o.name != n.name)
            columns << 1;
        if (o.value != n.value)
            columns << 2;
        return columns;
    }
};

namespace {

class RecordModel : public ExtendedItemModel<Record, boost::multi_index::member<Record, QString, &Record::id>>
{
public:
    int columnCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : 3; }
    QVariant getItemData(const Record &record, int column, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        switch (column) {
        case 0: return record.id;
        case 1: return record.name;
        case 2: return record.value;
        }
        return {};
    }
};

struct Workload
{
    QList<Record> records;
    QStringList changedKeys; // in random order
    QStringList changedNames;
    QStringList removedKeys; // in random order, none of them changed

    Workload()
    {
        records.reserve(RecordCount);
        for (int i = 0; i < RecordCount; ++i)
            records.append(Record{QStringLiteral("key-%1").arg(i, 6, 10, QLatin1Char('0')),
                                  QStringLiteral("Name %1").arg(i), i});
        std::mt19937 random(20261217);
        std::vector<int> rows(RecordCount);
        for (int i = 0; i < RecordCount; ++i)
            rows[std::size_t(i)] = i;
        std::shuffle(rows.begin(), rows.end(), random);
        for (int i = 0; i < ChangeCount; ++i) {
            changedKeys << records.at(rows[std::size_t(i)]).id;
            changedNames << QStringLiteral("Changed %1").arg(i);
        }
        for (int i = ChangeCount; i < ChangeCount + RemoveCount; ++i)
            removedKeys << records.at(rows[std::size_t(i)]).id;
    }
};

const Workload &workload()
{
    static const Workload w;
    return w;
}

// The keyed model.
void keyedLoad(RecordModel &model) { model.setItems(workload().records); }

void keyedChange(RecordModel &model)
{
    static const ItemMemberChanger<Record, QString> name(&Record::name, IndexRanges{IndexRange(1, 1)});
    const Workload &w = workload();
    for (int i = 0; i < ChangeCount; ++i)
        model.changeItemData(w.changedKeys.at(i), w.changedNames.at(i), name);
}

void keyedRemove(RecordModel &model) { model.removeItems(workload().removedKeys); }

// The reference: a standard item model and a hash from key to row.
struct Reference
{
    QStandardItemModel model;
    QHash<QString, int> rows;

    void load()
    {
        model.clear();
        model.setColumnCount(3);
        rows.clear();
        const Workload &w = workload();
        rows.reserve(RecordCount);
        for (const Record &record : w.records) {
            if (rows.contains(record.id))
                continue;
            rows.insert(record.id, model.rowCount());
            auto *value = new QStandardItem;
            value->setData(record.value, Qt::DisplayRole);
            model.appendRow({new QStandardItem(record.id), new QStandardItem(record.name), value});
        }
    }

    void change()
    {
        const Workload &w = workload();
        for (int i = 0; i < ChangeCount; ++i) {
            const auto it = rows.constFind(w.changedKeys.at(i));
            if (it == rows.constEnd())
                continue;
            const QModelIndex index = model.index(*it, 1);
            if (index.data() != w.changedNames.at(i))
                model.setData(index, w.changedNames.at(i));
        }
    }

    // Rows from the last to the first, neighbours in one call, and the hash
    // rebuilt once at the end: the cheapest correct form.
    void remove()
    {
        std::vector<int> found;
        for (const QString &key : workload().removedKeys) {
            const auto it = rows.constFind(key);
            if (it != rows.constEnd())
                found.push_back(*it);
        }
        std::sort(found.begin(), found.end(), std::greater<int>());
        std::size_t i = 0;
        while (i < found.size()) {
            std::size_t j = i;
            while (j + 1 < found.size() && found[j + 1] == found[j] - 1)
                ++j;
            model.removeRows(found[j], int(j - i + 1));
            i = j + 1;
        }
        rows.clear();
        for (int row = 0; row < model.rowCount(); ++row)
            rows.insert(model.item(row, 0)->text(), row);
    }
};

void BM_Keyed_Load(benchmark::State &state)
{
    for (auto _ : state) {
        RecordModel model;
        keyedLoad(model);
        benchmark::DoNotOptimize(model.rowCount());
    }
}

void BM_Reference_Load(benchmark::State &state)
{
    for (auto _ : state) {
        Reference reference;
        reference.load();
        benchmark::DoNotOptimize(reference.model.rowCount());
    }
}

void BM_Keyed_Change(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        RecordModel model;
        keyedLoad(model);
        state.ResumeTiming();
        keyedChange(model);
        state.PauseTiming();
        if (model.getIndex(workload().changedKeys.first(), 1).data() != workload().changedNames.first())
            state.SkipWithError("change lost");
        state.ResumeTiming();
    }
}

void BM_Reference_Change(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Reference reference;
        reference.load();
        state.ResumeTiming();
        reference.change();
    }
}

void BM_Keyed_Remove(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        RecordModel model;
        keyedLoad(model);
        state.ResumeTiming();
        keyedRemove(model);
        state.PauseTiming();
        if (model.rowCount() != RecordCount - RemoveCount)
            state.SkipWithError("wrong row count");
        state.ResumeTiming();
    }
}

void BM_Reference_Remove(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Reference reference;
        reference.load();
        state.ResumeTiming();
        reference.remove();
        state.PauseTiming();
        if (reference.model.rowCount() != RecordCount - RemoveCount)
            state.SkipWithError("wrong row count");
        state.ResumeTiming();
    }
}

// The same removal with a sorted proxy following the model.
void BM_Keyed_RemoveUnderProxy(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        RecordModel model;
        keyedLoad(model);
        ExtendedProxyModel proxy;
        proxy.setSourceModel(&model);
        proxy.setSortRole(Qt::DisplayRole);
        proxy.sort(1);
        state.ResumeTiming();
        keyedRemove(model);
        state.PauseTiming();
        if (proxy.rowCount() != RecordCount - RemoveCount)
            state.SkipWithError("wrong row count");
        state.ResumeTiming();
    }
}

void BM_Reference_RemoveUnderProxy(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Reference reference;
        reference.load();
        QSortFilterProxyModel proxy;
        proxy.setSourceModel(&reference.model);
        proxy.sort(1);
        state.ResumeTiming();
        reference.remove();
        state.PauseTiming();
        if (proxy.rowCount() != RecordCount - RemoveCount)
            state.SkipWithError("wrong row count");
        state.ResumeTiming();
    }
}

void BM_Keyed_All(benchmark::State &state)
{
    for (auto _ : state) {
        RecordModel model;
        keyedLoad(model);
        keyedChange(model);
        keyedRemove(model);
        benchmark::DoNotOptimize(model.rowCount());
    }
}

void BM_Reference_All(benchmark::State &state)
{
    for (auto _ : state) {
        Reference reference;
        reference.load();
        reference.change();
        reference.remove();
        benchmark::DoNotOptimize(reference.model.rowCount());
    }
}


} // namespace

BENCHMARK(BM_Keyed_Load)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Reference_Load)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Keyed_Change)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Reference_Change)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Keyed_Remove)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Reference_Remove)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Keyed_RemoveUnderProxy)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Reference_RemoveUnderProxy)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Keyed_All)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Reference_All)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    workload();
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nRatio (QStandardItemModel + QHash time / keyed model time; >= 1.0 means at least as fast):\n");
    for (const char *phase : {"Load", "Change", "Remove", "RemoveUnderProxy", "All"}) {
        const auto keyed = reporter.times.find(std::string("BM_Keyed_") + phase + "/iterations:5");
        const auto reference = reporter.times.find(std::string("BM_Reference_") + phase + "/iterations:5");
        if (keyed == reporter.times.end() || reference == reporter.times.end() || keyed->second <= 0)
            continue;
        std::printf("  %-16s %8.2f ms vs %8.2f ms  ratio %.2f\n", phase, keyed->second,
                    reference->second, reference->second / keyed->second);
    }
    benchmark::Shutdown();
    return 0;
}
