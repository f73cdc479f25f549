#include "directory.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {

std::string text(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toString().toStdString();
}

void put(QJsonObject &object, const char *key, const std::string &value)
{
    if (!value.empty())
        object.insert(QLatin1String(key), QString::fromStdString(value));
}

DirectoryUser user(const char *id, const char *name, const char *password, const char *first, const char *last,
                   const char *extension, const char *department)
{
    DirectoryUser u;
    u.userId = id;
    u.userName = name;
    u.password = password;
    u.firstName = first;
    u.lastName = last;
    u.extension = extension;
    u.department = department;
    u.email = std::string(name) + "@pbx.localhost";
    return u;
}

} // namespace

Directory Directory::defaults()
{
    Directory d;
    d.m_users.push_back(user("1001", "alice", "alice-pass", "Alice", "Moreau", "201", "Sales"));
    d.m_users.push_back(user("1002", "bruno", "bruno-pass", "Bruno", "Keller", "202", "Support"));
    d.m_users.back().agent = true;
    d.m_users.back().agentGroups = {"Support Line"};
    d.m_users.push_back(user("1003", "carla", "carla-pass", "Carla", "Diaz", "203", "Engineering"));
    d.m_users.back().multiFactor = true;
    d.m_users.back().oneTimeCode = "246810";
    d.m_users.push_back(user("1004", "dmitri", "dmitri-pass", "Dmitri", "Olsen", "204", "Finance"));
    d.m_users.back().mustChangePassword = true;
    d.m_users.push_back(user("1005", "erin", "erin-pass", "Erin", "Walsh", "205", "Support"));

    OutsideNumber answers;
    answers.number = "5550100";
    answers.name = "Weather Line";
    answers.behaviour = OutsideNumber::Answers;
    answers.answerAfterMs = 2000;
    answers.hangUpAfterMs = 60000;
    d.m_outside.push_back(answers);
    OutsideNumber busy;
    busy.number = "5550200";
    busy.name = "Busy Shop";
    busy.behaviour = OutsideNumber::Busy;
    d.m_outside.push_back(busy);
    OutsideNumber silent;
    silent.number = "5550300";
    silent.name = "Empty Office";
    silent.behaviour = OutsideNumber::NoAnswer;
    silent.ringForMs = 20000;
    d.m_outside.push_back(silent);
    return d;
}

const char *Directory::behaviourName(OutsideNumber::Behaviour behaviour)
{
    switch (behaviour) {
    case OutsideNumber::Busy: return "busy";
    case OutsideNumber::NoAnswer: return "noAnswer";
    case OutsideNumber::Answers: break;
    }
    return "answers";
}

bool Directory::load(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (!document.isObject()) {
        *error = QStringLiteral("%1 is not a JSON object: %2").arg(path, parseError.errorString());
        return false;
    }
    std::vector<DirectoryUser> users;
    for (const QJsonValue &value : document.object().value(QLatin1String("users")).toArray()) {
        const QJsonObject o = value.toObject();
        DirectoryUser u;
        u.userId = text(o, "userId");
        u.userName = text(o, "userName");
        u.password = text(o, "password");
        u.firstName = text(o, "firstName");
        u.lastName = text(o, "lastName");
        u.extension = text(o, "extension");
        u.department = text(o, "department");
        u.email = text(o, "email");
        u.cellPhone = text(o, "cellPhone");
        u.homePhone = text(o, "homePhone");
        u.multiFactor = o.value(QLatin1String("multiFactor")).toBool();
        u.oneTimeCode = text(o, "oneTimeCode");
        u.mustChangePassword = o.value(QLatin1String("mustChangePassword")).toBool();
        u.agent = o.value(QLatin1String("agent")).toBool();
        for (const QJsonValue &group : o.value(QLatin1String("agentGroups")).toArray())
            u.agentGroups.push_back(group.toString().toStdString());
        if (u.userId.empty() || u.userName.empty() || u.extension.empty()) {
            *error = QStringLiteral("%1: every user needs a userId, a userName and an extension").arg(path);
            return false;
        }
        users.push_back(u);
    }
    std::vector<OutsideNumber> outside;
    for (const QJsonValue &value : document.object().value(QLatin1String("outsideNumbers")).toArray()) {
        const QJsonObject o = value.toObject();
        OutsideNumber n;
        n.number = text(o, "number");
        n.name = text(o, "name");
        const std::string behaviour = text(o, "behaviour");
        if (behaviour == "busy")
            n.behaviour = OutsideNumber::Busy;
        else if (behaviour == "noAnswer")
            n.behaviour = OutsideNumber::NoAnswer;
        else if (behaviour == "answers")
            n.behaviour = OutsideNumber::Answers;
        else {
            *error = QStringLiteral("%1: behaviour of %2 is not answers, busy or noAnswer")
                         .arg(path, QString::fromStdString(n.number));
            return false;
        }
        n.answerAfterMs = qBound(0, o.value(QLatin1String("answerAfterMs")).toInt(n.answerAfterMs), 600000);
        n.hangUpAfterMs = qBound(0, o.value(QLatin1String("hangUpAfterMs")).toInt(n.hangUpAfterMs), 86400000);
        n.ringForMs = qBound(0, o.value(QLatin1String("ringForMs")).toInt(n.ringForMs), 600000);
        if (n.number.empty()) {
            *error = QStringLiteral("%1: an outside number without its number").arg(path);
            return false;
        }
        outside.push_back(n);
    }
    m_users.swap(users);
    m_outside.swap(outside);
    m_loadedModified = QFileInfo(path).lastModified();
    m_loadedSize = QFileInfo(path).size();
    return true;
}

