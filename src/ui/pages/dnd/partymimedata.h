#pragma once

#include "data/dnd/partymimedata.h"
#include "models/party/partyid.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

class QDropEvent;
class QMimeData;

// Drag formats of parties (the hub's party drag value, one definition) and
// calls.
namespace MimeTypes {
inline const QString Party = QStringLiteral("application/x-vesto-party");
inline const QString Call = QStringLiteral("application/x-vesto-call");
} // namespace MimeTypes

// One dragged call as the page layer carries it (the call model has its
// own CallMimeData). The special kind is stored by its value (the call
// model's special call type, 0 none); the available actions by their names.
struct PageCallMimeData
{
    QString id;
    QString number;
    int specialType = 0;
    QString conferenceId;
    QString conferenceGroupId;
    QSet<QString> availableActions;
    PartyId partyId;

    QByteArray encode() const;
    static PageCallMimeData decode(const QByteArray &bytes);

    friend bool operator==(const PageCallMimeData &a, const PageCallMimeData &b)
    {
        return a.id == b.id && a.number == b.number && a.specialType == b.specialType
               && a.conferenceId == b.conferenceId && a.conferenceGroupId == b.conferenceGroupId
               && a.availableActions == b.availableActions && a.partyId == b.partyId;
    }
};

namespace MimeData {

template<typename T>
QByteArray encodeList(const QList<T> &records)
{
    QByteArray result;
    for (int i = 0; i < records.size(); ++i) {
        if (i > 0)
            result += ',';
        result += records.at(i).encode();
    }
    return result;
}

template<typename T>
QList<T> decodeList(const QByteArray &bytes)
{
    QList<T> result;
    if (bytes.isEmpty())
        return result;
    const QList<QByteArray> pieces = bytes.split(',');
    for (const QByteArray &piece : pieces)
        result.append(T::decode(piece));
    return result;
}

} // namespace MimeData

// The call model's own getCallMimeDataList reads its CallMimeData.
QList<PageCallMimeData> getPageCallMimeDataList(const QMimeData *data);

// Drops of parties and calls are taken only from drags started in this
// process: the drop must have a source object.
bool isInternalDrop(const QDropEvent *event);
QList<PartyMimeData> droppedParties(const QDropEvent *event);

// Calls are looked up in the call model again before anything acts on them:
// the call model installs the look-up, which answers the current record of a
// call id, or nothing for a call that is gone. Without a look-up no dropped
// call is taken.
using CallLookup = std::function<std::optional<PageCallMimeData>(const QString &callId)>;
void setCallLookup(CallLookup lookup);
// The dropped calls as the call model knows them now; unknown calls and
// drops from other programs give nothing.
QList<PageCallMimeData> droppedCalls(const QDropEvent *event);
// The same for data known to come from a drag of this process.
QList<PageCallMimeData> lookUpCalls(const QMimeData *data);

QString specialCallTypeName(int type);
int specialCallTypeFromName(const QString &name);

Q_DECLARE_METATYPE(PageCallMimeData)
