// What the PBX keeps across restarts: messages (with their delivery flags),
// chat groups, the call log, the users' rules, buddies and presence notes, written to
// "state.json" in the data folder a moment after they change and when the
// PBX stops. Files stay in memory only: their messages then read as deleted.

#include "pbxcore.h"

#include "framelog.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <memory>

namespace {

// How long after a change the state is written.
constexpr int kSaveDelayMs = 3000;

QString q(const std::string &text)
{
    return QString::fromStdString(text);
}

std::string s(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toString().toStdString();
}

qint64 n(const QJsonObject &object, const char *key)
{
    return qint64(object.value(QLatin1String(key)).toDouble());
}

QJsonArray texts(const std::vector<std::string> &values)
{
    QJsonArray out;
    for (const std::string &value : values)
        out.append(q(value));
    return out;
}

std::vector<std::string> texts(const QJsonValue &value)
{
    std::vector<std::string> out;
    for (const QJsonValue &entry : value.toArray())
        out.push_back(entry.toString().toStdString());
    return out;
}

// The fields of a kept record by kind, for writing and reading alike.
template<typename T>
struct Fields
{
    std::vector<std::pair<const char *, std::string T::*>> texts;
    std::vector<std::pair<const char *, bool T::*>> flags;
    std::vector<std::pair<const char *, std::int64_t T::*>> numbers;

    QJsonObject write(const T &record) const
    {
        QJsonObject out;
        for (const auto &f : texts)
            out.insert(QLatin1String(f.first), q(record.*f.second));
        for (const auto &f : flags)
            out.insert(QLatin1String(f.first), record.*f.second);
        for (const auto &f : numbers)
            out.insert(QLatin1String(f.first), double(record.*f.second));
        return out;
    }

    QJsonArray writeAll(const std::vector<T> &records) const
    {
        QJsonArray out;
        for (const T &record : records)
            out.append(write(record));
        return out;
    }

    T read(const QJsonObject &object) const
    {
        T record;
        for (const auto &f : texts)
            record.*f.second = s(object, f.first);
        for (const auto &f : flags)
            record.*f.second = object.value(QLatin1String(f.first)).toBool();
        for (const auto &f : numbers)
            record.*f.second = n(object, f.first);
        return record;
    }
};

} // namespace

struct PbxCore::KeptFields
{
    Fields<Message> message {{{"persistId", &Message::persistId},
                              {"clientMsgId", &Message::clientMsgId},
                              {"from", &Message::from},
                              {"to", &Message::to},
                              {"text", &Message::text},
                              {"fileId", &Message::fileId}},
                             {{"toGroup", &Message::toGroup}, {"delivered", &Message::delivered}, {"seen", &Message::seen}},
                             {{"timestamp", &Message::timestamp}, {"fileSize", &Message::fileSize}}};
    Fields<CallLogEntry> callLog {{{"recordId", &CallLogEntry::recordId},
                                   {"userId", &CallLogEntry::userId},
                                   {"otherNumber", &CallLogEntry::otherNumber},
                                   {"otherName", &CallLogEntry::otherName}},
                                  {{"outgoing", &CallLogEntry::outgoing}, {"missed", &CallLogEntry::missed}},
                                  {{"connectTime", &CallLogEntry::connectTime},
                                   {"disconnectTime", &CallLogEntry::disconnectTime},
                                   {"created", &CallLogEntry::created}}};
    Fields<Rule> rule {{{"id", &Rule::id}, {"userId", &Rule::userId}, {"document", &Rule::document}},
                       {{"chr", &Rule::chr}},
                       {}};
};

const PbxCore::KeptFields &PbxCore::keptFields()
{
    static const KeptFields fields;
    return fields;
}

void PbxCore::stateChanged()
{
    if (m_statePath.isEmpty() || m_saveScheduled)
        return;
    m_saveScheduled = true;
    m_server->post([this] { saveState(); }, kSaveDelayMs);
}

// The kept state as it was when the save began.
struct PbxCore::KeptState
{
    std::uint64_t nextId = 1;
    std::vector<Message> messages;
    std::map<std::string, ChatGroup> groups;
    std::vector<CallLogEntry> callLog;
    std::vector<Rule> rules;
    std::map<std::string, UserState> users;
};

PbxCore::~PbxCore()
{
    if (m_writer.joinable())
        m_writer.join();
}

