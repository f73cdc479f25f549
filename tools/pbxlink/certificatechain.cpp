#include "certificatechain.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PbxLink {

namespace {

struct KeyDeleter
{
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
};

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

X509 *makeCertificate(EVP_PKEY *key, long serial, int validDays, const std::string &commonName,
                      const std::string &organisation, X509 *issuer)
{
    X509 *certificate = X509_new();
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), serial);
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), long(validDays) * 24 * 3600);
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

// Opens a file for writing with the given permissions, replacing it.
FILE *createFile(const std::string &path, mode_t mode)
{
    ::unlink(path.c_str());
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0)
        return nullptr;
    FILE *file = ::fdopen(fd, "w");
    if (!file)
        ::close(fd);
    return file;
}

X509 *readCertificate(const std::string &path)
{
    FILE *file = std::fopen(path.c_str(), "r");
    if (!file)
        return nullptr;
    X509 *certificate = PEM_read_X509(file, nullptr, nullptr, nullptr);
    std::fclose(file);
    return certificate;
}

} // namespace

CertificateChain::~CertificateChain()
{
    X509_free(m_serverCertificate);
    X509_free(m_rootCertificate);
    EVP_PKEY_free(m_serverKey);
}

std::unique_ptr<CertificateChain> CertificateChain::make(const CertificateOptions &options)
{
    std::unique_ptr<CertificateChain> chain(new CertificateChain);
    std::unique_ptr<EVP_PKEY, KeyDeleter> rootKey(EVP_EC_gen("P-256"));
    chain->m_serverKey = EVP_EC_gen("P-256");
    if (!rootKey || !chain->m_serverKey)
        return nullptr;

    X509 *root = makeCertificate(rootKey.get(), 1, options.validDays, "Local PBX Issuer",
                                 options.issuerOrganisation, nullptr);
    chain->m_rootCertificate = root;
    addExtension(root, root, NID_basic_constraints, "critical,CA:TRUE");
    addExtension(root, root, NID_key_usage, "critical,keyCertSign,cRLSign");
    addExtension(root, root, NID_subject_key_identifier, "hash");
    if (X509_sign(root, rootKey.get(), EVP_sha256()) <= 0)
        return nullptr;

    X509 *server = makeCertificate(chain->m_serverKey, 2, options.validDays, "Local PBX", "Local PBX Server", root);
    chain->m_serverCertificate = server;
    std::string alternativeNames;
    for (const std::string &dns : options.dnsNames)
        alternativeNames += (alternativeNames.empty() ? "DNS:" : ",DNS:") + dns;
    for (const std::string &ip : options.ipAddresses)
        alternativeNames += (alternativeNames.empty() ? "IP:" : ",IP:") + ip;
    addExtension(server, root, NID_basic_constraints, "critical,CA:FALSE");
    addExtension(server, root, NID_ext_key_usage, "serverAuth");
    addExtension(server, root, NID_authority_key_identifier, "keyid");
    if (!alternativeNames.empty())
        addExtension(server, root, NID_subject_alt_name, alternativeNames);
    if (X509_sign(server, rootKey.get(), EVP_sha256()) <= 0)
        return nullptr;
    return chain;
}

std::unique_ptr<CertificateChain> CertificateChain::load(const std::string &folder)
{
    std::unique_ptr<CertificateChain> chain(new CertificateChain);
    chain->m_rootCertificate = readCertificate(folder + "/" + rootFileName());
    chain->m_serverCertificate = readCertificate(folder + "/" + serverFileName());
    FILE *file = std::fopen((folder + "/" + serverKeyFileName()).c_str(), "r");
    if (file) {
        chain->m_serverKey = PEM_read_PrivateKey(file, nullptr, nullptr, nullptr);
        std::fclose(file);
    }
    if (!chain->m_rootCertificate || !chain->m_serverCertificate || !chain->m_serverKey
        || X509_check_private_key(chain->m_serverCertificate, chain->m_serverKey) != 1)
        return nullptr;
    return chain;
}

bool CertificateChain::writeRootFile(const std::string &path) const
{
    FILE *file = createFile(path, 0644);
    if (!file)
        return false;
    const bool written = PEM_write_X509(file, m_rootCertificate) == 1;
    return std::fclose(file) == 0 && written;
}

bool CertificateChain::save(const std::string &folder) const
{
    if (!writeRootFile(folder + "/" + rootFileName()))
        return false;
    FILE *file = createFile(folder + "/" + serverFileName(), 0644);
    if (!file)
        return false;
    bool written = PEM_write_X509(file, m_serverCertificate) == 1;
    if (std::fclose(file) != 0 || !written)
        return false;
    file = createFile(folder + "/" + serverKeyFileName(), 0600);
    if (!file)
        return false;
    written = PEM_write_PrivateKey(file, m_serverKey, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    return std::fclose(file) == 0 && written;
}

} // namespace PbxLink
