// 100,000 chat messages stored through the message store in batches of
// 1,000 until the database worker has drained, then one conversation of
// 10,000 messages read back; against the same rows inserted with plain
// prepared statements of libsqlcipher, one transaction per 1,000, and a
// select of the same rows, with the same key and schema. Prints the ratio
// of the two times measured in the same run (target: 0.5 or more).

#include "app/base/user/currentuserinfo.h"
#include "data/messagestore/messagedatabasemanager.h"
#include "data/messagestore/partydatabasemanager.h"
#include "storage/database/database.h"
#include "storage/database/invokeasync.h"

#include "support/temporaryprofile.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int messageCount = 100000;
constexpr int batchSize = 1000;
constexpr int chatCount = 10; // chat "c0" gets every tenth message: 10,000
const QByteArray key = QByteArray::fromHex("8f1c2a3b4c5d6e7f8091a2b3c4d5e6f708192a3b4c5d6e7f8091a2b3c4d5e6f7");

int fileCounter = 0;

const QList<MessageEntry> &entries()
{
    static const QList<MessageEntry> list = [] {
        QList<MessageEntry> made;
        made.reserve(messageCount);
        for (int i = 0; i < messageCount; ++i) {
            MessageEntry entry;
            entry.id = QStringLiteral("message-%1").arg(i);
            entry.chatId = QStringLiteral("c%1").arg(i % chatCount);
            entry.senderId = i % 2 ? entry.chatId : QStringLiteral("me");
            entry.senderName = QStringLiteral("Sender %1").arg(i % chatCount);
            entry.body = QStringLiteral("message text number %1 with some words in it, and an 'apostrophe'").arg(i);
            entry.timestamp = 1700000000 + i;
            entry.delivery = MessageDelivery::Delivered;
            entry.activity.type = ActivityType::Message;
            if (i % 10 == 3)
                entry.quote = MessageQuote{QStringLiteral("message-%1").arg(i - 1), entry.senderName, entry.body, entry.timestamp - 1};
            made.append(entry);
        }
        return made;
    }();
    return list;
}

// A file with the store's schema and the conversations, closed again.
bool prepareFile(const QString &path)
{
    SQLite::Database db(QStringLiteral("bench_prepare_%1").arg(++fileCounter), path);
    db.setEncryptionKey(key);
    PartyDatabaseManager parties(&db);
    MessageDatabaseManager messages(&db);
    if (!db.open())
        return false;
    for (int c = 0; c < chatCount; ++c) {
        const QString id = QStringLiteral("c%1").arg(c);
        parties.addParty(PartyId(id, PartyType::User));
        messages.addChat(ChatInfo{id, QStringLiteral("Chat %1").arg(c), id, PartyType::User}, true);
    }
    db.close();
    return true;
}

// Seconds from the first batch posted to the conversation read back, or a
// negative value on failure.
double storeRun(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("store%1.db").arg(++fileCounter));
    if (!prepareFile(path))
        return -1;
    double seconds = -1;
    {
        SQLite::Database db(QStringLiteral("bench_store_%1").arg(fileCounter), path);
        db.setEncryptionKey(key);
        PartyDatabaseManager parties(&db);
        MessageDatabaseManager messages(&db);
        if (!db.open())
            return -1;
        const QList<MessageEntry> &all = entries();
        QElapsedTimer timer;
        timer.start();
        for (int first = 0; first < all.size(); first += batchSize)
            messages.addMessages(all.mid(first, batchSize));
        InvokeAsync<DatabaseCoreAsyncTag>::invokeObject().stop();
        const QList<MessageEntry> read = messages.messages(QStringLiteral("c0"));
        seconds = timer.nsecsElapsed() / 1e9;
        if (read.size() != messageCount / chatCount)
            seconds = -1;
        benchmark::DoNotOptimize(read);
    }
    QFile::remove(path);
    return seconds;
}

