// 10,000 address-book users loaded into an empty user manager, until the
// model is ready and the encrypted user table is written, against the same
// records in a QStandardItemModel with a QHash id -> row plus raw
// libsqlcipher inserts in one transaction with the same key. Prints the
// ratio of the two times measured in the same run (target: 0.5 or more).
// VESTO_BENCH_SPLIT=1 prints where the manager's time goes.

#include "csta/messages/addressbook.h"
#include "data/users/usercstaconversion.h"
#include "data/users/usercstalistener.h"
#include "data/users/usermanager.h"
#include "data/users/usermodel.h"
#include "storage/database/database.h"
#include "storage/database/invokeasync.h"

#include "support/temporaryprofile.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QSemaphore>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int userCount = 10000;
const QByteArray key = QByteArray::fromHex("5f1c2a3b4c5d6e7f8091a2b3c4d5e6f708192a3b4c5d6e7f8091a2b3c4d5e6f7");
int fileCounter = 0;

std::vector<AbEntry> addressBook()
{
    std::vector<AbEntry> entries;
    entries.reserve(userCount);
    for (int i = 0; i < userCount; ++i) {
        AbEntry e;
        e.jid = "user" + std::to_string(i);
        e.firstName = "First" + std::to_string(i);
        e.lastName = "Last" + std::to_string(i);
        e.businessPhone = std::to_string(1000 + i);
        e.cellPhone = "+1 555 " + std::to_string(100000 + i);
        e.email = e.jid + "@example.com";
        e.status = "Available";
        e.kivStatus = 0x1 | 0x2;
        e.clients = 0x1;
        e.homeSystem = 1;
        e.department = "d" + std::to_string(i % 20);
        entries.push_back(e);
    }
    return entries;
}

void drain()
{
    QObject context;
    QSemaphore done;
    InvokeAsync<DatabaseCoreAsyncTag>::run(&context, [&done] { done.release(); });
    done.acquire();
}

// Seconds from handing the address book over to a ready model and a written
// table; negative on failure.
double managerRun(const QTemporaryDir &dir, const std::vector<AbEntry> &entries)
{
    const QString file = dir.filePath(QStringLiteral("manager%1.db").arg(++fileCounter));
    double seconds = -1;
    {
        SQLite::Database db(QStringLiteral("bench_users_%1").arg(fileCounter), file);
        db.setEncryptionKey(key);
        UserManager manager(nullptr, nullptr, &db, nullptr);
        if (!db.open())
            return -1;
        QElapsedTimer timer;
        timer.start();
        // As the loader does: converted, then handed to the manager.
        const QList<User> users = UserCSTAConversion::fromCSTAType(entries);
        const qint64 t1 = timer.nsecsElapsed();
        emit manager.listener()->usersLoaded(UsersLoadResult(users));
        const qint64 t2 = timer.nsecsElapsed();
        drain();
        if (qEnvironmentVariableIsSet("VESTO_BENCH_SPLIT"))
            std::fprintf(stderr, "convert %.1f ms, hand over %.1f ms, write %.1f ms\n", t1 / 1e6, (t2 - t1) / 1e6,
                         (timer.nsecsElapsed() - t2) / 1e6);
        seconds = timer.nsecsElapsed() / 1e9;
        const auto rows = db.getResult({QStringLiteral("SELECT count(*) FROM user;"), {}});
        if (!manager.model()->isReady() || manager.model()->rowCount() != userCount || !rows
            || rows->rows.first().first().toInt() != userCount)
            seconds = -1;
    }
    QFile::remove(file);
    return seconds;
}

