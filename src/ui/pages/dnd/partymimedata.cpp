#include "ui/pages/dnd/partymimedata.h"

#include <QDropEvent>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>

namespace {

const QString idKey = QStringLiteral("id");
const QString numberKey = QStringLiteral("number");
const QString partyIdKey = QStringLiteral("partyId");
const QString specialTypeKey = QStringLiteral("specialType");
const QString conferenceIdKey = QStringLiteral("conferenceId");
const QString conferenceGroupIdKey = QStringLiteral("groupId");
const QString availableActionsKey = QStringLiteral("availableActions");

const char *const specialTypeNames[] = {"ReturnedToUser", "ReturnedToAgent", "Conference", "ParkServer",
                                        "Vm",             "ToVm",            "VmPlayback", "Monitoring"};

QByteArray encodeObject(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toBase64();
}

QJsonObject decodeObject(const QByteArray &bytes)
{
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromBase64(bytes));
    return document.isObject() ? document.object() : QJsonObject();
}

QString text(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    return value.isString() ? value.toString() : QString();
}

CallLookup &callLookup()
{
    static CallLookup lookup;
    return lookup;
}

} // namespace

QString specialCallTypeName(int type)
{
    if (type < 1 || type > 8)
        return QString();
    return QString::fromLatin1(specialTypeNames[type - 1]);
}

int specialCallTypeFromName(const QString &name)
{
    for (int type = 1; type <= 8; ++type) {
        if (name == QLatin1String(specialTypeNames[type - 1]))
            return type;
    }
    return 0;
}

QByteArray PageCallMimeData::encode() const
{
    QJsonObject object;
    object.insert(idKey, id);
    object.insert(numberKey, number);
    object.insert(specialTypeKey, specialCallTypeName(specialType));
    object.insert(conferenceIdKey, conferenceId);
    object.insert(conferenceGroupIdKey, conferenceGroupId);
    QStringList actions = availableActions.values();
    actions.sort();
    object.insert(availableActionsKey, actions.join(QLatin1Char('|')));
    object.insert(partyIdKey, partyId.toString());
    return encodeObject(object);
}

PageCallMimeData PageCallMimeData::decode(const QByteArray &bytes)
{
    const QJsonObject object = decodeObject(bytes);
    PageCallMimeData record;
    if (object.isEmpty())
        return record;
    record.id = text(object, idKey);
    record.number = text(object, numberKey);
    record.specialType = specialCallTypeFromName(text(object, specialTypeKey));
    record.conferenceId = text(object, conferenceIdKey);
    record.conferenceGroupId = text(object, conferenceGroupIdKey);
    for (const QString &action : text(object, availableActionsKey).split(QLatin1Char('|'), Qt::SkipEmptyParts))
        record.availableActions.insert(action);
    record.partyId = PartyId::fromString(text(object, partyIdKey));
    return record;
}

QList<PageCallMimeData> getPageCallMimeDataList(const QMimeData *data)
{
    if (!data)
        return {};
    return MimeData::decodeList<PageCallMimeData>(data->data(MimeTypes::Call));
}

bool isInternalDrop(const QDropEvent *event)
{
    return event && event->source() != nullptr;
}

QList<PartyMimeData> droppedParties(const QDropEvent *event)
{
    if (!isInternalDrop(event))
        return {};
    return getPartyMimeDataList(event->mimeData());
}

void setCallLookup(CallLookup lookup)
{
    callLookup() = std::move(lookup);
}

QList<PageCallMimeData> droppedCalls(const QDropEvent *event)
{
    if (!isInternalDrop(event))
        return {};
    return lookUpCalls(event->mimeData());
}

QList<PageCallMimeData> lookUpCalls(const QMimeData *data)
{
    const CallLookup &lookup = callLookup();
    if (!lookup)
        return {};
    QList<PageCallMimeData> result;
    for (const PageCallMimeData &dropped : getPageCallMimeDataList(data)) {
        if (dropped.id.isEmpty())
            continue;
        if (const std::optional<PageCallMimeData> current = lookup(dropped.id))
            result.append(*current);
    }
    return result;
}
