#include "NQFoundation/utilities/NQInsensitiveMetadata.h"

#include "NQFoundation/text/NQString.h"

NQValue NQInsensitiveMetadata::metadataObject(std::string_view key, const NQValue& metadata) {
    // Most lookups are of keys the metadata does not have at all, which its
    // key filter answers without reading a member. A large dictionary finds
    // the exact key through its index; a small one is read once, for the
    // exact key and the first one equal to it ignoring case, where an ASCII
    // key is compared only with keys of its length or of other letters.
    if (!metadata.mayHaveKeyIgnoringCase(key)) {
        return NQValue();
    }
    constexpr std::size_t smallDictionary = 8;
    if (metadata.size() > smallDictionary) {
        if (const NQValue& exact = metadata[key]; !exact.isAbsent()) {
            return exact;
        }
    }
    const bool asciiKey = NQString::isASCII(key);
    const NQValue* folded = nullptr;
    for (const NQValueMember& member : metadata.members()) {
        if (member.key.size() == key.size() && member.key == key) {
            return member.value;
        }
        if (folded || (asciiKey && member.key.size() != key.size() && NQString::isASCII(member.key))) {
            continue;
        }
        if (NQString::equalsIgnoringCase(member.key, key)) {
            folded = &member.value;
        }
    }
    return folded ? *folded : NQValue();
}
