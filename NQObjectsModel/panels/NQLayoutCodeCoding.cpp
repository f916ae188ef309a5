/*
 * Reads a layout code from an archive into one byte, keeping the caller's value when none is
 * decoded.
 */
#include "NQObjectsModel/panels/NQLayoutCodeCoding.h"

#include "NQFoundation/archiving/NQKeyedUnarchiver.h"

#include <limits>

bool NQDecodeLayoutCode(NQKeyedUnarchiver& coder, std::string_view key, uint8_t& code) {
    const auto value = coder.decodeInt64(key);
    if (!value) {
        return true;
    }
    // Checked before the cast, which would turn 256 into 0.
    if (*value < 0 || *value > std::numeric_limits<uint8_t>::max()) {
        return false;
    }
    code = static_cast<uint8_t>(*value);
    return true;
}
