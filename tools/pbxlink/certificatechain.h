#pragma once

// Certificates for a local TLS server, made at run time (no private key is
// ever committed): an issuing root whose subject carries a chosen
// organisation entry, and a server certificate issued by it for chosen host
// names and IP addresses. The root's own key is dropped once it has signed:
// nothing can be issued from a saved chain later.

#include <openssl/ossl_typ.h>

#include <memory>
#include <string>
#include <vector>

namespace PbxLink {

struct CertificateOptions
{
    // The organisation entry ("O=") of the issuing root; empty for none.
    std::string issuerOrganisation = "Corvale";
    // Subject alternative names of the server certificate.
    std::vector<std::string> dnsNames = {"localhost"};
    std::vector<std::string> ipAddresses = {"127.0.0.1"};
    int validDays = 7;
};

class CertificateChain
{
public:
    ~CertificateChain();
    CertificateChain(const CertificateChain &) = delete;
    CertificateChain &operator=(const CertificateChain &) = delete;

    // A new chain; null when OpenSSL refuses a step.
    static std::unique_ptr<CertificateChain> make(const CertificateOptions &options = CertificateOptions());
    // The chain saved by save() in `folder`; null when a file is missing or
    // unreadable.
    static std::unique_ptr<CertificateChain> load(const std::string &folder);

    // Writes the issuer's certificate (rootFileName), the server certificate
    // and the server key (owner-only permissions) into `folder`.
    bool save(const std::string &folder) const;
    // Writes only the issuer's certificate as a PEM file, for clients to trust.
    bool writeRootFile(const std::string &path) const;

    X509 *rootCertificate() const { return m_rootCertificate; }
    X509 *serverCertificate() const { return m_serverCertificate; }
    EVP_PKEY *serverKey() const { return m_serverKey; }

    static const char *rootFileName() { return "pbx-issuer.pem"; }
    static const char *serverFileName() { return "pbx-server.pem"; }
    static const char *serverKeyFileName() { return "pbx-server-key.pem"; }

private:
    CertificateChain() = default;

    X509 *m_rootCertificate = nullptr;
    X509 *m_serverCertificate = nullptr;
    EVP_PKEY *m_serverKey = nullptr;
};

} // namespace PbxLink
