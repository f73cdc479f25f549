#pragma once

#include "ui/core/images/icondata.h"

#include <QMetaType>
#include <functional>

// The shared action kinds of buttons and menu entries, with their object
// names, texts, checked texts and icons. A scoped enumeration: its names
// (Close, Back, Delete...) are common words elsewhere.
enum class CommonActionType : int {
    None = 0,
    Call = 1,
    CallBusiness = 2,
    CallMobile = 3,
    CallHome = 4,
    CallBack = 5,
    Video = 6,
    Copy = 7,
    SendEmail = 8,
    Buddy = 9,
    Chat = 10,
    Info = 11,
    MoreInfo = 12,
    PageMoreInfo = 13,
    ChatFiles = 14,
    SystemPreview = 15,
    Open = 16,
    Mute = 17,
    Send = 18,
    Schedule = 19,
    Expand = 20,
    Back = 21,
    Edit = 22,
    Save = 23,
    Done = 24,
    Close = 25,
    Delete = 26,
    DeleteItem = 27,
    Upload = 28,
};

template<>
QString getActionName<CommonActionType>(CommonActionType value);
template<>
TextData getActionTextData<CommonActionType>(CommonActionType value);
template<>
IconDataV2 getActionIconDataV2<CommonActionType>(CommonActionType value);
// Resolves the action's icon for a theme when called.
std::function<IconData(IconTheme)> getActionIconDataGetter(CommonActionType value);

// The filter tabs of the recent-items list.
enum class RecentFilteringType : int {
    All = 0,
    Calls = 1,
    Messages = 2,
};

template<>
struct StringConverter<RecentFilteringType>
{
    static QString toString(RecentFilteringType type);
    static RecentFilteringType fromString(const QString &text);
};
template<>
TextData getActionTextData<RecentFilteringType>(RecentFilteringType value);
template<>
QStringList getActionMimeTypes<RecentFilteringType>(RecentFilteringType value);

Q_DECLARE_METATYPE(CommonActionType)
