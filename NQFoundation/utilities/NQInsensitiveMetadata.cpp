#include "NQFoundation/utilities/NQInsensitiveMetadata.h"

#include "NQFoundation/text/NQString.h"

NQValue NQInsensitiveMetadata::metadataObject(std::string_view key, const NQValue& metadata) {
    return metadataObjects(std::array{key}, metadata)[0];
}

namespace {

// Whether the text is ASCII, and then the hash of its lower-cased letters:
// ASCII texts equal ignoring case only when their hashes are equal.
struct FoldedText {
    bool ascii = true;
    uint32_t hash = 2166136261u;
};

FoldedText foldedText(std::string_view text) {
    FoldedText folded;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            return FoldedText{false, 0};
        }
        folded.hash = (folded.hash ^ (byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte)) * 16777619u;
    }
    return folded;
}

} // namespace

void NQInsensitiveMetadata::findMembers(std::span<const std::string_view> keys, const NQValue& metadata,
                                        std::span<Search> searches) {
    // A large dictionary finds the exact keys through its index; a small one
    // is read once, for each key's exact member and the first one equal to it
    // ignoring case. Most lookups are of keys the metadata does not have at
    // all, so a member is compared only with keys it could equal: between
    // ASCII texts, those of the same folded hash; else, as folding never
    // makes ASCII text of fewer bytes than the text folded, an ASCII key with
    // no shorter member.
    constexpr std::size_t smallDictionary = 8;
    const bool indexed = metadata.size() > smallDictionary;
    std::size_t unresolved = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        Search& search = searches[i];
        if (indexed) {
            if (const NQValue& value = metadata[keys[i]]; !value.isAbsent()) {
                search.found = &value;
                search.exact = true;
                continue;
            }
        }
        const FoldedText folded = foldedText(keys[i]);
        search.asciiKey = folded.ascii;
        search.foldedHash = folded.hash;
        ++unresolved;
    }
    for (const NQValueMember& member : metadata.members()) {
        if (unresolved == 0) {
            return;
        }
        const FoldedText folded = foldedText(member.key);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            Search& search = searches[i];
            const std::string_view key = keys[i];
            if (search.exact) {
                continue;
            }
            if (search.asciiKey) {
                if (folded.ascii ? folded.hash != search.foldedHash : member.key.size() < key.size()) {
                    continue;
                }
            }
            if (member.key == key) {
                search.found = &member.value;
                search.exact = true;
                --unresolved;
            } else if (!search.found && NQString::equalsIgnoringCase(member.key, key)) {
                search.found = &member.value;
            }
        }
    }
}
