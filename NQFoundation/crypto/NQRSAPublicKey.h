#pragma once

#include "NQFoundation/core/NQResult.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

// An RSA public key (OpenSSL 3) that verifies PKCS#1 v1.5 signatures with SHA-256.
class NQRSAPublicKey {
public:
    // From DER bytes: an X.509 certificate, a SubjectPublicKeyInfo, or a
    // PKCS#1 RSAPublicKey. A model error when none of them, or not RSA.
    static NQResult<std::shared_ptr<NQRSAPublicKey>> keyWithDERData(std::span<const uint8_t> der);
    // From PEM text ("CERTIFICATE", "PUBLIC KEY" or "RSA PUBLIC KEY"), else
    // from the bytes as DER: what a ".crt" resource may hold.
    static NQResult<std::shared_ptr<NQRSAPublicKey>> keyWithContents(std::span<const uint8_t> contents);

    NQRSAPublicKey(const NQRSAPublicKey&) = delete;
    NQRSAPublicKey& operator=(const NQRSAPublicKey&) = delete;
    ~NQRSAPublicKey();

    // True only when `signature` is this key's RSASSA-PKCS1-v1_5 SHA-256
    // signature of `message`.
    bool verifySignature(std::span<const uint8_t> message, std::span<const uint8_t> signature) const;
    // The same for a precomputed SHA-256 digest (32 bytes) of the message.
    bool verifyDigestSignature(std::span<const uint8_t> sha256Digest, std::span<const uint8_t> signature) const;
    // Modulus size in bits.
    std::size_t keySizeInBits() const;

private:
    struct Key;
    explicit NQRSAPublicKey(std::unique_ptr<Key> key);
    static NQResult<std::shared_ptr<NQRSAPublicKey>> finishKey(std::unique_ptr<Key> key, std::string_view reasonWhenNone);
    std::unique_ptr<Key> _key;
};
