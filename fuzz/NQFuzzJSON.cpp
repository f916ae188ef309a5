// The JSON parser: any bytes give a value or an error naming the document,
// and what the writer makes of a parsed value is JSON the parser reads.

#include "NQFoundation/json/NQJSON.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    NQResult<NQValue> parsed = NQJSON::parse(text, "fuzz.json");
    if (!parsed) {
        if (parsed.error().localizedDescription().find("fuzz.json") == std::string::npos) {
            std::abort();
        }
        return 0;
    }
    NQResult<std::string> written = NQJSON::stringify(*parsed);
    if (written) {
        if (!NQJSON::parse(*written, "again.json")) {
            std::abort();
        }
    }
    return 0;
}
