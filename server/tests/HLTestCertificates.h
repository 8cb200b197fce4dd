#pragma once
// Certificates made at test time for the HTTPS suites: a self-signed certificate, and a test certificate
// authority with the certificates it signs for given subject alternative names ("IP:127.0.0.1,DNS:localhost").
// Keys are P-256 keys written as PEM, encrypted with AES-256 when a password is given. Failures throw.
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace hl::test {

namespace certificates_detail {

struct TKeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct TCertificateFree {
    void operator()(X509* cert) const { X509_free(cert); }
};
struct TFileClose {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using TKey = std::unique_ptr<EVP_PKEY, TKeyFree>;
using TCertificate = std::unique_ptr<X509, TCertificateFree>;
using TFile = std::unique_ptr<std::FILE, TFileClose>;

[[noreturn]] inline void Fail(const std::string& what) {
    const unsigned long code = ERR_get_error();
    char text[256] = "";
    if (code != 0) ERR_error_string_n(code, text, sizeof text);
    ERR_clear_error();
    throw std::runtime_error("test certificate: " + what + (code != 0 ? std::string(": ") + text : std::string()));
}

inline TKey NewKey() {
    TKey key(EVP_EC_gen("P-256"));
    if (!key) Fail("no key");
    return key;
}

inline TFile Open(const std::string& file) {
    TFile out(std::fopen(file.c_str(), "w"));
    if (!out) throw std::runtime_error("test certificate: cannot write " + file);
    return out;
}

inline void WriteKey(EVP_PKEY* key, const std::string& file, const std::string& password) {
    TFile out = Open(file);
    const bool written = password.empty()
                             ? PEM_write_PrivateKey(out.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1
                             : PEM_write_PrivateKey(out.get(), key, EVP_aes_256_cbc(), nullptr, 0, nullptr,
                                                    const_cast<char*>(password.c_str())) == 1;
    if (!written) Fail("cannot write the key " + file);
}

inline void WriteCertificate(X509* cert, const std::string& file) {
    TFile out = Open(file);
    if (PEM_write_X509(out.get(), cert) != 1) Fail("cannot write the certificate " + file);
}

// A signed certificate for `subject`'s key with the given extensions (X.509 configuration syntax), valid from an
// hour ago for `days` days. Without an issuer the certificate is self-signed.
inline TCertificate Sign(EVP_PKEY* subjectKey, const std::string& commonName, long serial, long days,
                         const std::vector<std::pair<int, std::string>>& extensions, X509* issuer,
                         EVP_PKEY* issuerKey) {
    TCertificate cert(X509_new());
    if (!cert) Fail("no certificate");
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), days * 86400);
    X509_set_pubkey(cert.get(), subjectKey);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(commonName.c_str()),
                               -1, -1, 0);
    X509* const signer = issuer ? issuer : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, signer, cert.get(), nullptr, nullptr, 0);
    for (const auto& [nid, value] : extensions) {
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
        if (!extension) Fail("bad extension " + value);
        X509_add_ext(cert.get(), extension, -1);
        X509_EXTENSION_free(extension);
    }
    if (X509_sign(cert.get(), issuerKey ? issuerKey : subjectKey, EVP_sha256()) <= 0) Fail("cannot sign");
    return cert;
}

} // namespace certificates_detail

// A self-signed certificate that is its own authority, for the names in `altNames`; the key encrypted when a
// password is given.
inline void MakeSelfSignedCertificate(const std::string& certFile, const std::string& keyFile,
                                      const std::string& password = std::string(),
                                      const std::string& commonName = "localhost",
                                      const std::string& altNames = "DNS:localhost,IP:127.0.0.1") {
    namespace d = certificates_detail;
    const d::TKey key = d::NewKey();
    const d::TCertificate cert =
        d::Sign(key.get(), commonName, 1, 1,
                {{NID_basic_constraints, "critical,CA:TRUE"}, {NID_subject_alt_name, altNames}}, nullptr, nullptr);
    d::WriteCertificate(cert.get(), certFile);
    d::WriteKey(key.get(), keyFile, password);
}

// A certificate authority that lives as long as the object and signs end-entity certificates.
class TTestAuthority {
public:
    explicit TTestAuthority(const std::string& commonName = "HL-Test-CA") : fKey(certificates_detail::NewKey()) {
        fCertificate = certificates_detail::Sign(fKey.get(), commonName, 1, 2,
                                                 {{NID_basic_constraints, "critical,CA:TRUE"},
                                                  {NID_key_usage, "critical,keyCertSign,cRLSign"},
                                                  {NID_subject_key_identifier, "hash"}},
                                                 nullptr, nullptr);
    }

    // The authority's own certificate, the root a client trusts.
    void WriteCertificate(const std::string& file) const {
        certificates_detail::WriteCertificate(fCertificate.get(), file);
    }

    // A certificate for `commonName` and the subject alternative names, signed by the authority, with a key of
    // its own (encrypted when a password is given).
    void Issue(const std::string& commonName, const std::string& altNames, const std::string& certFile,
               const std::string& keyFile, const std::string& password = std::string()) {
        namespace d = certificates_detail;
        const d::TKey key = d::NewKey();
        const d::TCertificate cert = d::Sign(key.get(), commonName, ++fSerial, 2,
                                             {{NID_basic_constraints, "CA:FALSE"},
                                              {NID_subject_alt_name, altNames},
                                              {NID_authority_key_identifier, "keyid:always"}},
                                             fCertificate.get(), fKey.get());
        d::WriteCertificate(cert.get(), certFile);
        d::WriteKey(key.get(), keyFile, password);
    }

private:
    certificates_detail::TKey fKey;
    certificates_detail::TCertificate fCertificate;
    long fSerial = 1;
};

} // namespace hl::test
