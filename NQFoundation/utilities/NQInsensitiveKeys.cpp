#include "NQFoundation/utilities/NQInsensitiveKeys.h"

#include "NQFoundation/core/NQException.h"
#include "NQFoundation/text/NQString.h"

#include <algorithm>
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

// The `length` (1 to 8) bytes at `at` as a word padded with zeros, read as
// overlapping 4-byte words or single bytes rather than byte by byte.
uint64_t wordAt(const char* at, std::size_t length) {
    auto load = [&](std::size_t offset, auto type) {
        std::memcpy(&type, at + offset, sizeof type);
        return static_cast<uint64_t>(type);
    };
    if (length == 8) {
        return load(0, uint64_t());
    }
    if (length >= 4) {
        return load(0, uint32_t()) | (load(length - 4, uint32_t()) << (8 * (length - 4)));
    }
    return load(0, uint8_t()) | (load(length / 2, uint8_t()) << (8 * (length / 2))) |
           (load(length - 1, uint8_t()) << (8 * (length - 1)));
}

bool sameWords(const uint64_t* a, const uint64_t* b, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

std::size_t NQInsensitiveKeys::words(std::string_view text, Words& written, Words& lowercased) {
    const std::size_t count = (text.size() + 7) / 8;
    for (std::size_t i = 0; i < count; ++i) {
        written[i] = wordAt(text.data() + i * 8, std::min<std::size_t>(8, text.size() - i * 8));
        lowercased[i] = lowercasedWord(written[i]);
    }
    return count;
}

NQInsensitiveKeys::NQInsensitiveKeys(std::span<const std::string_view> keys) {
    if (keys.size() > capacity) {
        throw NQException::invalidArgument("An insensitive key set holds at most " +
                                           std::to_string(capacity) + " keys");
    }
    _firstOfLength.fill(none);
    _keys.reserve(keys.size());
    for (std::string_view key : keys) {
        if (!NQString::isASCII(key) || key.size() > longestKey) {
            throw NQException::invalidArgument("An insensitive key set holds ASCII keys of at most " +
                                               std::to_string(longestKey) + " bytes only");
        }
        Key entry{key, {}, {}, _firstOfLength[key.size()]};
        const std::size_t count = words(key, entry.written, entry.lowercased);
        const bool repeated = std::ranges::any_of(_keys, [&](const Key& other) {
            return other.text.size() == key.size() &&
                   sameWords(other.lowercased.data(), entry.lowercased.data(), count);
        });
        if (repeated) {
            throw NQException::invalidArgument("An insensitive key set holds each key once, in any case");
        }
        _keys.push_back(entry);
        _firstOfLength[key.size()] = static_cast<uint8_t>(_keys.size() - 1);
    }
}

NQInsensitiveKeys::Found NQInsensitiveKeys::find(const NQValue& metadata) const {
    // A key's value is its exact member, else the first member equal to it
    // ignoring case. An ASCII member equals an ASCII key ignoring case only
    // when both lower-case alike, so it is lower-cased once and compared with
    // the keys of its length; a member of other letters may fold to a key of
    // another length, and is compared with each key the Unicode way.
    Found found;
    std::array<bool, capacity> exact{};
    Words written;
    Words lowercased;
    for (const NQValueMember& member : metadata.members()) {
        const std::string_view key = member.key;
        if (!NQString::isASCII(key)) {
            for (std::size_t i = 0; i < _keys.size(); ++i) {
                if (!found._values[i] && NQString::equalsIgnoringCase(key, _keys[i].text)) {
                    found._values[i] = &member.value;
                }
            }
            continue;
        }
        if (key.size() > longestKey || _firstOfLength[key.size()] == none) {
            continue;
        }
        const std::size_t count = words(key, written, lowercased);
        for (uint8_t i = _firstOfLength[key.size()]; i != none; i = _keys[i].nextOfLength) {
            const Key& candidate = _keys[i];
            if (!sameWords(lowercased.data(), candidate.lowercased.data(), count)) {
                continue;
            }
            if (exact[i]) {
                break;
            }
            if (sameWords(written.data(), candidate.written.data(), count)) {
                found._values[i] = &member.value;
                exact[i] = true;
            } else if (!found._values[i]) {
                found._values[i] = &member.value;
            }
            break;
        }
    }
    return found;
}
