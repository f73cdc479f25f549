#pragma once

#include "ui/core/images/icondata.h"

#include <QMetaType>

// The buttons of a session row (calls and agent chats).
enum class SessionItemViewActionType : qint32 {
    Answer = 1,
    EndCall = 2,
    More = 3,
    AcceptChat = 4,
    Chat = 5,
    EndChat = 6,
    Hold = 7,
    Connecting = 8,
};

inline uint qHash(SessionItemViewActionType type, uint seed = 0)
{
    return ::qHash(static_cast<qint32>(type), seed);
}

// Unknown values give an empty name, empty texts and no icon.
template<>
QString getActionName<SessionItemViewActionType>(SessionItemViewActionType value);
template<>
TextData getActionTextData<SessionItemViewActionType>(SessionItemViewActionType value);
template<>
IconDataV2 getActionIconDataV2<SessionItemViewActionType>(SessionItemViewActionType value);

Q_DECLARE_METATYPE(SessionItemViewActionType)
