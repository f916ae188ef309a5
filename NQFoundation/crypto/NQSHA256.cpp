#include "NQFoundation/crypto/NQSHA256.h"

#include <openssl/evp.h>

NQSHA256::Digest NQSHA256::digest(std::span<const uint8_t> bytes) {
    Digest digest{};
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr);
    return digest;
}

std::string NQSHA256::hexString(const Digest& digest) {
    static constexpr char hexDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(digest.size() * 2);
    for (auto byte : digest) {
        text += hexDigits[byte >> 4];
        text += hexDigits[byte & 0xF];
    }
    return text;
}
