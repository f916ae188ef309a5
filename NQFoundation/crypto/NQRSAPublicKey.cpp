/*
 * Reads an RSA public key from DER or PEM with OpenSSL and checks SHA-256 signatures with PKCS#1
 * v1.5 padding. The helpers each try one encoding and return a key the caller must free, or null.
 * Both factories put that result in a Key, which frees it on every path, and pass it to finishKey,
 * the one place that turns it into an object or an error. The two verify methods then use the
 * stored key, one hashing the message itself and the other taking a finished digest.
 */
#include "NQFoundation/crypto/NQRSAPublicKey.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <string>

// Owns one reference to the OpenSSL key. Freeing null does nothing, so a Key whose parsing failed
// needs no special case.
struct NQRSAPublicKey::Key {
    EVP_PKEY* key = nullptr;
    ~Key() { EVP_PKEY_free(key); }
};

namespace {

NQError keyError(std::string_view reason) {
    return NQError::defaultNQErrorWithDeveloperDescription("Could not create an RSA public key: " + std::string(reason));
}

// A key from a whole DER SubjectPublicKeyInfo, or null.
EVP_PKEY* publicKeyOfSubjectPublicKeyInfo(std::span<const uint8_t> der) {
    const unsigned char* data = der.data();
    EVP_PKEY* key = d2i_PUBKEY(nullptr, &data, static_cast<long>(der.size()));
    // The d2i call moves `data` past what it parsed. Stopping short of the end means extra bytes
    // follow the structure, and the input is refused.
    if (key && data != der.data() + der.size()) {
        EVP_PKEY_free(key);
        return nullptr;
    }
    return key;
}

// A key from a whole DER PKCS#1 RSAPublicKey, or null.
EVP_PKEY* publicKeyOfPKCS1(std::span<const uint8_t> der) {
    const unsigned char* data = der.data();
    // PKCS#1 holds just the modulus and exponent, with no algorithm identifier, so the key type
    // has to be given.
    EVP_PKEY* key = d2i_PublicKey(EVP_PKEY_RSA, nullptr, &data, static_cast<long>(der.size()));
    if (key && data != der.data() + der.size()) {
        EVP_PKEY_free(key);
        return nullptr;
    }
    return key;
}

EVP_PKEY* publicKeyOfCertificate(std::span<const uint8_t> der) {
    const unsigned char* data = der.data();
    X509* certificate = d2i_X509(nullptr, &data, static_cast<long>(der.size()));
    if (!certificate) {
        return nullptr;
    }
    EVP_PKEY* key = nullptr;
    if (data == der.data() + der.size()) {
        // This takes a reference of its own, so the key outlives the certificate freed below.
        key = X509_get_pubkey(certificate);
    }
    X509_free(certificate);
    return key;
}

// Decodes the first PEM block and picks the parser by its label. Later blocks are not looked at: a
// file that starts with some other kind of block gives null even if a certificate follows. The
// memory BIO reads `text` in place, without a copy.
EVP_PKEY* publicKeyOfPEM(std::span<const uint8_t> text) {
    BIO* input = BIO_new_mem_buf(text.data(), static_cast<int>(text.size()));
    if (!input) {
        return nullptr;
    }
    char* name = nullptr;
    char* header = nullptr;
    unsigned char* data = nullptr;
    long length = 0;
    EVP_PKEY* key = nullptr;
    if (PEM_read_bio(input, &name, &header, &data, &length) == 1) {
        std::span<const uint8_t> der(data, static_cast<std::size_t>(length));
        std::string_view label(name);
        if (label == "CERTIFICATE") {
            key = publicKeyOfCertificate(der);
        } else if (label == "PUBLIC KEY") {
            key = publicKeyOfSubjectPublicKeyInfo(der);
        } else if (label == "RSA PUBLIC KEY") {
            key = publicKeyOfPKCS1(der);
        }
    }
    // These stay null when no block was read, which OPENSSL_free accepts. The parsed key does not
    // point into `data`, so it can be freed here.
    OPENSSL_free(name);
    OPENSSL_free(header);
    OPENSSL_free(data);
    BIO_free(input);
    return key;
}

} // namespace

