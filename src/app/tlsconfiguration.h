#pragma once

// How the client checks the PBX's certificates, in the application scope
// of the settings: a file of extra root certificates that a deployment
// adds (its PBX presents a certificate issued by a root of its own) and the
// organisation entry the issuer of the PBX's certificate must carry. The
// chain, host-name and TLS-version checks are always on.

#include "app/base/settings/settings.h"

namespace TlsConfigurationKeys {
inline const QString Section = QStringLiteral("Tls/");
inline const QString ExtraRootCertificatesFile = Section + QStringLiteral("extraRootCertificatesFile");
inline const QString IssuerOrganization = Section + QStringLiteral("issuerOrganization");
} // namespace TlsConfigurationKeys

class TlsConfiguration : public Settings
{
public:
    TlsConfiguration();

    // Empty for none.
    QString extraRootCertificatesFile() const;
    // "Corvale" unless set.
    QString issuerOrganization() const;

    // Makes the settings the default of every new PBX link, and adds the
    // extra roots to those the web requests trust. GUI thread, before the
    // first link.
    void apply() const;
};
