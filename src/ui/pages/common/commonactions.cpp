#include "ui/pages/common/commonactions.h"

#include "ui/widgets/menubutton.h"

#include <QCoreApplication>

namespace {

struct CommonActionEntry
{
    const char *name;
    const char *text;
    const char *checkedText;
    const char *icon;
    IconStates states;
};

// Indexed by value; texts are translated in the "QObject" context.
const CommonActionEntry commonActions[] = {
    {nullptr, nullptr, nullptr, nullptr, IconStates({})},
    {"Call", QT_TRANSLATE_NOOP("QObject", "Call"), nullptr, ":/Call/call.svg", IconStates(IconState::Hover | IconState::Pressed | IconState::Disabled)},
    {"CallBusiness", QT_TRANSLATE_NOOP("QObject", "Call business"), nullptr, ":/Call/call.svg", IconStates(IconState::Hover | IconState::Pressed | IconState::Disabled)},
    {"CallMobile", QT_TRANSLATE_NOOP("QObject", "Call mobile"), nullptr, ":/Call/mobile.svg", IconStates(IconState::Hover | IconState::Pressed | IconState::Disabled)},
    {"CallHome", QT_TRANSLATE_NOOP("QObject", "Call home"), nullptr, ":/Call/home.svg", IconStates(IconState::Hover | IconState::Pressed | IconState::Disabled)},
    {"CallBack", QT_TRANSLATE_NOOP("QObject", "Call back"), nullptr, ":/call/images/light/call.svg", IconStates(IconState::Disabled)},
    {"Video", QT_TRANSLATE_NOOP("QObject", "Start video"), QT_TRANSLATE_NOOP("QObject", "Stop video"), ":/call/images/light/call_video.svg", IconStates(IconState::Disabled)},
    {"Copy", QT_TRANSLATE_NOOP("QObject", "Copy"), nullptr, ":/View/copy.svg", IconStates({})},
    {"SendEmail", QT_TRANSLATE_NOOP("QObject", "Send email"), nullptr, ":/Call/mail.svg", IconStates(IconState::Hover | IconState::Pressed | IconState::Disabled)},
    {"Buddy", QT_TRANSLATE_NOOP("QObject", "Add to buddies"), QT_TRANSLATE_NOOP("QObject", "Remove from buddies"), ":/View/buddy.svg", IconStates(IconState::Checked)},
    {"Chat", QT_TRANSLATE_NOOP("QObject", "Chat"), nullptr, ":/View/chat.svg", IconStates(IconState::Hover | IconState::Pressed | IconState::Disabled)},
    {"Info", QT_TRANSLATE_NOOP("QObject", "Info"), nullptr, ":/View/info.svg", IconStates({})},
    {"MoreInfo", QT_TRANSLATE_NOOP("QObject", "More options"), nullptr, ":/View/info_more.svg", IconStates(IconState::Hover | IconState::Pressed | IconState::Disabled)},
    {"MoreInfo", QT_TRANSLATE_NOOP("QObject", "More options"), nullptr, ":/View/info_more.svg", IconStates(IconState::Hover | IconState::Pressed | IconState::Disabled)},
    {"ChatFiles", QT_TRANSLATE_NOOP("QObject", "Files and links"), nullptr, ":/View/recent_files.svg", IconStates({})},
    {"SystemPreview", QT_TRANSLATE_NOOP("QObject", "Preview"), nullptr, ":/View/system_preview.svg", IconStates(IconState::Hover | IconState::Pressed | IconState::Disabled)},
    {"Open", QT_TRANSLATE_NOOP("QObject", "Open"), nullptr, ":/View/open_file.svg", IconStates(IconState::Hover | IconState::Pressed | IconState::Disabled)},
    {"Mute", QT_TRANSLATE_NOOP("QObject", "Mute"), QT_TRANSLATE_NOOP("QObject", "Unmute"), ":/View/mute.svg", IconStates(IconState::Checked)},
    {"Send", QT_TRANSLATE_NOOP("QObject", "Send"), nullptr, ":/Chat/send.svg", IconStates(IconState::Hover | IconState::Pressed | IconState::Disabled)},
    {"Schedule", QT_TRANSLATE_NOOP("QObject", "Schedule"), nullptr, ":/View/schedule.svg", IconStates({})},
    {"Expand", QT_TRANSLATE_NOOP("QObject", "Expand"), QT_TRANSLATE_NOOP("QObject", "Collapse"), ":/View/expand.svg", IconStates(IconState::Disabled | IconState::Checked)},
    {"Back", QT_TRANSLATE_NOOP("QObject", "Back"), nullptr, ":/UIStyle/back.svg", IconStates({})},
    {"Edit", QT_TRANSLATE_NOOP("QObject", "Edit"), nullptr, ":/View/edit.svg", IconStates({})},
    {"Save", QT_TRANSLATE_NOOP("QObject", "Save"), nullptr, nullptr, IconStates({})},
    {"Done", QT_TRANSLATE_NOOP("QObject", "Done"), nullptr, nullptr, IconStates({})},
    {cCloseActionName, QT_TRANSLATE_NOOP("QObject", "Close"), nullptr, ":/UIStyle/close.svg", IconStates(IconState::Hover)},
    {"Delete", QT_TRANSLATE_NOOP("QObject", "Delete"), nullptr, ":/View/delete.svg", IconStates(IconState::Hover | IconState::Pressed | IconState::Disabled)},
    {"Delete", QT_TRANSLATE_NOOP("QObject", "Delete"), nullptr, ":/View/delete2.svg", IconStates(IconState::Hover | IconState::Pressed | IconState::Disabled)},
    {"Upload", QT_TRANSLATE_NOOP("QObject", "Upload"), nullptr, ":/View/upload.svg", IconStates(IconState::Hover | IconState::Pressed | IconState::Disabled)},
};

const CommonActionEntry *entry(CommonActionType value)
{
    const int index = int(value);
    if (index < 1 || index > 28)
        return nullptr;
    return &commonActions[index];
}

QString translated(const char *text)
{
    return text ? QCoreApplication::translate("QObject", text) : QString();
}

} // namespace

