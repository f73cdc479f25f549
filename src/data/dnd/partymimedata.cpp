#include "data/dnd/partymimedata.h"

#include "core/mimetype.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>

QByteArray PartyMimeData::encode(const PartyMimeData &party)
{
    QJsonObject object;
    object.insert(QStringLiteral("id"), party.id.toString());
    object.insert(QStringLiteral("number"), party.number);
    object.insert(QStringLiteral("name"), party.name);
    if (!party.superId.isEmpty())
        object.insert(QStringLiteral("superId"), party.superId.toString());
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toBase64();
}

PartyMimeData PartyMimeData::decode(const QByteArray &piece)
{
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromBase64(piece));
    const QJsonObject object = document.object();
    PartyMimeData party;
    if (!document.isObject() || object.isEmpty())
        return party;
    party.id = PartyId::fromString(object.value(QStringLiteral("id")).toString());
    party.number = object.value(QStringLiteral("number")).toString();
    party.name = object.value(QStringLiteral("name")).toString();
    const QString super = object.value(QStringLiteral("superId")).toString();
    if (!super.isEmpty())
        party.superId = PartyId::fromString(super);
    return party;
}

QByteArray PartyMimeData::encode(const QList<PartyMimeData> &parties)
{
    QByteArray payload;
    for (int i = 0; i < parties.size(); ++i) {
        if (i > 0)
            payload.append(',');
        payload.append(encode(parties.at(i)));
    }
    return payload;
}

QList<PartyMimeData> PartyMimeData::decodeList(const QByteArray &payload)
{
    QList<PartyMimeData> parties;
    for (const QByteArray &piece : payload.split(','))
        parties.append(decode(piece));
    return parties;
}

QString partyMimeType()
{
    return MimeType::VestoParty.name();
}

QList<PartyMimeData> getPartyMimeDataList(const QMimeData *data)
{
    if (!data || !data->hasFormat(partyMimeType()))
        return {};
    return PartyMimeData::decodeList(data->data(partyMimeType()));
}
