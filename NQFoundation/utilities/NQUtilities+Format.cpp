/*
 * Builds a text from a format in one pass, replacing %1 to %9 with the values by position;
 * inserted text is not scanned again.
 */
#include "NQFoundation/utilities/NQUtilities.h"

std::string NQUtilities::stringWithNQFormat(std::string_view format, std::span<const NQValue> values) {
    std::string result;
    result.reserve(format.size());
    for (std::size_t index = 0; index < format.size(); ++index) {
        const char c = format[index];
        // One digit is read, so "%10" is the first value followed by "0"; a "%" at the end is
        // ordinary text.
        const bool placeholder = c == '%' && index + 1 < format.size() && format[index + 1] >= '1' &&
                                 format[index + 1] <= '9';
        if (!placeholder) {
            result += c;
            continue;
        }
        const auto position = static_cast<std::size_t>(format[index + 1] - '1');
        if (position < values.size()) {
            result += stringFromObject(values[position]).value_or("");
        } else {
            result.append(format.substr(index, 2));
        }
        ++index;
    }
    return result;
}
