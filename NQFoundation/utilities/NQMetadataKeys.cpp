#include "NQFoundation/utilities/NQMetadataKeys.h"

#include "NQFoundation/core/NQException.h"
#include "NQFoundation/text/NQString.h"

#include <algorithm>
#include <bitset>
#include <cstring>
#include <string>

namespace {

constexpr uint64_t bytesOf(uint8_t byte) {
    return 0x0101010101010101ull * byte;
}

// Eight ASCII bytes lower-cased at once: a byte from 'A' to 'Z' gains 0x20.
// No byte carries into the next, as none has its high bit set.
uint64_t lowercasedWord(uint64_t word) {
    const uint64_t fromA = word + bytesOf(0x80 - 'A');
    const uint64_t pastZ = word + bytesOf(0x80 - 'Z' - 1);
    return word | (((fromA & ~pastZ) & bytesOf(0x80)) >> 2);
}

// The `length` (0 to 8) bytes at `at` as a word padded with zeros, read as
// overlapping 4-byte words or single bytes rather than byte by byte.
uint64_t wordAt(const char* at, std::size_t length) {
    auto load = [&](std::size_t offset, auto type) {
        std::memcpy(&type, at + offset, sizeof type);
        return static_cast<uint64_t>(type);
    };
    if (length >= 8) {
        return load(0, uint64_t());
    }
    if (length >= 4) {
        return load(0, uint32_t()) | (load(length - 4, uint32_t()) << (8 * (length - 4)));
    }
    if (length == 0) {
        return 0;
    }
    return load(0, uint8_t()) | (load(length / 2, uint8_t()) << (8 * (length / 2))) |
           (load(length - 1, uint8_t()) << (8 * (length - 1)));
}

// The text's word of eight bytes at `index`, padded with zeros.
uint64_t wordOf(std::string_view text, std::size_t index) {
    const std::size_t offset = index * 8;
    return wordAt(text.data() + offset, std::min<std::size_t>(8, text.size() - offset));
}

std::size_t wordCount(std::string_view text) {
    return (text.size() + 7) / 8;
}

} // namespace

NQMetadataKeys::NQMetadataKeys(std::span<const std::string_view> keys) {
    if (keys.size() > capacity) {
        throw NQException::invalidArgument("A metadata key set holds at most " + std::to_string(capacity) +
                                           " keys");
    }
    _firstOfLength.fill(none);
    _keys.reserve(keys.size());
    for (std::string_view key : keys) {
        if (!NQString::isASCII(key) || key.size() > longestKey) {
            throw NQException::invalidArgument("A metadata key set holds ASCII keys of at most " +
                                               std::to_string(longestKey) + " bytes only");
        }
        if (std::ranges::any_of(_keys, [&](const Key& other) { return other.text == key; })) {
            throw NQException::invalidArgument("A metadata key set holds each key once");
        }
        Key entry{key, wordOf(key, 0), {}, _firstOfLength[key.size()]};
        for (std::size_t word = 0; word < wordCount(key); ++word) {
            entry.lowercased[word] = lowercasedWord(wordOf(key, word));
        }
        _keys.push_back(entry);
        _firstOfLength[key.size()] = static_cast<uint8_t>(_keys.size() - 1);
    }
}

// A member is compared with the keys of its length by its first eight
// bytes, and the rest only when they agree.
void NQMetadataKeys::findExactly(const NQValue& metadata, std::span<const NQValue*> values) const {
    std::ranges::fill(values, nullptr);
    for (const NQValueMember& member : metadata.members()) {
        const std::string_view key = member.key;
        uint8_t i = firstCandidate(key);
        if (i == none) {
            continue;
        }
        const uint64_t first = wordOf(key, 0);
        auto sameRest = [&](const Key& candidate) {
            for (std::size_t word = 1; word < wordCount(key); ++word) {
                if (wordOf(key, word) != wordOf(candidate.text, word)) {
                    return false;
                }
            }
            return true;
        };
        for (; i != none; i = _keys[i].nextOfLength) {
            const Key& candidate = _keys[i];
            if (candidate.first == first && sameRest(candidate)) {
                if (!values[i]) {
                    values[i] = &member.value;
                }
                break;
            }
        }
    }
}

void NQMetadataKeys::findIgnoringCase(const NQValue& metadata, std::span<const NQValue*> values) const {
    // An ASCII member equals an ASCII key ignoring case only when both
    // lower-case alike, so it is lower-cased and compared with the keys of
    // its length; a member of other letters may fold to a key of another
    // length, and is compared with each key the Unicode way.
    std::ranges::fill(values, nullptr);
    std::bitset<capacity> exact;
    for (const NQValueMember& member : metadata.members()) {
        const std::string_view key = member.key;
        if (!NQString::isASCII(key)) {
            for (std::size_t i = 0; i < _keys.size(); ++i) {
                if (!values[i] && NQString::equalsIgnoringCase(key, _keys[i].text)) {
                    values[i] = &member.value;
                }
            }
            continue;
        }
        uint8_t i = firstCandidate(key);
        if (i == none) {
            continue;
        }
        const uint64_t first = lowercasedWord(wordOf(key, 0));
        auto sameIgnoringCase = [&](const Key& candidate) {
            if (candidate.lowercased[0] != first) {
                return false;
            }
            for (std::size_t word = 1; word < wordCount(key); ++word) {
                if (candidate.lowercased[word] != lowercasedWord(wordOf(key, word))) {
                    return false;
                }
            }
            return true;
        };
        // Keys that differ only in case all take the member.
        for (; i != none; i = _keys[i].nextOfLength) {
            const Key& candidate = _keys[i];
            if (exact[i] || !sameIgnoringCase(candidate)) {
                continue;
            }
            if (key == candidate.text) {
                values[i] = &member.value;
                exact[i] = true;
            } else if (!values[i]) {
                values[i] = &member.value;
            }
        }
    }
}
