#pragma once

#include "core/stringconverter.h"
#include "core/tostringconverter.h"

#include <QMetaType>
#include <QString>

// The category of an error shown to the user. None (0) is no category.
enum class CategoryErrorType : qint32 {
    None = 0,
    Login = 1,
    Device = 2,
    Connection = 3,
    Agent = 4,
    AgentGroupCallLog = 5,
    Softphone = 6,
    AddressBook = 7,
    PersonalContact = 8,
    VoiceMail = 9,
    Recording = 10,
    Fax = 11,
    Call = 12,
    CallLog = 13,
    CallAttachedData = 14,
    MonitoredCall = 15,
    Chat = 16,
    CallHandlingRules = 17,
    VoiceMailNotificationRules = 18,
    ChatGroup = 19,
    General = 20,
    Conference = 21,
    Location = 22,
    ScreenShare = 23,
    ChatFile = 24,
    SpeedDial = 25,
    Presence = 26,
    QueueMonitor = 27,
    ImportContact = 28,
    Video = 29,
    Update = 30,
    Email = 31,
    LinkGeneration = 32,
    Department = 33,
    Rire = 34,
    Transcription = 35,
};

template<>
struct StringConverter<CategoryErrorType>
{
    // "login" ... "transcription"; "undefined" for None and unknown values.
    static QString toString(CategoryErrorType type);
    // The category of a text; None for "undefined" and unknown texts.
    static CategoryErrorType fromString(const QString &text);
};

// An error for the user: a translated text with its arguments filled in,
// and its category.
class CategoryError
{
public:
    CategoryError() = default;
    CategoryError(const QString &text, CategoryErrorType type)
        : m_text(text)
        , m_type(type)
    {
    }

    QString text() const { return m_text; }
    CategoryErrorType type() const { return m_type; }
    // No category and no text.
    bool isEmpty() const { return m_type == CategoryErrorType::None && m_text.isEmpty(); }

    bool operator==(const CategoryError &other) const { return m_type == other.m_type && m_text == other.m_text; }
    bool operator!=(const CategoryError &other) const { return !(*this == other); }

private:
    QString m_text;
    CategoryErrorType m_type = CategoryErrorType::None;
};

Q_DECLARE_METATYPE(CategoryErrorType)
Q_DECLARE_METATYPE(CategoryError)