double referenceRun(const QTemporaryDir &dir, const std::vector<AbEntry> &entries)
{
    const QString path = dir.filePath(QStringLiteral("raw%1.db").arg(++fileCounter));
    const QByteArray fileName = path.toUtf8();
    sqlite3 *db = nullptr;
    sqlite3_open_v2(fileName.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                    nullptr);
    const QByteArray keyPragma = "PRAGMA hexkey = '" + key.toHex() + "';";
    sqlite3_exec(db, keyPragma.constData(), nullptr, nullptr, nullptr);
    sqlite3_exec(db,
                 "CREATE TABLE user (id TEXT PRIMARY KEY, source_type TEXT NOT NULL, attributes INTEGER NOT NULL, "
                 "kiv_id INTEGER, first_name TEXT, last_name TEXT, work_phone_number TEXT, mobile_phone_number "
                 "TEXT, home_phone_number TEXT, did TEXT, email TEXT, image_file TEXT, department_id TEXT);",
                 nullptr, nullptr, nullptr);
    QElapsedTimer timer;
    timer.start();
    QStandardItemModel model(0, 14);
    QHash<QString, int> rows;
    rows.reserve(int(entries.size()));
    sqlite3_exec(db, "BEGIN DEFERRED", nullptr, nullptr, nullptr);
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO user VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);", -1, &statement,
                       nullptr);
    for (const AbEntry &e : entries) {
        const QString id = QString::fromStdString(e.jid);
        const QStringList texts{id,
                                QStringLiteral("Kiv"),
                                QString::fromStdString(e.firstName),
                                QString::fromStdString(e.lastName),
                                QString::fromStdString(e.businessPhone),
                                QString::fromStdString(e.cellPhone),
                                QString::fromStdString(e.homePhone),
                                QString::fromStdString(e.did),
                                QString::fromStdString(e.email),
                                QString::fromStdString(e.image),
                                QString::fromStdString(e.department),
                                QString::fromStdString(e.status),
                                QString::fromStdString(e.presenceNote),
                                QString::number(e.homeSystem)};
        QList<QStandardItem *> items;
        for (const QString &text : texts)
            items.append(new QStandardItem(text));
        rows.insert(id, model.rowCount());
        model.appendRow(items);
        const QByteArray values[] = {texts[0].toUtf8(), texts[2].toUtf8(), texts[3].toUtf8(), texts[4].toUtf8(),
                                     texts[5].toUtf8(), texts[6].toUtf8(), texts[7].toUtf8(), texts[8].toUtf8(),
                                     texts[9].toUtf8(), texts[10].toUtf8()};
        sqlite3_bind_text(statement, 1, values[0].constData(), values[0].size(), SQLITE_TRANSIENT);
        sqlite3_bind_text(statement, 2, "Kiv", 3, SQLITE_STATIC);
        sqlite3_bind_int(statement, 3, e.isBuddy ? 1 : 0);
        sqlite3_bind_int(statement, 4, e.homeSystem);
        for (int i = 1; i < 10; ++i)
            sqlite3_bind_text(statement, 4 + i, values[i].constData(), values[i].size(), SQLITE_TRANSIENT);
        sqlite3_step(statement);
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    const bool committed = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    const double seconds = timer.nsecsElapsed() / 1e9;
    sqlite3_close_v2(db);
    QFile::remove(path);
    return committed && model.rowCount() == userCount ? seconds : -1;
}

void managerLoad(benchmark::State &state)
{
    QTemporaryDir dir;
    const std::vector<AbEntry> entries = addressBook();
    for (auto _ : state) {
        const double seconds = managerRun(dir, entries);
        if (seconds < 0) {
            state.SkipWithError("load failed");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

void referenceLoad(benchmark::State &state)
{
    QTemporaryDir dir;
    const std::vector<AbEntry> entries = addressBook();
    for (auto _ : state) {
        const double seconds = referenceRun(dir, entries);
        if (seconds < 0) {
            state.SkipWithError("load failed");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

BENCHMARK(referenceLoad)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(managerLoad)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    VestoTest::TemporaryProfile profile;
    QCoreApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type != QtDebugMsg)
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    constexpr int pairs = 5;
    QTemporaryDir dir;
    const std::vector<AbEntry> entries = addressBook();
    std::vector<double> reference;
    std::vector<double> manager;
    std::vector<double> ratios;
    for (int i = 0; i < pairs; ++i) {
        const double r = referenceRun(dir, entries);
        const double m = managerRun(dir, entries);
        if (r <= 0 || m <= 0) {
            std::fprintf(stderr, "load failed\n");
            return 1;
        }
        reference.push_back(r);
        manager.push_back(m);
        ratios.push_back(r / m);
    }
    InvokeAsync<DatabaseCoreAsyncTag>::invokeObject().stop();
    std::printf("\n%d address-book users into an empty directory, %d pairs back to back (medians):\n", userCount,
                pairs);
    std::printf("  QStandardItemModel + QHash + raw libsqlcipher: %8.1f ms\n", median(reference) * 1000);
    std::printf("  user manager (model ready, table written):     %8.1f ms\n", median(manager) * 1000);
    std::printf("  ratio (reference time / manager time):         %8.2f  (target >= 0.50)\n", median(ratios));
    return 0;
}
