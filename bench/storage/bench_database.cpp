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
#include <QFile>
#include <QSemaphore>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int rowCount = 100000;
const QByteArray key = QByteArray::fromHex("8f1c2a3b4c5d6e7f8091a2b3c4d5e6f708192a3b4c5d6e7f8091a2b3c4d5e6f7");

int fileCounter = 0;

QString rowText(int i)
{
    return QStringLiteral("message text number %1 with some words in it").arg(i);
}

// One run through the query builder and the database worker thread;
// returns the seconds from posting the transaction to its end, or a
// negative value on failure.
double builderRun(const QTemporaryDir &dir)
{
    const QString file = dir.filePath(QStringLiteral("builder%1.db").arg(++fileCounter));
    double seconds = -1;
    {
        SQLite::Database db(QStringLiteral("bench_%1").arg(fileCounter), file);
        db.setEncryptionKey(key);
        if (!db.open())
            return -1;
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
        seconds = timer.nsecsElapsed() / 1e9;
        const auto rows = db.getResult({QStringLiteral("SELECT count(*) FROM t;"), {}});
        if (!rows || rows->rows.first().first().toInt() != rowCount)
            seconds = -1;
    }
    QFile::remove(file);
    return seconds;
}

// The same rows through one prepared statement of libsqlcipher.
double rawRun(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("raw%1.db").arg(++fileCounter));
    const QByteArray file = path.toUtf8();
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
    const bool committed = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    const double seconds = timer.nsecsElapsed() / 1e9;
    sqlite3_close_v2(db);
    QFile::remove(path);
    return committed ? seconds : -1;
}

void builderInserts(benchmark::State &state)
{
    QTemporaryDir dir;
    for (auto _ : state) {
        const double seconds = builderRun(dir);
        if (seconds < 0) {
            state.SkipWithError("inserts failed");
            return;
        }
        state.SetIterationTime(seconds);
    }
    InvokeAsync<DatabaseCoreAsyncTag>::invokeObject().stop();
}

void rawInserts(benchmark::State &state)
{
    QTemporaryDir dir;
    for (auto _ : state) {
        const double seconds = rawRun(dir);
        if (seconds < 0) {
            state.SkipWithError("inserts failed");
            return;
        }
        state.SetIterationTime(seconds);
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

    // The ratio comes from pairs run back to back, so that both halves of a
    // pair see the same load on a shared machine.
    constexpr int pairs = 7;
    QTemporaryDir dir;
    std::vector<double> raw;
    std::vector<double> builder;
    std::vector<double> ratios;
    for (int i = 0; i < pairs; ++i) {
        const double r = rawRun(dir);
        const double b = builderRun(dir);
        if (r <= 0 || b <= 0) {
            std::fprintf(stderr, "inserts failed\n");
            return 1;
        }
        raw.push_back(r);
        builder.push_back(b);
        ratios.push_back(r / b);
    }
    InvokeAsync<DatabaseCoreAsyncTag>::invokeObject().stop();
    std::printf("\n%d encrypted inserts in one transaction, %d pairs run back to back (medians):\n",
                rowCount, pairs);
    std::printf("  raw libsqlcipher prepared inserts:   %8.1f ms\n", median(raw) * 1000);
    std::printf("  query builder + worker thread:       %8.1f ms\n", median(builder) * 1000);
    std::printf("  ratio (raw time / builder time):     %8.2f  (target >= 0.50)\n", median(ratios));
    return 0;
}
