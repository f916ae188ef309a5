#include "NQFoundation/utilities/NQInsensitiveMetadata.h"

#include "NQFoundation/text/NQString.h"

NQValue NQInsensitiveMetadata::metadataObject(std::string_view key, const NQValue& metadata) {
    if (const NQValue& exact = metadata[key]; !exact.isAbsent()) {
        return exact;
    }
    for (const NQValueMember& member : metadata.members()) {
        if (NQString::equalsIgnoringCase(member.key, key)) {
            return member.value;
        }
    }
    return NQValue();
}
