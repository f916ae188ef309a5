#pragma once

#include "NQObjectsModel/datatypes/NQDomainEnumValues.h"

#include <cstddef>
#include <string>

// An editable copy of a domain's values, which reports what each change did.
// Editing from more than one thread at a time is not supported.
class NQMutableDomainEnumValues : public NQDomainEnumValues {
public:
    NQ_OBJECT_CLASS(NQMutableDomainEnumValues)

    enum class ModificationType : uint8_t {
        None = 0,
        Added = 1,
        Replaced = 2,
        Removed = 3,
    };

    // What a change did: its kind, the 0-based position it touched, and the
    // description given (added or replaced), the removed element's
    // description text (removed) or the empty text (nothing changed).
    struct Modification {
        ModificationType type = ModificationType::None;
        std::size_t index = 0;
        std::string desc;
    };

    using NQDomainEnumValues::NQDomainEnumValues;

    // Replaces the first element holding the value; else inserts at the
    // 1-based position when there is one within count(); else appends.
    Modification addValue(const NQValue& value, const std::string& description, const NQValue& nqIndex);
    // Removes the element at the 1-based position; nothing when there is none.
    Modification removeValueAtNQIndex(const NQValue& nqIndex);
    void removeAllValues();
};
