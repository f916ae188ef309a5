/*
 * Makes RSA keys and certificates with OpenSSL, then checks that the key class reads them in
 * several encodings and accepts only genuine signatures. Two key pairs are generated once for the
 * suite: one signs the package bytes, the other supplies signatures and a key that must not match.
 * Since the tests share these pairs, they work on copies when they alter a certificate, signature
 * or package.
 */
#include "NQFoundation/crypto/NQBase64.h"
#include "NQFoundation/crypto/NQRSAPublicKey.h"
#include "NQFoundation/crypto/NQSHA256.h"

#include <gtest/gtest.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <memory>

namespace {

using Bytes = std::vector<uint8_t>;

// Lets the unique_ptr release the key through OpenSSL, which counts references; a certificate
// holding the same key keeps its own reference.
struct KeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
using KeyPointer = std::unique_ptr<EVP_PKEY, KeyDeleter>;

Bytes bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

// Runs the given writer against a memory BIO and returns what it wrote, so the same code serves
// certificates and public keys.
template <typename Writer> Bytes pem(Writer write) {
    BIO* output = BIO_new(BIO_s_mem());
    write(output);
    char* data = nullptr;
    long length = BIO_get_mem_data(output, &data);
    // The data pointer leads into the BIO's own buffer, so the bytes must be copied before the BIO
    // is freed.
    Bytes bytes(data, data + length);
    BIO_free(output);
    return bytes;
}

// A key pair, a self-signed certificate for it, and signatures made with it.
struct SigningKey {
    KeyPointer key;
    Bytes certificateDER;
    Bytes certificatePEM;
    Bytes subjectPublicKeyInfoPEM;
    Bytes pkcs1DER;

    // Builds the certificate from the new key, then stores every encoding the tests need, so the
    // X509 object can be freed at the end.
    explicit SigningKey(unsigned bits) : key(EVP_RSA_gen(bits)) {
        X509* certificate = X509_new();
        // X.509 versions count from zero, so 2 means version 3.
        X509_set_version(certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
        X509_set_pubkey(certificate, key.get());
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("superapp"), -1,
                                   -1, 0);
        // Issuer equal to subject, together with signing by the certificate's own key, makes it
        // self-signed.
        X509_set_issuer_name(certificate, name);
        // Signing comes after the fields are set because the signature covers them; a later change
        // would invalidate it.
        X509_sign(certificate, key.get(), EVP_sha256());

        // A null pointer makes OpenSSL allocate the output buffer, which must then go back through
        // OPENSSL_free.
        unsigned char* der = nullptr;
        int length = i2d_X509(certificate, &der);
        certificateDER.assign(der, der + length);
        OPENSSL_free(der);
        certificatePEM = pem([&](BIO* output) { PEM_write_bio_X509(output, certificate); });
        subjectPublicKeyInfoPEM = pem([&](BIO* output) { PEM_write_bio_PUBKEY(output, key.get()); });
        // Must be null again: otherwise the next call would write through the pointer just freed.
        der = nullptr;
        // For an RSA key this writes the bare PKCS#1 structure, without the algorithm identifier
        // that the PEM public key carries.
        length = i2d_PublicKey(key.get(), &der);
        pkcs1DER.assign(der, der + length);
        OPENSSL_free(der);
        X509_free(certificate);
    }

    Bytes sign(const Bytes& message) const {
        EVP_MD_CTX* context = EVP_MD_CTX_new();
        size_t length = 0;
        EVP_DigestSignInit(context, nullptr, EVP_sha256(), nullptr, key.get());
        // The first call has no buffer and yields only the maximum length; the second signs and
        // sets the actual length, to which the vector is then cut.
        EVP_DigestSign(context, nullptr, &length, message.data(), message.size());
        Bytes signature(length);
        EVP_DigestSign(context, signature.data(), &length, message.data(), message.size());
        EVP_MD_CTX_free(context);
        signature.resize(length);
        return signature;
    }
};

// The bundle's ".crt" text read the way the package check reads it: marker
// lines removed, the rest decoded as Base64 ignoring everything else.
Bytes pemBody(const Bytes& pemText) {
    std::string text(pemText.begin(), pemText.end());
    std::string body;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        auto line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.starts_with("-----")) {
            body += line;
        }
        // A last line without a newline moves start to the end of the text, which ends the loop.
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return NQBase64::decode(body, true).value();
}

