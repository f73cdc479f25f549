#pragma once

#include "models/party/partyid.h"

#include <QByteArray>
#include <QList>
#include <QString>

class QMimeData;

// One dragged party: the party, its number and name, and for a row dragged
// out of a group the group it came from. On the wire: a compact JSON object
// ("id", "number", "name" and, when present, "superId"), Base64-encoded;
// the entries of several parties are joined by ",". The one party drag
// format of every party list. Pure values; any thread.
struct PartyMimeData
{
    using Record = PartyMimeData;

    PartyId id;
    QString number;
    QString name;
    PartyId superId;

    bool isEmpty() const { return id.isEmpty() && number.isEmpty(); }

    static QByteArray encode(const PartyMimeData &party);
    // A piece that is not a non-empty JSON object gives an empty value.
    static PartyMimeData decode(const QByteArray &piece);
    static QByteArray encode(const QList<PartyMimeData> &parties);
    // One value per comma-separated piece, empty pieces included.
    static QList<PartyMimeData> decodeList(const QByteArray &payload);
};

// "application/x-vesto-party".
QString partyMimeType();
// The parties under the party type of the data.
QList<PartyMimeData> getPartyMimeDataList(const QMimeData *data);
