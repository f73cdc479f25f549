#include "storage/keychain/secretservicekeychainpasswords.h"

// glib's headers use "signals" as a name.
#undef signals
#include <libsecret/secret.h>
#define signals Q_SIGNALS

namespace {

const SecretSchema *passwordSchema()
{
    static const SecretSchema schema = {
        "org.vesto.GenericPassword",
        SECRET_SCHEMA_NONE,
        {
            {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SecretSchemaAttributeType(0)},
        },
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    };
    return &schema;
}

// The keychain status for a failure of the Secret Service or of the bus.
int statusFromError(const GError *error)
{
    if (error->domain == SECRET_ERROR) {
        switch (error->code) {
        case SECRET_ERROR_NO_SUCH_OBJECT:
            return KeychainStatus::ItemNotFound;
        case SECRET_ERROR_IS_LOCKED:
            return KeychainStatus::InteractionNotAllowed;
        case SECRET_ERROR_ALREADY_EXISTS:
            return KeychainStatus::DuplicateItem;
        case SECRET_ERROR_PROTOCOL:
            return KeychainStatus::DecodeFailed;
        default:
            return KeychainStatus::InternalComponent;
        }
    }
    if (error->domain == G_DBUS_ERROR) {
        switch (error->code) {
        case G_DBUS_ERROR_SERVICE_UNKNOWN:
        case G_DBUS_ERROR_NAME_HAS_NO_OWNER:
        case G_DBUS_ERROR_NO_SERVER:
        case G_DBUS_ERROR_SPAWN_EXEC_FAILED:
        case G_DBUS_ERROR_SPAWN_FAILED:
        case G_DBUS_ERROR_SPAWN_SERVICE_NOT_FOUND:
        case G_DBUS_ERROR_SPAWN_SERVICE_INVALID:
        case G_DBUS_ERROR_SPAWN_FILE_INVALID:
        case G_DBUS_ERROR_DISCONNECTED:
            return KeychainStatus::NoKeychainAvailable;
        case G_DBUS_ERROR_ACCESS_DENIED:
        case G_DBUS_ERROR_AUTH_FAILED:
            return KeychainStatus::AuthFailed;
        case G_DBUS_ERROR_NO_MEMORY:
            return KeychainStatus::AllocationFailed;
        case G_DBUS_ERROR_INVALID_ARGS:
            return KeychainStatus::InvalidParameters;
        case G_DBUS_ERROR_NOT_SUPPORTED:
        case G_DBUS_ERROR_UNKNOWN_METHOD:
            return KeychainStatus::NotImplemented;
        case G_DBUS_ERROR_TIMEOUT:
        case G_DBUS_ERROR_TIMED_OUT:
        case G_DBUS_ERROR_NO_REPLY:
            return KeychainStatus::IoError;
        default:
            return KeychainStatus::InternalComponent;
        }
    }
    if (error->domain == G_IO_ERROR) {
        // A dismissed unlock prompt is reported as cancelled.
        if (error->code == G_IO_ERROR_CANCELLED)
            return KeychainStatus::UserCanceled;
        // No session bus to reach, or it went away.
        return KeychainStatus::NoKeychainAvailable;
    }
    return -1; // "Unknown error"
}

// Error texts come from our own table only: the service's messages are not
// passed on.
KeychainError errorFrom(GError *error)
{
    const int status = statusFromError(error);
    g_error_free(error);
    return KeychainError::fromStatus(status);
}

} // namespace

KeychainPasswordResult SecretServiceKeychainPasswords::getPassword(const QString &service, const QString &account) const
{
    const QByteArray s = service.toUtf8();
    const QByteArray a = account.toUtf8();
    GError *error = nullptr;
    SecretValue *value = secret_password_lookup_binary_sync(passwordSchema(), nullptr, &error, "service",
                                                            s.constData(), "account", a.constData(), nullptr);
    if (error) {
        if (value)
            secret_value_unref(value);
        return errorFrom(error);
    }
    if (!value)
        return KeychainError::fromStatus(KeychainStatus::ItemNotFound);
    gsize length = 0;
    const gchar *bytes = secret_value_get(value, &length);
    const QByteArray password(bytes, int(length));
    secret_value_unref(value);
    return KeychainPasswordResult(password);
}

KeychainResult SecretServiceKeychainPasswords::setPassword(const QString &service,
                                                           const KeychainPasswordCredentials &credentials)
{
    const QByteArray s = service.toUtf8();
    const QByteArray a = credentials.account.toUtf8();
    const QByteArray label = (credentials.label.isEmpty() ? QStringLiteral("%1 (%2)").arg(service, credentials.account)
                                                           : credentials.label)
                                 .toUtf8();
    SecretValue *value = secret_value_new(credentials.password.constData(), gssize(credentials.password.size()),
                                          "application/octet-stream");
    GError *error = nullptr;
    // The service replaces an item with the same attributes: an existing
    // password is changed in place, never duplicated.
    const gboolean stored = secret_password_store_binary_sync(passwordSchema(), SECRET_COLLECTION_DEFAULT,
                                                              label.constData(), value, nullptr, &error, "service",
                                                              s.constData(), "account", a.constData(), nullptr);
    secret_value_unref(value);
    if (error)
        return errorFrom(error);
    if (!stored)
        return KeychainError::fromStatus(KeychainStatus::InternalComponent);
    return KeychainResult();
}

KeychainResult SecretServiceKeychainPasswords::removePassword(const QString &service, const QString &account)
{
    const QByteArray s = service.toUtf8();
    const QByteArray a = account.toUtf8();
    GError *error = nullptr;
    const gboolean removed = secret_password_clear_sync(passwordSchema(), nullptr, &error, "service", s.constData(),
                                                        "account", a.constData(), nullptr);
    if (error)
        return errorFrom(error);
    if (!removed)
        return KeychainError::fromStatus(KeychainStatus::ItemNotFound);
    return KeychainResult();
}
