#include "data/calls/callmimedata.h"

#include "core/mimetype.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <QStringList>

namespace {

SpecialCallType specialTypeFromText(const QString &text)
{
    for (int value = 1; value <= int(SpecialCallType::Monitoring); ++value) {
        if (toString(SpecialCallType(value)) == text)
            return SpecialCallType(value);
    }
    return SpecialCallType::None;
}

AvailableCallActions actionsFromText(const QString &text)
{
    AvailableCallActions actions;
    const QStringList names = text.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    for (const QString &name : names) {
        for (CallAction action : {CallAction::Answer, CallAction::AnswerSoftphone, CallAction::EndCall,
                                  CallAction::Hold, CallAction::Retrieve, CallAction::Transfer,
                                  CallAction::Park, CallAction::SendToVoiceMail,
                                  CallAction::JoinConference, CallAction::CreateConference}) {
            if (toString(AvailableCallActions{action}) == name)
                actions.insert(action);
        }
    }
    return actions;
}

} // namespace

QByteArray CallMimeData::encode(const CallMimeData &call)
{
    QJsonObject object;
    object.insert(QStringLiteral("id"), call.id);
    object.insert(QStringLiteral("number"), call.number);
    object.insert(QStringLiteral("specialType"), toString(call.specialType));
    object.insert(QStringLiteral("conferenceId"), call.conferenceId);
    object.insert(QStringLiteral("groupId"), call.groupId);
    object.insert(QStringLiteral("availableActions"), toString(call.availableActions));
    object.insert(QStringLiteral("partyId"), call.partyId.toString());
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toBase64();
}

CallMimeData CallMimeData::decode(const QByteArray &piece)
{
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromBase64(piece));
    const QJsonObject object = document.object();
    CallMimeData call;
    if (!document.isObject() || object.isEmpty())
        return call;
    call.id = object.value(QStringLiteral("id")).toString();
    call.number = object.value(QStringLiteral("number")).toString();
    call.specialType = specialTypeFromText(object.value(QStringLiteral("specialType")).toString());
    call.conferenceId = object.value(QStringLiteral("conferenceId")).toString();
    call.groupId = object.value(QStringLiteral("groupId")).toString();
    call.availableActions = actionsFromText(object.value(QStringLiteral("availableActions")).toString());
    call.partyId = PartyId::fromString(object.value(QStringLiteral("partyId")).toString());
    return call;
}

QByteArray CallMimeData::encode(const QList<CallMimeData> &calls)
{
    QList<QByteArray> pieces;
    for (const CallMimeData &call : calls)
        pieces.append(encode(call));
    QByteArray payload;
    for (int i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            payload.append(',');
        payload.append(pieces.at(i));
    }
    return payload;
}

QList<CallMimeData> CallMimeData::decodeList(const QByteArray &payload)
{
    QList<CallMimeData> calls;
    for (const QByteArray &piece : payload.split(','))
        calls.append(decode(piece));
    return calls;
}

QString callMimeType()
{
    return MimeType::VestoCall.name();
}

QList<CallMimeData> getCallMimeDataList(const QMimeData *data)
{
    if (!data || !data->hasFormat(callMimeType()))
        return {};
    return CallMimeData::decodeList(data->data(callMimeType()));
}
