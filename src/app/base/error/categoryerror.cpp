#include "app/base/error/categoryerror.h"

QString StringConverter<CategoryErrorType>::toString(CategoryErrorType type)
{
    switch (type) {
    case CategoryErrorType::Login:
        return QStringLiteral("login");
    case CategoryErrorType::Device:
        return QStringLiteral("device");
    case CategoryErrorType::Connection:
        return QStringLiteral("connection");
    case CategoryErrorType::Agent:
        return QStringLiteral("agent");
    case CategoryErrorType::AgentGroupCallLog:
        return QStringLiteral("agentGroupCallLog");
    case CategoryErrorType::Softphone:
        return QStringLiteral("softphone");
    case CategoryErrorType::AddressBook:
        return QStringLiteral("addressBook");
    case CategoryErrorType::PersonalContact:
        return QStringLiteral("personalContact");
    case CategoryErrorType::VoiceMail:
        return QStringLiteral("voiceMail");
    case CategoryErrorType::Recording:
        return QStringLiteral("recording");
    case CategoryErrorType::Fax:
        return QStringLiteral("fax");
    case CategoryErrorType::Call:
        return QStringLiteral("call");
    case CategoryErrorType::CallLog:
        return QStringLiteral("callLog");
    case CategoryErrorType::CallAttachedData:
        return QStringLiteral("cad");
    case CategoryErrorType::MonitoredCall:
        return QStringLiteral("monitoredCall");
    case CategoryErrorType::Chat:
        return QStringLiteral("chat");
    case CategoryErrorType::CallHandlingRules:
        return QStringLiteral("chr");
    case CategoryErrorType::VoiceMailNotificationRules:
        return QStringLiteral("vmn");
    case CategoryErrorType::ChatGroup:
        return QStringLiteral("chatGroup");
    case CategoryErrorType::General:
        return QStringLiteral("general");
    case CategoryErrorType::Conference:
        return QStringLiteral("conference");
    case CategoryErrorType::Location:
        return QStringLiteral("location");
    case CategoryErrorType::ScreenShare:
        return QStringLiteral("screenShare");
    case CategoryErrorType::ChatFile:
        return QStringLiteral("chatfile");
    case CategoryErrorType::SpeedDial:
        return QStringLiteral("speeddial");
    case CategoryErrorType::Presence:
        return QStringLiteral("presence");
    case CategoryErrorType::QueueMonitor:
        return QStringLiteral("queueMonitor");
    case CategoryErrorType::ImportContact:
        return QStringLiteral("importContact");
    case CategoryErrorType::Video:
        return QStringLiteral("video");
    case CategoryErrorType::Update:
        return QStringLiteral("update");
    case CategoryErrorType::Email:
        return QStringLiteral("email");
    case CategoryErrorType::LinkGeneration:
        return QStringLiteral("linkGeneration");
    case CategoryErrorType::Department:
        return QStringLiteral("department");
    case CategoryErrorType::Rire:
        return QStringLiteral("rire");
    case CategoryErrorType::Transcription:
        return QStringLiteral("transcription");
    case CategoryErrorType::None:
        break;
    }
    return QStringLiteral("undefined");
}

CategoryErrorType StringConverter<CategoryErrorType>::fromString(const QString &text)
{
    for (qint32 value = qint32(CategoryErrorType::Login); value <= qint32(CategoryErrorType::Transcription); ++value) {
        if (toString(CategoryErrorType(value)) == text)
            return CategoryErrorType(value);
    }
    return CategoryErrorType::None;
}