class NQRSAPublicKeyTests : public testing::Test {
protected:
    // RSA key generation is slow, so it runs once per suite and not before each test.
    static void SetUpTestSuite() {
        signer = new SigningKey(2048);
        // The smaller size also gives signatures of another length: 128 bytes against the signer's
        // 256.
        other = new SigningKey(1024);
    }
    static void TearDownTestSuite() {
        delete signer;
        delete other;
    }
    static inline SigningKey* signer = nullptr;
    static inline SigningKey* other = nullptr;
    const Bytes package = bytesOf("PK\x03\x04 pretend this is the whole package file");
};

TEST_F(NQRSAPublicKeyTests, keyIsReadFromEveryFormTheBundleMayHold) {
    const std::pair<const char*, Bytes> forms[] = {
        {"certificate DER", signer->certificateDER},
        {"certificate PEM", signer->certificatePEM},
        {"public key PEM", signer->subjectPublicKeyInfoPEM},
        {"PKCS#1 DER", signer->pkcs1DER},
        {"certificate PEM body", pemBody(signer->certificatePEM)},
        {"public key PEM body", pemBody(signer->subjectPublicKeyInfoPEM)},
    };
    auto signature = signer->sign(package);
    for (const auto& [form, contents] : forms) {
        auto key = NQRSAPublicKey::keyWithContents(contents);
        // The error is read only when the assertion fails, that is, when there is no key.
        ASSERT_TRUE(key) << form << ": " << key.error().description();
        EXPECT_EQ((*key)->keySizeInBits(), 2048u);
        EXPECT_TRUE((*key)->verifySignature(package, signature)) << form;
    }
}

TEST_F(NQRSAPublicKeyTests, tamperedDataSignatureOrKeyIsRefused) {
    auto key = NQRSAPublicKey::keyWithDERData(signer->certificateDER).value();
    auto signature = signer->sign(package);
    auto digest = NQSHA256::digest(package);
    EXPECT_TRUE(key->verifySignature(package, signature));
    // The digest variant takes the 32-byte hash in place of the message, and one signature must
    // satisfy both.
    EXPECT_TRUE(key->verifyDigestSignature(digest, signature));

    auto alteredPackage = package;
    // Flips the lowest bit of the last byte, turning the final "e" into "d".
    alteredPackage.back() ^= 1;
    EXPECT_FALSE(key->verifySignature(alteredPackage, signature));

    auto alteredSignature = signature;
    // With a 256-byte signature this flips the top bit of byte 128 and keeps the length valid.
    alteredSignature[alteredSignature.size() / 2] ^= 0x80;
    EXPECT_FALSE(key->verifySignature(package, alteredSignature));
    EXPECT_FALSE(key->verifyDigestSignature(digest, alteredSignature));

    EXPECT_FALSE(key->verifySignature(package, other->sign(package)));
    auto otherKey = NQRSAPublicKey::keyWithDERData(other->certificateDER).value();
    EXPECT_FALSE(otherKey->verifySignature(package, signature));

    EXPECT_FALSE(key->verifySignature(package, {}));
    EXPECT_FALSE(key->verifySignature(package, Bytes(signature.begin(), signature.end() - 1)));
    // 31 bytes is one short of a SHA-256 digest.
    EXPECT_FALSE(key->verifyDigestSignature(Bytes(31, 0), signature));
}

TEST_F(NQRSAPublicKeyTests, whatIsNoRSAPublicKeyIsRefused) {
    KeyPointer ellipticKey(EVP_EC_gen("P-256"));
    auto ellipticPEM = pem([&](BIO* output) { PEM_write_bio_PUBKEY(output, ellipticKey.get()); });
    auto truncated = signer->certificateDER;
    truncated.resize(truncated.size() / 2);
    auto trailing = signer->certificateDER;
    // The certificate itself stays intact here; one extra byte after it is enough for refusal, so
    // the encoding must fill the whole input.
    trailing.push_back(0);

    // The broken PEM has proper markers, but "AAAA" decodes to three zero bytes, which are no
    // certificate. The elliptic-curve entries are well-formed keys of the wrong algorithm.
    const std::pair<const char*, Bytes> refused[] = {
        {"empty", {}},
        {"text", bytesOf("not a key at all")},
        {"truncated certificate", truncated},
        {"certificate with trailing bytes", trailing},
        {"elliptic-curve key", ellipticPEM},
        {"elliptic-curve key body", pemBody(ellipticPEM)},
        {"broken PEM", bytesOf("-----BEGIN CERTIFICATE-----\nAAAA\n-----END CERTIFICATE-----\n")},
    };
    for (const auto& [form, contents] : refused) {
        auto key = NQRSAPublicKey::keyWithContents(contents);
        ASSERT_FALSE(key) << form;
        EXPECT_TRUE(key.error().isModelError()) << form;
    }
}

} // namespace
