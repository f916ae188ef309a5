// The HTML reader: any bytes give an attributed string or an error, never a
// crash; the runs of a string cover its text without gaps, and it measures.

#include "NQFoundation/text/NQAttributedString.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view html(reinterpret_cast<const char*>(data), size);
    NQResult<NQAttributedString> read = NQAttributedString::attributedStringWithHTMLData(html);
    if (!read) {
        return 0;
    }
    std::size_t covered = 0;
    for (const NQAttributedString::Run& run : read->runs()) {
        if (run.location != covered || run.length == 0) {
            std::abort();
        }
        covered += run.length;
    }
    if (covered != read->string().size()) {
        std::abort();
    }
    read->nqMultilineSizeForWidth(100);
    return 0;
}
