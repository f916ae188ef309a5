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
    Digest digest{};
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    unsigned int length = 0;
    bool done = context && EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) == 1;
    for (std::size_t i = 0; done && i < pieces.size(); ++i) {
        done = EVP_DigestUpdate(context.get(), pieces[i].data(), pieces[i].size()) == 1;
    }
    if (done) {
        EVP_DigestFinal_ex(context.get(), digest.data(), &length);
    }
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