NQResult<std::shared_ptr<NQRSAPublicKey>> NQRSAPublicKey::finishKey(std::unique_ptr<Key> key,
                                                                    std::string_view reasonWhenNone) {
    // Failed attempts leave entries in this thread's OpenSSL error queue.
    ERR_clear_error();
    if (!key->key) {
        return NQFailure(keyError(reasonWhenNone));
    }
    // Certificates and SubjectPublicKeyInfo can carry other kinds of key, such as elliptic curve
    // ones. On this return `key` frees the parsed key.
    if (EVP_PKEY_get_base_id(key->key) != EVP_PKEY_RSA) {
        return NQFailure(keyError("the key is not an RSA key."));
    }
    return std::shared_ptr<NQRSAPublicKey>(new NQRSAPublicKey(std::move(key)));
}

NQRSAPublicKey::NQRSAPublicKey(std::unique_ptr<Key> key) : _key(std::move(key)) {}

// Defined here because destroying the unique_ptr needs the complete Key type.
NQRSAPublicKey::~NQRSAPublicKey() = default;

NQResult<std::shared_ptr<NQRSAPublicKey>> NQRSAPublicKey::keyWithDERData(std::span<const uint8_t> der) {
    if (der.empty()) {
        return NQFailure(keyError("no key data."));
    }
    auto key = std::make_unique<Key>();
    // DER does not name which of the three structures it holds, so each is tried in turn; a parser
    // that does not match gives null and the next one runs.
    key->key = publicKeyOfCertificate(der);
    if (!key->key) {
        key->key = publicKeyOfSubjectPublicKeyInfo(der);
    }
    if (!key->key) {
        key->key = publicKeyOfPKCS1(der);
    }
    return finishKey(std::move(key), "the data is no certificate or public key.");
}

NQResult<std::shared_ptr<NQRSAPublicKey>> NQRSAPublicKey::keyWithContents(std::span<const uint8_t> contents) {
    std::string_view text(reinterpret_cast<const char*>(contents.data()), contents.size());
    // The marker may stand anywhere, as PEM allows explanatory text before the first block.
    // Without it the contents are taken as DER.
    if (text.find("-----BEGIN ") == std::string_view::npos) {
        return keyWithDERData(contents);
    }
    auto key = std::make_unique<Key>();
    key->key = publicKeyOfPEM(contents);
    return finishKey(std::move(key), "the PEM text holds no certificate or public key.");
}

bool NQRSAPublicKey::verifySignature(std::span<const uint8_t> message, std::span<const uint8_t> signature) const {
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    if (!context) {
        return false;
    }
    EVP_PKEY_CTX* keyContext = nullptr;
    // `keyContext` belongs to `context` and is freed with it. The calls can return negative
    // numbers on error, which would count as true, hence the comparisons with 1. A malformed
    // signature and a failing call both answer false.
    bool verified = EVP_DigestVerifyInit(context, &keyContext, EVP_sha256(), nullptr, _key->key) == 1 &&
                    EVP_PKEY_CTX_set_rsa_padding(keyContext, RSA_PKCS1_PADDING) == 1 &&
                    EVP_DigestVerify(context, signature.data(), signature.size(), message.data(), message.size()) == 1;
    EVP_MD_CTX_free(context);
    return verified;
}

bool NQRSAPublicKey::verifyDigestSignature(std::span<const uint8_t> sha256Digest,
                                           std::span<const uint8_t> signature) const {
    // A SHA-256 digest is 32 bytes long; any other length is refused before OpenSSL is called.
    if (sha256Digest.size() != 32) {
        return false;
    }
    EVP_PKEY_CTX* context = EVP_PKEY_CTX_new(_key->key, nullptr);
    if (!context) {
        return false;
    }
    // Naming the digest makes OpenSSL expect the SHA-256 identifier that PKCS#1 v1.5 signatures
    // wrap around the hash. Without it the bare 32 bytes would be compared, and signatures that
    // verifySignature accepts would fail here. The padding and digest can be set only after the
    // init call.
    bool verified = EVP_PKEY_verify_init(context) == 1 && EVP_PKEY_CTX_set_rsa_padding(context, RSA_PKCS1_PADDING) == 1 &&
                    EVP_PKEY_CTX_set_signature_md(context, EVP_sha256()) == 1 &&
                    EVP_PKEY_verify(context, signature.data(), signature.size(), sha256Digest.data(),
                                    sha256Digest.size()) == 1;
    EVP_PKEY_CTX_free(context);
    return verified;
}

// The length of the modulus, so 2048 for a key whose signatures take 256 bytes.
std::size_t NQRSAPublicKey::keySizeInBits() const { return static_cast<std::size_t>(EVP_PKEY_get_bits(_key->key)); }
