#include "NQFoundation/json/NQJSON.h"

#include "NQFoundation/core/NQValueDocumentBuilder.h"

#include <yajl/yajl_parse.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <memory>

namespace {

// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF),
// with a fast path over runs of ASCII.
bool isValidUTF8(const unsigned char* text, std::size_t length) {
    std::size_t i = 0;
    while (i < length) {
        if (i + 8 <= length) {
            uint64_t word;
            std::memcpy(&word, text + i, 8);
            if ((word & 0x8080808080808080ull) == 0) {
                i += 8;
                continue;
            }
        }
        unsigned char lead = text[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t size = lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
        if (size == 0 || length - i < size) {
            return false;
        }
        for (std::size_t k = 1; k < size; ++k) {
            if ((text[i + k] & 0xC0) != 0x80) {
                return false;
            }
        }
        unsigned char second = text[i + 1];
        if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) || (lead == 0xF0 && second < 0x90) ||
            (lead == 0xF4 && second >= 0x90)) {
            return false;
        }
        i += size;
    }
    return true;
}

unsigned hexValue(const char* digits) {
    unsigned value = 0;
    for (int i = 0; i < 4; ++i) {
        char c = digits[i];
        value = value * 16 + (c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
    }
    return value;
}

// yajl turns a lone high surrogate escape into "?" and pairs a high one with
// whatever escape follows; such a string is refused instead. The raw text
// lies between quotes that yajl's lexer has already checked.
bool hasUnpairedSurrogateEscape(std::string_view raw) {
    for (std::size_t i = 0; i + 1 < raw.size(); ++i) {
        if (raw[i] != '\\') {
            continue;
        }
        if (raw[i + 1] != 'u') {
            ++i;
            continue;
        }
        unsigned unit = hexValue(raw.data() + i + 2);
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            return true;
        }
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (raw.size() < i + 12 || raw[i + 6] != '\\' || raw[i + 7] != 'u') {
                return true;
            }
            unsigned low = hexValue(raw.data() + i + 8);
            if (low < 0xDC00 || low > 0xDFFF) {
                return true;
            }
            i += 6;
        }
        i += 5;
    }
    return false;
}

struct ParseContext {
    NQValueDocumentBuilder builder;
    yajl_handle handle = nullptr;
    std::string_view input;
    const char* failure = nullptr; // why a callback stopped the parse
};

// A string reaches the callbacks as a view into the input unless it had
// escapes, which yajl decodes into a buffer of its own; then the raw text is
// found back from the parser's offset, just past the closing quote.
bool hasBadEscape(const ParseContext& context, const unsigned char* text) {
    const char* decoded = reinterpret_cast<const char*>(text);
    const char* begin = context.input.data();
    if (decoded >= begin && decoded <= begin + context.input.size()) {
        return false;
    }
    std::size_t close = yajl_get_bytes_consumed(context.handle) - 1;
    std::size_t open = close;
    while (open > 0) {
        --open;
        if (begin[open] != '"') {
            continue;
        }
        std::size_t backslashes = 0;
        while (open > backslashes && begin[open - 1 - backslashes] == '\\') {
            ++backslashes;
        }
        if (backslashes % 2 == 0) {
            break;
        }
    }
    return hasUnpairedSurrogateEscape(context.input.substr(open + 1, close - open - 1));
}

ParseContext& contextOf(void* context) {
    return *static_cast<ParseContext*>(context);
}

int stop(ParseContext& context, const char* reason) {
    context.failure = reason;
    return 0;
}

// Out-of-range reals: an underflow reads as zero, an overflow is refused.
// Rare, so the C-locale strtod that tells the two apart is good enough here.
int realOutOfRange(ParseContext& context, const char* text, std::size_t length) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    std::string copy(text, length);
    double value = strtod_l(copy.c_str(), nullptr, cLocale);
    if (std::isinf(value)) {
        return stop(context, "number out of range");
    }
    context.builder.real(value);
    return 1;
}

int onNumber(void* opaque, const char* text, std::size_t length) {
    ParseContext& context = contextOf(opaque);
    const char* end = text + length;
    bool integral = true;
    for (const char* c = text; c != end; ++c) {
        if (*c == '.' || *c == 'e' || *c == 'E') {
            integral = false;
            break;
        }
    }
    if (integral) {
        int64_t value;
        auto [next, error] = std::from_chars(text, end, value);
        if (error == std::errc() && next == end) {
            context.builder.integer(value);
            return 1;
        }
        if (text[0] != '-') {
            uint64_t big;
            auto [bigNext, bigError] = std::from_chars(text, end, big);
            if (bigError == std::errc() && bigNext == end) {
                context.builder.unsignedInteger(big);
                return 1;
            }
        }
    }
    double value;
    auto [next, error] = std::from_chars(text, end, value);
    if (error == std::errc::result_out_of_range) {
        return realOutOfRange(context, text, length);
    }
    if (error != std::errc() || next != end) {
        return stop(context, "invalid number");
    }
    context.builder.real(value);
    return 1;
}

