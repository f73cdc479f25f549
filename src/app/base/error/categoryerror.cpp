#include "app/base/error/categoryerror.h"

#include "core/enumtexttable.h"

namespace {

const EnumTextTable<CategoryErrorType> &texts()
{
    static const EnumTextTable<CategoryErrorType> table{
        {CategoryErrorType::Login, QStringLiteral("login")},
        {CategoryErrorType::Device, QStringLiteral("device")},
        {CategoryErrorType::Connection, QStringLiteral("connection")},
        {CategoryErrorType::Agent, QStringLiteral("agent")},
        {CategoryErrorType::AgentGroupCallLog, QStringLiteral("agentGroupCallLog")},
        {CategoryErrorType::Softphone, QStringLiteral("softphone")},
        {CategoryErrorType::AddressBook, QStringLiteral("addressBook")},
        {CategoryErrorType::PersonalContact, QStringLiteral("personalContact")},
        {CategoryErrorType::VoiceMail, QStringLiteral("voiceMail")},
        {CategoryErrorType::Recording, QStringLiteral("recording")},
        {CategoryErrorType::Fax, QStringLiteral("fax")},
        {CategoryErrorType::Call, QStringLiteral("call")},
        {CategoryErrorType::CallLog, QStringLiteral("callLog")},
        {CategoryErrorType::CallAttachedData, QStringLiteral("cad")},
        {CategoryErrorType::MonitoredCall, QStringLiteral("monitoredCall")},
        {CategoryErrorType::Chat, QStringLiteral("chat")},
        {CategoryErrorType::CallHandlingRules, QStringLiteral("chr")},
        {CategoryErrorType::VoiceMailNotificationRules, QStringLiteral("vmn")},
        {CategoryErrorType::ChatGroup, QStringLiteral("chatGroup")},
        {CategoryErrorType::General, QStringLiteral("general")},
        {CategoryErrorType::Conference, QStringLiteral("conference")},
        {CategoryErrorType::Location, QStringLiteral("location")},
        {CategoryErrorType::ScreenShare, QStringLiteral("screenShare")},
        {CategoryErrorType::ChatFile, QStringLiteral("chatfile")},
        {CategoryErrorType::SpeedDial, QStringLiteral("speeddial")},
        {CategoryErrorType::Presence, QStringLiteral("presence")},
        {CategoryErrorType::QueueMonitor, QStringLiteral("queueMonitor")},
        {CategoryErrorType::ImportContact, QStringLiteral("importContact")},
        {CategoryErrorType::Video, QStringLiteral("video")},
        {CategoryErrorType::Update, QStringLiteral("update")},
        {CategoryErrorType::Email, QStringLiteral("email")},
        {CategoryErrorType::LinkGeneration, QStringLiteral("linkGeneration")},
        {CategoryErrorType::Department, QStringLiteral("department")},
        {CategoryErrorType::Rire, QStringLiteral("rire")},
        {CategoryErrorType::Transcription, QStringLiteral("transcription")},
    };
    return table;
}

const QString Undefined = QStringLiteral("undefined");

} // namespace

QString StringConverter<CategoryErrorType>::toString(CategoryErrorType type)
{
    return texts().toString(type, Undefined);
}

CategoryErrorType StringConverter<CategoryErrorType>::fromString(const QString &text)
{
    return texts().fromString(text, CategoryErrorType::None);
}
