#pragma once

#include <QByteArray>
#include <QString>

class QSettings;

extern const QString SecuritySection;       // "Security/"
extern const QString SecurityPublicSection; // "Security/Public/"
extern const QString SecuritySaltKey;       // "Security/Public/salt"

// The salt of the key derivation in the current login profile's settings,
// stored as Base64 of 8 fresh random bytes followed by the salt.
class SecurityConfiguration
{
public:
    // The profile's settings, not owned; null behaves as an empty store
    // that keeps nothing.
    explicit SecurityConfiguration(QSettings *settings);

    // The stored salt; empty when missing or too short.
    QByteArray salt() const;
    // The stored salt when it has exactly `size` bytes; otherwise a new one,
    // drawn and stored now.
    QByteArray salt(int size);
    // An empty salt removes the key.
    void setSalt(const QByteArray &salt);

private:
    QSettings *m_settings;
};