void bindText(sqlite3_stmt *statement, int index, const QString &text, bool nullable)
{
    if (nullable && text.isNull()) {
        sqlite3_bind_null(statement, index);
        return;
    }
    const QByteArray bytes = text.toUtf8();
    sqlite3_bind_text(statement, index, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
}

struct RawRow
{
    std::string text[24];
    sqlite3_int64 number[24] = {};
};

// The same rows and the same read through libsqlcipher's prepared statements.
double rawRun(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("raw%1.db").arg(++fileCounter));
    if (!prepareFile(path))
        return -1;
    const QByteArray file = path.toUtf8();
    sqlite3 *db = nullptr;
    sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr);
    const QByteArray keyPragma = "PRAGMA hexkey = '" + key.toHex() + "';";
    sqlite3_exec(db, keyPragma.constData(), nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA foreign_keys = ON;", nullptr, nullptr, nullptr);

    const QList<MessageEntry> &all = entries();
    QElapsedTimer timer;
    timer.start();
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO messageAlt (id, text, timestamp, state, senderId, senderName, chatId, edited, "
                       "provider, quote_id, quote_timestamp, quote_sender_name, quote_content, forward_id, "
                       "forward_timestamp, forward_sender_name, forward_content, forward_chat_id, forward_chat_name, "
                       "forward_chat_type, smsNumber, recording_id, recording_kiv_id, recording_flags) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);",
                       -1, &insert, nullptr);
    bool ok = true;
    for (int first = 0; first < all.size(); first += batchSize) {
        sqlite3_exec(db, "BEGIN DEFERRED", nullptr, nullptr, nullptr);
        for (int i = first; i < std::min(first + batchSize, int(all.size())); ++i) {
            const MessageEntry &e = all.at(i);
            bindText(insert, 1, e.id, false);
            bindText(insert, 2, e.body, false);
            sqlite3_bind_int64(insert, 3, e.timestamp);
            bindText(insert, 4, StringConverter<MessageDelivery>::toString(e.delivery), false);
            bindText(insert, 5, e.senderId, true);
            bindText(insert, 6, e.senderName, false);
            bindText(insert, 7, e.chatId, false);
            sqlite3_bind_int(insert, 8, e.activity.state.testFlag(ActivityStateFlag::Edited));
            bindText(insert, 9, QString(), true);
            bindText(insert, 10, e.quote.id, true);
            sqlite3_bind_int64(insert, 11, e.quote.timestamp);
            bindText(insert, 12, e.quote.senderName, true);
            bindText(insert, 13, e.quote.content, true);
            bindText(insert, 14, e.forward.id, true);
            sqlite3_bind_int64(insert, 15, e.forward.timestamp);
            bindText(insert, 16, e.forward.senderName, true);
            bindText(insert, 17, e.forward.content, true);
            bindText(insert, 18, e.forward.chatId, true);
            bindText(insert, 19, e.forward.chatName, true);
            bindText(insert, 20, QStringLiteral("Unknown"), true);
            bindText(insert, 21, e.smsNumber, true);
            sqlite3_bind_int64(insert, 22, e.recordingId);
            sqlite3_bind_int(insert, 23, e.recordingKivId);
            bindText(insert, 24, QString(), true);
            ok = sqlite3_step(insert) == SQLITE_DONE && ok;
            sqlite3_reset(insert);
        }
        ok = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
    }
    sqlite3_finalize(insert);

    sqlite3_stmt *select = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT messageAlt.id, messageAlt.text, messageAlt.timestamp, messageAlt.state, "
                       "messageAlt.senderId, messageAlt.senderName, messageAlt.edited, messageAlt.provider, "
                       "messageAlt.chatId, messageAlt.quote_id, messageAlt.quote_timestamp, "
                       "messageAlt.quote_sender_name, messageAlt.quote_content, messageAlt.forward_id, "
                       "messageAlt.forward_timestamp, messageAlt.forward_sender_name, messageAlt.forward_content, "
                       "messageAlt.forward_chat_id, messageAlt.forward_chat_name, messageAlt.forward_chat_type, "
                       "messageAlt.smsNumber, messageAlt.recording_id, messageAlt.recording_flags, "
                       "messageAlt.recording_kiv_id, chat.name, party.type FROM messageAlt "
                       "INNER JOIN chat ON chat.id = messageAlt.chatId "
                       "INNER JOIN party ON party.id = chat.partyId AND party.type = chat.partyType "
                       "WHERE messageAlt.chatId = ?;",
                       -1, &select, nullptr);
    sqlite3_bind_text(select, 1, "c0", 2, SQLITE_STATIC);
    std::vector<RawRow> rows;
    while (sqlite3_step(select) == SQLITE_ROW) {
        RawRow row;
        for (int c = 0; c < 24; ++c) {
            if (sqlite3_column_type(select, c) == SQLITE_INTEGER) {
                row.number[c] = sqlite3_column_int64(select, c);
            } else if (const unsigned char *text = sqlite3_column_text(select, c)) {
                row.text[c].assign(reinterpret_cast<const char *>(text), std::size_t(sqlite3_column_bytes(select, c)));
            }
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(select);
    const double seconds = timer.nsecsElapsed() / 1e9;
    benchmark::DoNotOptimize(rows);
    sqlite3_close_v2(db);
    QFile::remove(path);
    return ok && rows.size() == std::size_t(messageCount / chatCount) ? seconds : -1;
}

void storeMessages(benchmark::State &state)
{
    QTemporaryDir dir;
    for (auto _ : state) {
        const double seconds = storeRun(dir);
        if (seconds < 0) {
            state.SkipWithError("store run failed");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

void rawMessages(benchmark::State &state)
{
    QTemporaryDir dir;
    for (auto _ : state) {
        const double seconds = rawRun(dir);
        if (seconds < 0) {
            state.SkipWithError("raw run failed");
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

BENCHMARK(rawMessages)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(storeMessages)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    VestoTest::TemporaryProfile profile;
    QCoreApplication app(argc, argv);
    CurrentUserInfo::setId(QStringLiteral("me"));
    entries();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    // Pairs run back to back, so that both halves of a pair see the same
    // load on a shared machine.
    constexpr int pairs = 5;
    QTemporaryDir dir;
    std::vector<double> raw;
    std::vector<double> store;
    std::vector<double> ratios;
    for (int i = 0; i < pairs; ++i) {
        const double r = rawRun(dir);
        const double s = storeRun(dir);
        if (r <= 0 || s <= 0) {
            std::fprintf(stderr, "a run failed\n");
            return 1;
        }
        raw.push_back(r);
        store.push_back(s);
        ratios.push_back(r / s);
    }
    std::printf("\n%d encrypted messages in batches of %d, then %d read back, %d pairs (medians):\n",
                messageCount, batchSize, messageCount / chatCount, pairs);
    std::printf("  raw libsqlcipher prepared statements: %8.1f ms\n", median(raw) * 1000);
    std::printf("  message store + worker thread:        %8.1f ms\n", median(store) * 1000);
    std::printf("  ratio (raw time / store time):        %8.2f  (target >= 0.50)\n", median(ratios));
    return 0;
}
