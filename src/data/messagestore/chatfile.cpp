#include "data/messagestore/chatfile.h"

QString StringConverter<ChatFileDirection>::toString(ChatFileDirection direction)
{
    switch (direction) {
    case ChatFileDirection::Incoming: return QStringLiteral("incoming");
    case ChatFileDirection::Outgoing: return QStringLiteral("outgoing");
    default: return QString();
    }
}

ChatFileDirection StringConverter<ChatFileDirection>::fromString(const QString &text)
{
    if (text == QLatin1String("incoming"))
        return ChatFileDirection::Incoming;
    if (text == QLatin1String("outgoing"))
        return ChatFileDirection::Outgoing;
    return ChatFileDirection::Unknown;
}