bool Directory::reloadIfChanged(const QString &path, QString *error)
{
    const QFileInfo info(path);
    const QDateTime modified = info.lastModified();
    if (modified == m_loadedModified && info.size() == m_loadedSize)
        return false;
    Directory fresh;
    if (!fresh.load(path, error)) {
        m_loadedModified = modified; // report a broken file once
        m_loadedSize = info.size();
        return false;
    }
    *this = fresh;
    return true;
}

bool Directory::save(const QString &path, QString *error) const
{
    QJsonArray users;
    for (const DirectoryUser &u : m_users) {
        QJsonObject o;
        put(o, "userId", u.userId);
        put(o, "userName", u.userName);
        put(o, "password", u.password);
        put(o, "firstName", u.firstName);
        put(o, "lastName", u.lastName);
        put(o, "extension", u.extension);
        put(o, "department", u.department);
        put(o, "email", u.email);
        put(o, "cellPhone", u.cellPhone);
        put(o, "homePhone", u.homePhone);
        if (u.multiFactor) {
            o.insert(QLatin1String("multiFactor"), true);
            put(o, "oneTimeCode", u.oneTimeCode);
        }
        if (u.mustChangePassword)
            o.insert(QLatin1String("mustChangePassword"), true);
        if (u.agent) {
            o.insert(QLatin1String("agent"), true);
            QJsonArray groups;
            for (const std::string &group : u.agentGroups)
                groups.append(QString::fromStdString(group));
            o.insert(QLatin1String("agentGroups"), groups);
        }
        users.append(o);
    }
    QJsonArray outside;
    for (const OutsideNumber &n : m_outside) {
        QJsonObject o;
        put(o, "number", n.number);
        put(o, "name", n.name);
        o.insert(QLatin1String("behaviour"), QLatin1String(behaviourName(n.behaviour)));
        if (n.behaviour == OutsideNumber::Answers) {
            o.insert(QLatin1String("answerAfterMs"), n.answerAfterMs);
            o.insert(QLatin1String("hangUpAfterMs"), n.hangUpAfterMs);
        } else if (n.behaviour == OutsideNumber::NoAnswer) {
            o.insert(QLatin1String("ringForMs"), n.ringForMs);
        }
        outside.append(o);
    }
    QJsonObject root;
    root.insert(QLatin1String("users"), users);
    root.insert(QLatin1String("outsideNumbers"), outside);

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QJsonDocument(root).toJson(QJsonDocument::Indented));
    if (!file.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

namespace {

template<typename T, typename Field>
const T *findBy(const std::vector<T> &items, Field field, const std::string &value)
{
    for (const T &item : items)
        if (item.*field == value)
            return &item;
    return nullptr;
}

} // namespace

const DirectoryUser *Directory::userByName(const std::string &userName) const
{
    return findBy(m_users, &DirectoryUser::userName, userName);
}

const DirectoryUser *Directory::userById(const std::string &userId) const
{
    return findBy(m_users, &DirectoryUser::userId, userId);
}

DirectoryUser *Directory::mutableUserById(const std::string &userId)
{
    return const_cast<DirectoryUser *>(userById(userId));
}

const DirectoryUser *Directory::userByExtension(const std::string &extension) const
{
    return findBy(m_users, &DirectoryUser::extension, extension);
}

const OutsideNumber *Directory::outsideNumber(const std::string &number) const
{
    return findBy(m_outside, &OutsideNumber::number, number);
}
