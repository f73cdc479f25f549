#pragma once

#include <QMetaType>
#include <QString>

enum class KeychainErrorType {
    Generic = 0,
    NotFound = 1,
    AccessDenied = 2,
    AccessDeniedByUser = 3,
    PasswordTooLong = 4,
};

// The enumerator name, as used in error texts.
QString keychainErrorTypeName(KeychainErrorType type);

// Result codes of the keychain layer: the platform's answers are mapped onto
// these, and each has its text and error type.
namespace KeychainStatus {
enum : int {
    Success = 0,
    InteractionNotAllowed = -25308,
    ItemNotFound = -25300,
    DuplicateItem = -25299,
    AuthFailed = -25293,
    NoKeychainAvailable = -25291,
    VerificationFailure = -67808,
    DecodeFailed = -26275,
    InternalComponent = -2070,
    InvalidState = -909,
    UserCanceled = -128,
    AllocationFailed = -108,
    InvalidParameters = -50,
    AlreadyOpenForWriting = -49,
    IoError = -36,
    NotImplemented = -4,
};
}

// A keychain failure: a translated text and its type. Never carries a
// password or any other secret.
class KeychainError
{
public:
    KeychainError() = default;
    KeychainError(const QString &text, KeychainErrorType type) : m_text(text), m_type(type) {}

    // The error for a non-zero status code; "Unknown error" for any code
    // not in the table.
    static KeychainError fromStatus(int status);

    QString text() const { return m_text; }
    KeychainErrorType type() const { return m_type; }
    // "<type name>, <text>", or the one of the two that is not empty.
    QString toString() const;

    bool operator==(const KeychainError &other) const { return m_type == other.m_type && m_text == other.m_text; }
    bool operator!=(const KeychainError &other) const { return !(*this == other); }

private:
    QString m_text;
    KeychainErrorType m_type = KeychainErrorType::Generic;
};

Q_DECLARE_METATYPE(KeychainError)