// Server thread: only the copy is made here; turning it into JSON and
// writing it happens on the writer thread, so a large history does not hold
// up the link.
void PbxCore::saveState(bool wait)
{
    m_saveScheduled = false;
    if (m_statePath.isEmpty())
        return;
    auto kept = std::make_shared<KeptState>();
    kept->nextId = m_nextId;
    kept->messages = m_messages;
    kept->groups = m_groups;
    kept->callLog = m_callLog;
    kept->rules = m_rules;
    kept->users = m_users;
    if (m_writer.joinable())
        m_writer.join();
    const QString path = m_statePath;
    FrameLog *log = m_log;
    m_writer = std::thread([kept, path, log] { writeState(*kept, path, log); });
    if (wait)
        m_writer.join();
}

// Writer thread.
void PbxCore::writeState(const KeptState &kept, const QString &path, FrameLog *log)
{
    QJsonArray groups;
    for (const auto &entry : kept.groups) {
        const ChatGroup &g = entry.second;
        groups.append(QJsonObject {{"id", q(g.id)}, {"name", q(g.name)}, {"ownerId", q(g.ownerId)},
                                   {"private", g.isPrivate}, {"members", texts(g.members)}});
    }
    QJsonObject users;
    for (const auto &entry : kept.users) {
        const UserState &u = entry.second;
        if (u.presenceNote.empty() && u.buddies.empty() && u.buddyGroups.empty() && u.mutedGroups.empty())
            continue;
        const auto list = [](const std::set<std::string> &set) {
            return texts(std::vector<std::string>(set.begin(), set.end()));
        };
        users.insert(q(entry.first), QJsonObject {{"presenceNote", q(u.presenceNote)},
                                                  {"buddies", list(u.buddies)},
                                                  {"buddyGroups", list(u.buddyGroups)},
                                                  {"mutedGroups", list(u.mutedGroups)}});
    }
    const QJsonObject root {{"nextId", double(kept.nextId)},
                            {"messages", keptFields().message.writeAll(kept.messages)},
                            {"groups", groups},
                            {"callLog", keptFields().callLog.writeAll(kept.callLog)},
                            {"rules", keptFields().rule.writeAll(kept.rules)},
                            {"users", users}};
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        log->note("cannot write " + path.toStdString() + ": " + file.errorString().toStdString());
        return;
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QJsonDocument(root).toJson(QJsonDocument::Compact));
    if (!file.commit())
        log->note("cannot write " + path.toStdString() + ": " + file.errorString().toStdString());
}

bool PbxCore::loadState(const QString &path, QString *error)
{
    m_statePath = path;
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject()) {
        *error = QStringLiteral("%1 is not a JSON object").arg(path);
        return false;
    }
    const QJsonObject root = document.object();
    m_nextId = std::max<std::uint64_t>(1, std::uint64_t(n(root, "nextId")));
    for (const QJsonValue &value : root.value(QLatin1String("messages")).toArray())
        m_messages.push_back(keptFields().message.read(value.toObject()));
    for (const QJsonValue &value : root.value(QLatin1String("groups")).toArray()) {
        const QJsonObject o = value.toObject();
        ChatGroup g;
        g.id = s(o, "id");
        g.name = s(o, "name");
        g.ownerId = s(o, "ownerId");
        g.isPrivate = o.value(QLatin1String("private")).toBool();
        g.members = texts(o.value(QLatin1String("members")));
        if (!g.id.empty())
            m_groups[g.id] = g;
    }
    for (const QJsonValue &value : root.value(QLatin1String("callLog")).toArray())
        m_callLog.push_back(keptFields().callLog.read(value.toObject()));
    for (const QJsonValue &value : root.value(QLatin1String("rules")).toArray()) {
        const Rule rule = keptFields().rule.read(value.toObject());
        if (!rule.id.empty() && !rule.userId.empty())
            m_rules.push_back(rule);
    }
    const QJsonObject users = root.value(QLatin1String("users")).toObject();
    for (auto it = users.begin(); it != users.end(); ++it) {
        const QJsonObject o = it.value().toObject();
        UserState &u = m_users[it.key().toStdString()];
        u.presenceNote = s(o, "presenceNote");
        for (const std::string &buddy : texts(o.value(QLatin1String("buddies"))))
            u.buddies.insert(buddy);
        for (const std::string &group : texts(o.value(QLatin1String("buddyGroups"))))
            u.buddyGroups.insert(group);
        for (const std::string &group : texts(o.value(QLatin1String("mutedGroups"))))
            u.mutedGroups.insert(group);
    }
    return true;
}
