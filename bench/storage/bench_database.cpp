// 100,000 row inserts in one transaction: through the query builder, the
// database connection and the database worker thread, against plain
// prepared inserts on libsqlcipher with the same key. Prints the ratio of
// the two throughputs measured in the same run (target: 0.5 or more).

#include "storage/database/database.h"
#include "storage/database/databaseasync.h"
#include "storage/database/invokeasync.h"
#include "storage/sql/contentquery.h"
#include "storage/sql/tablequery.h"

#include "support/temporaryprofile.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSemaphore>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int rowCount = 100000;
const QByteArray key = QByteArray::fromHex("8f1c2a3b4c5d6e7f8091a2b3c4d5e6f708192a3b4c5d6e7f8091a2b3c4d5e6f7");

std::vector<double> builderSeconds;
std::vector<double> rawSeconds;
int fileCounter = 0;

QString rowText(int i)
{
    return QStringLiteral("message text number %1 with some words in it").arg(i);
}

void builderInserts(benchmark::State &state)
{
    QTemporaryDir dir;
    for (auto _ : state) {
        const QString file = dir.filePath(QStringLiteral("builder%1.db").arg(++fileCounter));
        SQLite::Database db(QStringLiteral("bench_%1").arg(fileCounter), file);
        db.setEncryptionKey(key);
        if (!db.open()) {
            state.SkipWithError("cannot open database");
            return;
        }
        db.execute({SQLite::TableQuery(QStringLiteral("t")).create(SQLite::TableModifiers(), true, [](SQLite::TableQueryBody &body) {
                        body.addColumn(QStringLiteral("id"), SQLite::DataType::Integer);
                        body.addColumn(QStringLiteral("text"), SQLite::DataType::Text);
                        body.addColumn(QStringLiteral("value"), SQLite::DataType::Real);
                    }), {}});
        const QString insert = SQLite::ContentQuery(QStringLiteral("t"))
                                   .insert(QStringList{QStringLiteral("id"), QStringLiteral("text"), QStringLiteral("value")});
        QObject context;
        QSemaphore done;
        QElapsedTimer timer;
        timer.start();
        DatabaseAsync::transact(&context, &db, [insert](SQLite::Database *database) {
            for (int i = 0; i < rowCount; ++i)
                database->execute({insert, {i, rowText(i), i * 0.5}});
            return true;
        });
        InvokeAsync<DatabaseCoreAsyncTag>::run(&context, [&done] { done.release(); });
        done.acquire();
        const double seconds = timer.nsecsElapsed() / 1e9;
        state.SetIterationTime(seconds);
        builderSeconds.push_back(seconds);
        const auto rows = db.getResult({QStringLiteral("SELECT count(*) FROM t;"), {}});
        if (!rows || rows->rows.first().first().toInt() != rowCount)
            state.SkipWithError("rows missing");
    }
    InvokeAsync<DatabaseCoreAsyncTag>::invokeObject().stop();
}

void rawInserts(benchmark::State &state)
{
    QTemporaryDir dir;
    for (auto _ : state) {
        const QByteArray file = dir.filePath(QStringLiteral("raw%1.db").arg(++fileCounter)).toUtf8();
        sqlite3 *db = nullptr;
        sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
        const QByteArray keyPragma = "PRAGMA hexkey = '" + key.toHex() + "';";
        sqlite3_exec(db, keyPragma.constData(), nullptr, nullptr, nullptr);
        sqlite3_exec(db, "CREATE TABLE t (id INTEGER NOT NULL, text TEXT NOT NULL, value REAL NOT NULL);", nullptr, nullptr, nullptr);
        QElapsedTimer timer;
        timer.start();
        sqlite3_exec(db, "BEGIN DEFERRED", nullptr, nullptr, nullptr);
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO t (id, text, value) VALUES (?, ?, ?);", -1, &statement, nullptr);
        for (int i = 0; i < rowCount; ++i) {
            const QByteArray text = rowText(i).toUtf8();
            sqlite3_bind_int(statement, 1, i);
            sqlite3_bind_text(statement, 2, text.constData(), text.size(), SQLITE_TRANSIENT);
            sqlite3_bind_double(statement, 3, i * 0.5);
            sqlite3_step(statement);
            sqlite3_reset(statement);
        }
        sqlite3_finalize(statement);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        const double seconds = timer.nsecsElapsed() / 1e9;
        state.SetIterationTime(seconds);
        rawSeconds.push_back(seconds);
        sqlite3_close_v2(db);
    }
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

BENCHMARK(rawInserts)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(builderInserts)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    VestoTest::TemporaryProfile profile;
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    const double raw = median(rawSeconds);
    const double builder = median(builderSeconds);
    if (raw > 0 && builder > 0) {
        std::printf("\n%d encrypted inserts in one transaction (median of %zu runs):\n", rowCount, rawSeconds.size());
        std::printf("  raw libsqlcipher prepared inserts:   %8.1f ms\n", raw * 1000);
        std::printf("  query builder + worker thread:       %8.1f ms\n", builder * 1000);
        std::printf("  ratio (raw time / builder time):     %8.2f  (target >= 0.50)\n", raw / builder);
    }
    return 0;
}
