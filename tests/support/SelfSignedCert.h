// A throw-away self-signed certificate for 127.0.0.1, written as PEM files into a folder, so a TLS
// test server can be started that no client trusts.
#pragma once

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace testsupport {

// Generates a new P-256 key, signs a certificate with that same key and returns the paths of both
// PEM files in CertFiles, as the TLS constructor of LoopbackHttpServer takes them.
struct CertFiles {
    std::string cert;
    std::string key;
};

inline bool WriteSelfSignedCert(const std::filesystem::path& folder, CertFiles& out) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    if (!key) return false;
    X509* x = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
    // Valid from an hour ago until an hour ahead.
    X509_gmtime_adj(X509_getm_notBefore(x), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x), 3600);
    X509_set_pubkey(x, key);
    X509_NAME* name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    // Must come before signing, because the signature covers the issuer and every field set above.
    X509_set_issuer_name(x, name);
    bool ok = X509_sign(x, key, EVP_sha256()) > 0;
    out.cert = (folder / "cert.pem").string();
    out.key = (folder / "key.pem").string();
    if (FILE* f = std::fopen(out.cert.c_str(), "wb")) {
        // After a failed signing, && skips the write and the file stays empty.
        ok = ok && PEM_write_X509(f, x) == 1;
        std::fclose(f);
    } else {
        ok = false;
    }
    if (FILE* f = std::fopen(out.key.c_str(), "wb")) {
        // No cipher or passphrase, so the key is stored unencrypted.
        ok = ok && PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
        std::fclose(f);
    } else {
        ok = false;
    }
    // The certificate holds its own reference to the key, so both are freed; name belongs to x.
    X509_free(x);
    EVP_PKEY_free(key);
    return ok;
}

}  // namespace testsupport