int onNull(void* opaque) {
    contextOf(opaque).builder.null();
    return 1;
}

int onBoolean(void* opaque, int value) {
    contextOf(opaque).builder.boolean(value != 0);
    return 1;
}

int onString(void* opaque, const unsigned char* text, std::size_t length) {
    ParseContext& context = contextOf(opaque);
    if (!isValidUTF8(text, length)) {
        return stop(context, "invalid UTF-8 in a string");
    }
    if (hasBadEscape(context, text)) {
        return stop(context, "unpaired surrogate escape in a string");
    }
    context.builder.string({reinterpret_cast<const char*>(text), length});
    return 1;
}

int onKey(void* opaque, const unsigned char* text, std::size_t length) {
    ParseContext& context = contextOf(opaque);
    if (!isValidUTF8(text, length)) {
        return stop(context, "invalid UTF-8 in a key");
    }
    if (hasBadEscape(context, text)) {
        return stop(context, "unpaired surrogate escape in a key");
    }
    context.builder.key({reinterpret_cast<const char*>(text), length});
    return 1;
}

// The builder's stack is on the heap, so the limit is only there to refuse
// absurd documents before they cost memory.
int openContainer(void* opaque, bool dictionary) {
    ParseContext& context = contextOf(opaque);
    if (context.builder.depth() >= NQJSON::maximumDepth) {
        return stop(context, "nesting too deep");
    }
    dictionary ? context.builder.startDictionary() : context.builder.startArray();
    return 1;
}

int onStartMap(void* opaque) {
    return openContainer(opaque, true);
}

int onEndMap(void* opaque) {
    contextOf(opaque).builder.endDictionary();
    return 1;
}

int onStartArray(void* opaque) {
    return openContainer(opaque, false);
}

int onEndArray(void* opaque) {
    contextOf(opaque).builder.endArray();
    return 1;
}

const yajl_callbacks parseCallbacks = {
    onNull, onBoolean, nullptr, nullptr, onNumber, onString, onStartMap, onKey, onEndMap, onStartArray, onEndArray,
};

NQError parseError(std::string_view documentName, std::string_view reason, std::size_t offset) {
    std::string text = "The JSON document ";
    if (!documentName.empty()) {
        text += "\"" + std::string(documentName) + "\" ";
    }
    text += "could not be parsed: " + std::string(reason) + " at byte " + std::to_string(offset);
    return NQError::defaultNQErrorWithDeveloperDescription(text);
}

// yajl's own short message, without its "parse error: " prefix and line break.
std::string yajlReason(yajl_handle handle, const unsigned char* text, std::size_t length) {
    unsigned char* message = yajl_get_error(handle, 0, text, length);
    std::string reason = message ? reinterpret_cast<const char*>(message) : "unknown error";
    yajl_free_error(handle, message);
    constexpr std::string_view prefix = "parse error: ";
    if (reason.starts_with(prefix)) {
        reason.erase(0, prefix.size());
    }
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' ')) {
        reason.pop_back();
    }
    return reason;
}

} // namespace

NQResult<NQValue> NQJSON::parse(std::string_view bytes, std::string_view documentName) {
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    std::size_t skipped = bytes.starts_with(byteOrderMark) ? byteOrderMark.size() : 0;
    bytes.remove_prefix(skipped);
    if (bytes.empty()) {
        return NQFailure(parseError(documentName, "the document is empty", skipped));
    }
    // yajl takes form feed and vertical tab for white space; JSON has them nowhere outside escapes.
    for (char control : {'\f', '\v'}) {
        if (const void* found = std::memchr(bytes.data(), control, bytes.size())) {
            std::size_t offset = skipped + (static_cast<const char*>(found) - bytes.data());
            return NQFailure(parseError(documentName, "invalid control character", offset));
        }
    }
    ParseContext context;
    std::unique_ptr<yajl_handle_t, decltype(&yajl_free)> handle(yajl_alloc(&parseCallbacks, nullptr, &context),
                                                                 &yajl_free);
    if (!handle) {
        return NQFailure(parseError(documentName, "out of memory", 0));
    }
    // Strings are checked here, more strictly than yajl does.
    yajl_config(handle.get(), yajl_dont_validate_strings, 1);
    context.handle = handle.get();
    context.input = bytes;
    const auto* text = reinterpret_cast<const unsigned char*>(bytes.data());
    yajl_status status = yajl_parse(handle.get(), text, bytes.size());
    std::size_t offset = skipped + yajl_get_bytes_consumed(handle.get());
    if (status == yajl_status_ok) {
        status = yajl_complete_parse(handle.get());
        offset = skipped + bytes.size();
    }
    if (status == yajl_status_client_canceled) {
        return NQFailure(parseError(documentName, context.failure, offset));
    }
    if (status != yajl_status_ok) {
        return NQFailure(parseError(documentName, yajlReason(handle.get(), text, bytes.size()), offset));
    }
    return context.builder.finish();
}

