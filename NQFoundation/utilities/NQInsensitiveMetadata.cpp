#include "NQFoundation/utilities/NQInsensitiveMetadata.h"

#include "NQFoundation/text/NQString.h"

NQValue NQInsensitiveMetadata::metadataObject(std::string_view key, const NQValue& metadata) {
    if (const NQValue& exact = metadata[key]; !exact.isAbsent()) {
        return exact;
    }
    // Most lookups are of keys the metadata does not have at all: an ASCII
    // key is compared only with keys of its length or of other letters.
    const bool asciiKey = NQString::isASCII(key);
    for (const NQValueMember& member : metadata.members()) {
        if (asciiKey && member.key.size() != key.size() && NQString::isASCII(member.key)) {
            continue;
        }
        if (NQString::equalsIgnoringCase(member.key, key)) {
            return member.value;
        }
    }
    return NQValue();
}
