#pragma once

// Certificates for local TLS test servers, made at run time (no private key
// is ever committed): a root whose subject carries a chosen organisation
// entry, and a server certificate issued by it for chosen host names and IP
// addresses.

#include <openssl/ossl_typ.h>

#include <string>
#include <vector>

namespace VestoTest {

struct TestCertificateOptions
{
    // The organisation entry ("O=") of the issuing root; empty for none.
    std::string issuerOrganisation = "Corvale";
    // Subject alternative names of the server certificate.
    std::vector<std::string> dnsNames = {"localhost"};
    std::vector<std::string> ipAddresses = {"127.0.0.1"};
};

class TestCertificates
{
public:
    typedef TestCertificateOptions Options;

    // Makes the chain and writes the root's PEM file into `folder`.
    explicit TestCertificates(const std::string &folder, const Options &options = Options());
    ~TestCertificates();

    TestCertificates(const TestCertificates &) = delete;
    TestCertificates &operator=(const TestCertificates &) = delete;

    bool isValid() const { return m_valid; }
    // The root certificate as a PEM file, for the client to trust.
    const std::string &rootFile() const { return m_rootFile; }
    X509 *serverCertificate() const { return m_serverCertificate; }
    EVP_PKEY *serverKey() const { return m_serverKey; }

private:
    bool m_valid = false;
    std::string m_rootFile;
    EVP_PKEY *m_rootKey = nullptr;
    X509 *m_rootCertificate = nullptr;
    EVP_PKEY *m_serverKey = nullptr;
    X509 *m_serverCertificate = nullptr;
};

} // namespace VestoTest
