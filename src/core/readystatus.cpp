#include "core/readystatus.h"

namespace {
const QString loadingText = QStringLiteral("Loading");
const QString readyText = QStringLiteral("Ready");
const QString errorText = QStringLiteral("Error");
} // namespace

QString StringConverter<ReadyStatus>::toString(ReadyStatus value)
{
    switch (value) {
    case ReadyStatus::Loading:
        return loadingText;
    case ReadyStatus::Ready:
        return readyText;
    case ReadyStatus::Error:
        return errorText;
    case ReadyStatus::None:
        break;
    }
    return QString();
}

ReadyStatus StringConverter<ReadyStatus>::fromString(const QString &text)
{
    if (text == loadingText)
        return ReadyStatus::Loading;
    if (text == readyText)
        return ReadyStatus::Ready;
    if (text == errorText)
        return ReadyStatus::Error;
    return ReadyStatus::None;
}
