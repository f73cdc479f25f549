#include "testcertificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>

namespace VestoTest {

namespace {

EVP_PKEY *makeKey()
{
    return EVP_EC_gen("P-256");
}

bool addExtension(X509 *certificate, X509 *issuer, int nid, const std::string &value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION *extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    if (!extension)
        return false;
    const bool added = X509_add_ext(certificate, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    return added;
}

X509 *makeCertificate(EVP_PKEY *key, long serial, const std::string &commonName, const std::string &organisation,
                      X509 *issuer)
{
    X509 *certificate = X509_new();
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), serial);
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 7 * 24 * 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME *name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char *>(commonName.c_str()), -1, -1, 0);
    if (!organisation.empty())
        X509_NAME_add_entry_by_txt(name, "O", MBSTRING_UTF8,
                                   reinterpret_cast<const unsigned char *>(organisation.c_str()), -1, -1, 0);
    X509_set_issuer_name(certificate, issuer ? X509_get_subject_name(issuer) : name);
    return certificate;
}

} // namespace

TestCertificates::TestCertificates(const std::string &folder, const Options &options)
{
    m_rootKey = makeKey();
    m_serverKey = makeKey();
    if (!m_rootKey || !m_serverKey)
        return;

    m_rootCertificate = makeCertificate(m_rootKey, 1, "Test PBX Root", options.issuerOrganisation, nullptr);
    addExtension(m_rootCertificate, m_rootCertificate, NID_basic_constraints, "critical,CA:TRUE");
    addExtension(m_rootCertificate, m_rootCertificate, NID_key_usage, "critical,keyCertSign,cRLSign");
    addExtension(m_rootCertificate, m_rootCertificate, NID_subject_key_identifier, "hash");
    if (X509_sign(m_rootCertificate, m_rootKey, EVP_sha256()) <= 0)
        return;

    m_serverCertificate = makeCertificate(m_serverKey, 2, "Test PBX", "Test PBX Server", m_rootCertificate);
    std::string alternativeNames;
    for (const std::string &dns : options.dnsNames)
        alternativeNames += (alternativeNames.empty() ? "DNS:" : ",DNS:") + dns;
    for (const std::string &ip : options.ipAddresses)
        alternativeNames += (alternativeNames.empty() ? "IP:" : ",IP:") + ip;
    addExtension(m_serverCertificate, m_rootCertificate, NID_basic_constraints, "critical,CA:FALSE");
    addExtension(m_serverCertificate, m_rootCertificate, NID_ext_key_usage, "serverAuth");
    addExtension(m_serverCertificate, m_rootCertificate, NID_authority_key_identifier, "keyid");
    if (!alternativeNames.empty())
        addExtension(m_serverCertificate, m_rootCertificate, NID_subject_alt_name, alternativeNames);
    if (X509_sign(m_serverCertificate, m_rootKey, EVP_sha256()) <= 0)
        return;

    m_rootFile = folder + "/test-pbx-root.pem";
    FILE *file = std::fopen(m_rootFile.c_str(), "w");
    if (!file)
        return;
    const bool written = PEM_write_X509(file, m_rootCertificate) == 1;
    std::fclose(file);
    m_valid = written;
}

TestCertificates::~TestCertificates()
{
    X509_free(m_serverCertificate);
    X509_free(m_rootCertificate);
    EVP_PKEY_free(m_serverKey);
    EVP_PKEY_free(m_rootKey);
    if (!m_rootFile.empty())
        std::remove(m_rootFile.c_str());
}

} // namespace VestoTest
