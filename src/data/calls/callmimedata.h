#pragma once

#include "data/calls/calltypes.h"
#include "models/party/partyid.h"

#include <QByteArray>
#include <QList>
#include <QString>

class QMimeData;

// One dragged call. On the wire: a compact JSON object of seven string
// values, Base64-encoded; the entries of several calls are joined by ",".
struct CallMimeData
{
    using Record = CallMimeData;

    QString id;
    QString number;
    SpecialCallType specialType = SpecialCallType::None;
    QString conferenceId;
    QString groupId; // the conference group id
    AvailableCallActions availableActions;
    PartyId partyId;

    bool isEmpty() const { return id.isEmpty() && number.isEmpty(); }

    static QByteArray encode(const CallMimeData &call);
    // A piece that is not a non-empty JSON object gives an empty value.
    static CallMimeData decode(const QByteArray &piece);
    static QByteArray encode(const QList<CallMimeData> &calls);
    // One value per comma-separated piece, empty pieces included.
    static QList<CallMimeData> decodeList(const QByteArray &payload);
};

// "application/x-vesto-call".
QString callMimeType();
// The calls under the call type of the data.
QList<CallMimeData> getCallMimeDataList(const QMimeData *data);
