#include "storage/keychain/keychainerror.h"

#include <QObject>

QString keychainErrorTypeName(KeychainErrorType type)
{
    switch (type) {
    case KeychainErrorType::Generic:
        return QStringLiteral("Generic");
    case KeychainErrorType::NotFound:
        return QStringLiteral("NotFound");
    case KeychainErrorType::AccessDenied:
        return QStringLiteral("AccessDenied");
    case KeychainErrorType::AccessDeniedByUser:
        return QStringLiteral("AccessDeniedByUser");
    case KeychainErrorType::PasswordTooLong:
        return QStringLiteral("PasswordTooLong");
    }
    return QString();
}

KeychainError KeychainError::fromStatus(int status)
{
    using T = KeychainErrorType;
    switch (status) {
    case KeychainStatus::InteractionNotAllowed:
        return KeychainError(QObject::tr("User interaction is not allowed"), T::AccessDenied);
    case KeychainStatus::ItemNotFound:
        return KeychainError(QObject::tr("The specified item could not be found in the keychain"), T::NotFound);
    case KeychainStatus::DuplicateItem:
        return KeychainError(QObject::tr("The specified item already exists in the keychain"), T::Generic);
    case KeychainStatus::AuthFailed:
        return KeychainError(QObject::tr("The user name or passphrase you entered is not correct"), T::AccessDenied);
    case KeychainStatus::NoKeychainAvailable:
        return KeychainError(QObject::tr("No keychain is available. You may need to restart your computer"),
                             T::AccessDenied);
    case KeychainStatus::VerificationFailure:
        return KeychainError(QObject::tr("A cryptographic verification failure has occurred"), T::AccessDenied);
    case KeychainStatus::DecodeFailed:
        return KeychainError(QObject::tr("Unable to decode the provided data"), T::Generic);
    case KeychainStatus::InternalComponent:
        return KeychainError(QObject::tr("An internal component failed"), T::Generic);
    case KeychainStatus::InvalidState:
        return KeychainError(QObject::tr("Bad parameter or invalid state for operation"), T::Generic);
    case KeychainStatus::UserCanceled:
        return KeychainError(QObject::tr("User canceled the operation"), T::AccessDeniedByUser);
    case KeychainStatus::AllocationFailed:
        return KeychainError(QObject::tr("Failed to allocate memory"), T::Generic);
    case KeychainStatus::InvalidParameters:
        return KeychainError(QObject::tr("Invalid parameters passed to a function"), T::Generic);
    case KeychainStatus::AlreadyOpenForWriting:
        return KeychainError(QObject::tr("Already open with with write permission"), T::Generic);
    case KeychainStatus::IoError:
        return KeychainError(QObject::tr("I/O error"), T::Generic);
    case KeychainStatus::NotImplemented:
        return KeychainError(QObject::tr("Function or operation not implemented"), T::Generic);
    default:
        return KeychainError(QObject::tr("Unknown error"), T::Generic);
    }
}

QString KeychainError::toString() const
{
    const QString name = keychainErrorTypeName(m_type);
    if (name.isEmpty())
        return m_text;
    if (m_text.isEmpty())
        return name;
    return QStringLiteral("%1, %2").arg(name, m_text);
}