template<>
QString getActionName<CommonActionType>(CommonActionType value)
{
    const CommonActionEntry *e = entry(value);
    return e && e->name ? QString::fromLatin1(e->name) : QString();
}

template<>
TextData getActionTextData<CommonActionType>(CommonActionType value)
{
    const CommonActionEntry *e = entry(value);
    if (!e)
        return TextData();
    return TextData(translated(e->text), translated(e->checkedText));
}

template<>
IconDataV2 getActionIconDataV2<CommonActionType>(CommonActionType value)
{
    const CommonActionEntry *e = entry(value);
    if (!e || !e->icon)
        return IconDataV2();
    return IconDataV2(QString::fromLatin1(e->icon), e->states);
}

std::function<IconData(IconTheme)> getActionIconDataGetter(CommonActionType value)
{
    return [value](IconTheme theme) { return getActionIconDataV2<CommonActionType>(value).toData(theme); };
}

QString StringConverter<RecentFilteringType>::toString(RecentFilteringType type)
{
    switch (type) {
    case RecentFilteringType::All:
        return QStringLiteral("All");
    case RecentFilteringType::Calls:
        return QStringLiteral("Calls");
    case RecentFilteringType::Messages:
        return QStringLiteral("Messages");
    }
    return QString();
}

RecentFilteringType StringConverter<RecentFilteringType>::fromString(const QString &text)
{
    if (text == QLatin1String("Calls"))
        return RecentFilteringType::Calls;
    if (text == QLatin1String("Messages"))
        return RecentFilteringType::Messages;
    return RecentFilteringType::All;
}

template<>
TextData getActionTextData<RecentFilteringType>(RecentFilteringType value)
{
    switch (value) {
    case RecentFilteringType::All:
        return TextData(QCoreApplication::translate("QObject", "All"));
    case RecentFilteringType::Calls:
        return TextData(QCoreApplication::translate("QObject", "Calls"));
    case RecentFilteringType::Messages:
        return TextData(QCoreApplication::translate("QObject", "Messages"));
    }
    return TextData();
}

template<>
QStringList getActionMimeTypes<RecentFilteringType>(RecentFilteringType value)
{
    if (value == RecentFilteringType::All || value == RecentFilteringType::Calls)
        return {QStringLiteral("application/x-vesto-call")};
    return {};
}
