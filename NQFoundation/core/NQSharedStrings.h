#pragma once

#include "NQFoundation/core/NQValue.h"

#include <cstddef>
#include <string_view>

// One string value per distinct text, for texts that a model holds many
// copies of with few distinct values (the control names, style classes and
// captions of layout elements): every caller that asks for an equal text gets
// a copy of the same value, so the model keeps one allocation of each. Safe
// from any thread: the table is split in parts by the text's hash, each behind
// its own lock.
//
// A text stays in the table while some value other than the table's copy
// holds it; texts only the table still holds are dropped each time a part
// has doubled, so it stays within about twice the texts alive.
class NQSharedStrings {
public:
    static NQValue string(std::string_view text);

    // Texts kept, alive or not yet dropped (for tests).
    static std::size_t size();
};