namespace {

class Writer {
public:
    // False when the value has no JSON form; failure() then says what and where.
    bool write(const NQValue& value, std::size_t depth) {
        switch (value.type()) {
        case NQValueType::Null:
            _text += "null";
            return true;
        case NQValueType::Boolean:
            _text += *value.asBoolean() ? "true" : "false";
            return true;
        case NQValueType::Integer:
            _text += value.isUnsigned() ? std::to_string(*value.asUInt64()) : std::to_string(*value.asInt64());
            return true;
        case NQValueType::Real:
            return writeReal(*value.asDouble());
        case NQValueType::String:
            return writeString(value.stringView());
        case NQValueType::Array:
            return writeArray(value, depth);
        case NQValueType::Dictionary:
            return writeDictionary(value, depth);
        case NQValueType::Absent:
            return fail("an absent value");
        case NQValueType::Data:
            return fail("a data value");
        case NQValueType::Date:
            return fail("a date value");
        case NQValueType::Object:
            return fail("an object value");
        }
        return fail("an unknown value");
    }

    std::string& text() { return _text; }

    std::string failure() const {
        std::string where;
        for (auto segment = _path.rbegin(); segment != _path.rend(); ++segment) {
            where += *segment;
        }
        return _failure + (where.empty() ? std::string() : " at " + where);
    }

private:
    bool fail(std::string what) {
        _failure = std::move(what) + " has no JSON form";
        return false;
    }

    bool writeReal(double number) {
        if (!std::isfinite(number)) {
            return fail("a real that is not finite");
        }
        char buffer[32];
        auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, number);
        std::string_view written(buffer, end - buffer);
        _text += written;
        // Keeps a whole real a real when read back.
        if (written.find_first_of(".e") == std::string_view::npos) {
            _text += ".0";
        }
        return true;
    }

    bool writeString(std::string_view string) {
        if (!isValidUTF8(reinterpret_cast<const unsigned char*>(string.data()), string.size())) {
            return fail("a string that is not valid UTF-8");
        }
        static constexpr char hex[] = "0123456789abcdef";
        _text += '"';
        for (char c : string) {
            switch (c) {
            case '"':
                _text += "\\\"";
                break;
            case '\\':
                _text += "\\\\";
                break;
            case '\n':
                _text += "\\n";
                break;
            case '\r':
                _text += "\\r";
                break;
            case '\t':
                _text += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    _text += "\\u00";
                    _text += hex[c >> 4];
                    _text += hex[c & 0xF];
                } else {
                    _text += c;
                }
            }
        }
        _text += '"';
        return true;
    }

    bool writeArray(const NQValue& array, std::size_t depth) {
        if (depth >= NQJSON::maximumDepth) {
            return fail("nesting deeper than a parse accepts");
        }
        _text += '[';
        std::size_t index = 0;
        for (const NQValue& item : array.items()) {
            if (index > 0) {
                _text += ',';
            }
            if (!write(item, depth + 1)) {
                _path.push_back("[" + std::to_string(index) + "]");
                return false;
            }
            ++index;
        }
        _text += ']';
        return true;
    }

    bool writeDictionary(const NQValue& dictionary, std::size_t depth) {
        if (depth >= NQJSON::maximumDepth) {
            return fail("nesting deeper than a parse accepts");
        }
        _text += '{';
        bool first = true;
        for (const NQValueMember& member : dictionary.members()) {
            if (!first) {
                _text += ',';
            }
            first = false;
            if (!writeString(member.key) || (_text += ':', !write(member.value, depth + 1))) {
                _path.push_back("." + std::string(member.key));
                return false;
            }
        }
        _text += '}';
        return true;
    }

    std::string _text;
    std::string _failure;
    std::vector<std::string> _path; // innermost segment first
};

} // namespace

NQResult<std::string> NQJSON::stringify(const NQValue& value) {
    Writer writer;
    if (!writer.write(value, 0)) {
        return NQFailure(NQError::defaultNQErrorWithDeveloperDescription("The value cannot be written as JSON: " +
                                                                          writer.failure()));
    }
    return std::move(writer.text());
}
