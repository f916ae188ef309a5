#pragma once

#include "NQFoundation/archiving/NQBinaryPlistReader.h"
#include "NQFoundation/archiving/NQKeyedArchiveFormat.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

// The entries of an archive's key texts that a decoder is asked for. Callers
// ask for the same few key texts again and again: each is looked up among the
// archive's keys once and kept here, by a hash of its text.
class NQArchiveKeyEntries {
public:
    using Ref = NQBinaryPlistReader::Ref;

    explicit NQArchiveKeyEntries(const NQBinaryPlistReader& reader) : _reader(&reader) {}

    // The archive's entry for a key text, none when no dictionary has that key.
    const std::optional<Ref>& entry(std::string_view key) {
        constexpr std::size_t probes = 8;
        const std::size_t mask = _known.size() - 1;
        const KeyWords words = keyWords(key);
        const std::size_t first = quickHash(words) & mask;
        for (std::size_t at = first, probe = 0; probe < probes; at = (at + 1) & mask, ++probe) {
            KnownKey& known = _known[at];
            if (!known.known) {
                return remember(known, key);
            }
            if (known.words == words && (words.holdWholeText() || known.text == key)) {
                return known.ref;
            }
        }
        // A table this crowded takes keys that callers make up: they take each other's place.
        return remember(_known[first], key);
    }

    // The entry of one of the format's member keys: the very constant (no
    // other text has its address) is found without hashing its text.
    const std::optional<Ref>& memberEntry(std::string_view key) {
        for (std::size_t i = 0; i < std::size(memberKeys); ++i) {
            if (memberKeys[i].data() == key.data() && memberKeys[i].size() == key.size()) {
                if (!_members[i].known) {
                    remember(_members[i], key);
                }
                return _members[i].ref;
            }
        }
        return entry(key);
    }

private:
    // A key text's length and its first and last bytes, read as words: for
    // texts of up to two words they are the whole text.
    struct KeyWords {
        uint64_t head = 0;
        uint64_t tail = 0;
        std::size_t size = 0;
        bool operator==(const KeyWords&) const = default;
        bool holdWholeText() const { return size <= 2 * sizeof(uint64_t); }
    };
    // A key text callers asked for and the archive's entry of that text, if any.
    struct KnownKey {
        bool known = false;
        KeyWords words;
        std::string text;
        std::optional<Ref> ref;
    };

    // The keys of the archive's own records.
    static constexpr std::string_view memberKeys[] = {
        NQKeyedArchiveFormat::classKey,         NQKeyedArchiveFormat::classNameKey,
        NQKeyedArchiveFormat::objectsMemberKey, NQKeyedArchiveFormat::keysMemberKey,
        NQKeyedArchiveFormat::stringMemberKey,  NQKeyedArchiveFormat::dataMemberKey,
        NQKeyedArchiveFormat::timeMemberKey};

    const std::optional<Ref>& remember(KnownKey& known, std::string_view key) {
        known.known = true;
        known.words = keyWords(key);
        known.text.assign(key);
        known.ref = _reader->keyString(key);
        return known.ref;
    }

    static KeyWords keyWords(std::string_view text) {
        constexpr std::size_t word = sizeof(uint64_t);
        constexpr std::size_t half = sizeof(uint32_t);
        KeyWords words{0, 0, text.size()};
        if (text.size() >= word) {
            std::memcpy(&words.head, text.data(), word);
            std::memcpy(&words.tail, text.data() + text.size() - word, word);
        } else if (text.size() >= half) {
            uint32_t first = 0;
            uint32_t last = 0;
            std::memcpy(&first, text.data(), half);
            std::memcpy(&last, text.data() + text.size() - half, half);
            words.head = (uint64_t(first) << 32) | last;
        } else {
            for (char c : text) {
                words.head = (words.head << 8) | static_cast<uint8_t>(c);
            }
        }
        return words;
    }

    // Key texts differ in their length, their start or their end.
    static std::size_t quickHash(const KeyWords& words) {
        return static_cast<std::size_t>(
            ((words.head * 0x9E3779B97F4A7C15u) ^ (words.tail * 0xC2B2AE3D27D4EB4Fu) ^ words.size) >> 40);
    }

    const NQBinaryPlistReader* _reader;
    std::array<KnownKey, 1024> _known;
    std::array<KnownKey, std::size(memberKeys)> _members;
};
