/*
 * Computes SHA-256 digests through OpenSSL's EVP interface, in one call for contiguous bytes or
 * step by step through a hasher that owns an EVP context. The digest of several pieces runs
 * through the hasher, so it covers their concatenation without joining them in memory.
 */
#include "NQFoundation/crypto/NQSHA256.h"

#include <openssl/evp.h>

#include <memory>

NQSHA256::Digest NQSHA256::digest(std::span<const uint8_t> bytes) {
    Digest digest{};
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr);
    return digest;
}

NQSHA256::Digest NQSHA256::digest(std::span<const std::span<const uint8_t>> pieces) {
    Hasher hasher;
    for (std::span<const uint8_t> piece : pieces) {
        hasher.update(piece);
    }
    return hasher.finish();
}

// The context, and whether every step on it worked so far.
struct NQSHA256::Hasher::Context {
    // Must stay declared before `working`, whose initializer uses it: members are initialized in
    // declaration order.
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context{EVP_MD_CTX_new(), &EVP_MD_CTX_free};
    bool working = context && EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) == 1;
};

NQSHA256::Hasher::Hasher() : _context(std::make_unique<Context>()) {}

// Defined here because destroying the unique_ptr needs the complete Context type, which the header
// only declares.
NQSHA256::Hasher::~Hasher() = default;

void NQSHA256::Hasher::update(std::span<const uint8_t> bytes) {
    // After a failed step the short circuit skips later updates.
    _context->working =
        _context->working && EVP_DigestUpdate(_context->context.get(), bytes.data(), bytes.size()) == 1;
}

NQSHA256::Digest NQSHA256::Hasher::finish() {
    Digest digest{};
    unsigned int length = 0;
    if (_context->working) {
        EVP_DigestFinal_ex(_context->context.get(), digest.data(), &length);
    }
    // Starting the context again lets the same hasher take another message, also after a failed
    // step.
    _context->working =
        _context->context && EVP_DigestInit_ex(_context->context.get(), EVP_sha256(), nullptr) == 1;
    return digest;
}

std::string NQSHA256::hexString(const Digest& digest) {
    static constexpr char hexDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(digest.size() * 2);
    for (auto byte : digest) {
        // High half first: 0x3A gives "3a".
        text += hexDigits[byte >> 4];
        text += hexDigits[byte & 0xF];
    }
    return text;
}
