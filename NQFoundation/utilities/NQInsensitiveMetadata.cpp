#include "NQFoundation/utilities/NQInsensitiveMetadata.h"

#include "NQFoundation/text/NQString.h"

#include <optional>

NQValue NQInsensitiveMetadata::metadataObject(std::string_view key, const NQValue& metadata) {
    return metadataObjects(std::array{key}, metadata)[0];
}

void NQInsensitiveMetadata::findMembers(std::span<const std::string_view> keys, const NQValue& metadata,
                                        std::span<Search> searches) {
    // A large dictionary finds the exact keys through its index; a small one
    // is read once, for each key's exact member and the first one equal to it
    // ignoring case. Most lookups are of keys the metadata does not have at
    // all, so a member is compared only with keys it could equal: folding
    // never makes ASCII text of fewer bytes than the text folded, so an ASCII
    // key equals no shorter member, and among the longer ones only members of
    // other letters.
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
        search.asciiKey = NQString::isASCII(keys[i]);
        ++unresolved;
    }
    for (const NQValueMember& member : metadata.members()) {
        if (unresolved == 0) {
            return;
        }
        std::optional<bool> asciiMember;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            Search& search = searches[i];
            const std::string_view key = keys[i];
            if (search.exact) {
                continue;
            }
            if (member.key.size() == key.size() && member.key == key) {
                search.found = &member.value;
                search.exact = true;
                --unresolved;
                continue;
            }
            if (search.found) {
                continue;
            }
            if (search.asciiKey && member.key.size() != key.size()) {
                if (member.key.size() < key.size()) {
                    continue;
                }
                if (!asciiMember) {
                    asciiMember = NQString::isASCII(member.key);
                }
                if (*asciiMember) {
                    continue;
                }
            }
            if (NQString::equalsIgnoringCase(member.key, key)) {
                search.found = &member.value;
            }
        }
    }
}
