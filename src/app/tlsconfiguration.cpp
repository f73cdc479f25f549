#include "app/tlsconfiguration.h"

#include "csta/connector/connector.h"

#include <QSslCertificate>
#include <QSslConfiguration>

TlsConfiguration::TlsConfiguration()
    : Settings(Settings::ApplicationScope)
{
}

QString TlsConfiguration::extraRootCertificatesFile() const
{
    return value(TlsConfigurationKeys::ExtraRootCertificatesFile, QString()).toString();
}

QString TlsConfiguration::issuerOrganization() const
{
    const QString organization = value(TlsConfigurationKeys::IssuerOrganization, QString()).toString();
    return organization.isEmpty() ? QString::fromStdString(CstaTlsSettings().expectedIssuerOrganization)
                                  : organization;
}

void TlsConfiguration::apply() const
{
    CstaTlsSettings settings;
    settings.expectedIssuerOrganization = issuerOrganization().toStdString();
    settings.extraRootCertificatesFile = extraRootCertificatesFile().toStdString();
    Connector::setDefaultTlsSettings(settings);

    const QString file = extraRootCertificatesFile();
    if (file.isEmpty())
        return;
    const QList<QSslCertificate> roots = QSslCertificate::fromPath(file, QSsl::Pem);
    if (roots.isEmpty()) {
        qWarning("TlsConfiguration::apply: no certificate in the extra roots file(%s)", qUtf8Printable(file));
        return;
    }
    QSslConfiguration web = QSslConfiguration::defaultConfiguration();
    web.addCaCertificates(roots);
    QSslConfiguration::setDefaultConfiguration(web);
    qDebug("[app] extra root certificates(%d) from(%s), issuer organisation(%s)", int(roots.size()),
           qUtf8Printable(file), qUtf8Printable(issuerOrganization()));
}
