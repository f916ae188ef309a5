#include "NQFoundation/json/NQJSON.h"

#include "NQFoundation/core/NQValueDocumentBuilder.h"
#include "NQFoundation/json/NQUTF8.h"

#include <yajl/yajl_parse.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>
#include <memory>

namespace {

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

// One builder per thread, kept from document to document: a load parses
// thousands of small documents, and each would otherwise pay for the
// builder's stacks and key table. A parse never calls back into another.
NQValueDocumentBuilder& threadBuilder(std::size_t sizeHint) {
    thread_local NQValueDocumentBuilder builder;
    builder.setSizeHint(sizeHint);
    return builder;
}

struct ParseContext {
    explicit ParseContext(std::string_view input) : builder(threadBuilder(input.size())), input(input) {}
    // Whatever a failed parse left in the builder goes with it.
    ~ParseContext() {
        if (!finished) {
            builder.finish();
        }
    }
    NQValue finish() {
        finished = true;
        return builder.finish();
    }
    NQValueDocumentBuilder& builder;
    bool finished = false;
    std::string_view input;
    yajl_handle handle = nullptr;
    const char* failure = nullptr; // why a callback stopped the parse
};

ParseContext& contextOf(void* context) {
    return *static_cast<ParseContext*>(context);
}

int stop(ParseContext& context, const char* reason) {
    context.failure = reason;
    return 0;
}

// A string with escapes comes from yajl's own buffer; its raw text is found
// back from the parser's offset, just past the closing quote.
bool hasBadEscapeInRawText(const ParseContext& context) {
    const char* begin = context.input.data();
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

// Whether yajl hands a string over as a view into the input, whose bytes are
// checked with the whole input; one it decoded is checked for surrogate escapes.
inline bool inInput(const ParseContext& context, const unsigned char* text) {
    auto decoded = reinterpret_cast<std::uintptr_t>(text);
    auto begin = reinterpret_cast<std::uintptr_t>(context.input.data());
    return decoded - begin <= context.input.size();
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

// Integers beyond int64_t: uint64_t when positive and in range, else a real.
int numberBeyondFastPath(ParseContext& context, const char* text, const char* end) {
    bool integral = std::find_if(text, end, [](char c) { return c == '.' || c == 'e' || c == 'E'; }) == end;
    if (integral) {
        int64_t value;
        auto [next, error] = std::from_chars(text, end, value);
        if (error == std::errc() && next == end) {
            context.builder.integer(value);
            return 1;
        }
        uint64_t big;
        auto [bigNext, bigError] = std::from_chars(text, end, big);
        if (bigError == std::errc() && bigNext == end) {
            context.builder.unsignedInteger(big);
            return 1;
        }
    }
    double value;
    auto [next, error] = std::from_chars(text, end, value);
    if (error == std::errc::result_out_of_range) {
        return realOutOfRange(context, text, end - text);
    }
    if (error != std::errc() || next != end) {
        return stop(context, "invalid number");
    }
    context.builder.real(value);
    return 1;
}

// Powers of ten that a double holds exactly.
constexpr double exactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// yajl has checked the number's grammar. Integers of up to 18 digits, the
// usual kind, are read here directly, and so are decimals such as "-12.375"
// whose digits fit in 53 bits: dividing two exact doubles rounds correctly.
// Anything else goes through std::from_chars; nothing looks at the locale.
int onNumber(void* opaque, const char* text, std::size_t length) {
    ParseContext& context = contextOf(opaque);
    const char* end = text + length;
    bool negative = text[0] == '-';
    const char* cursor = text + (negative ? 1 : 0);
    if (end - cursor <= 19) {
        uint64_t value = 0;
        auto readDigits = [&] {
            for (unsigned digit; cursor != end && (digit = unsigned(*cursor) - unsigned('0')) <= 9;
                 ++cursor) {
                value = value * 10 + digit;
            }
        };
        readDigits();
        if (cursor == end && end - text <= 18 + (negative ? 1 : 0)) {
            context.builder.integer(negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value));
            return 1;
        }
        if (cursor != end && *cursor == '.') {
            const char* fraction = ++cursor;
            readDigits();
            if (cursor == end && value < (uint64_t(1) << 53)) {
                double real = static_cast<double>(value) / exactPowersOfTen[end - fraction];
                context.builder.real(negative ? -real : real);
                return 1;
            }
        }
    }
    return numberBeyondFastPath(context, text, end);
}

int onNull(void* opaque) {
    contextOf(opaque).builder.null();
    return 1;
}

int onBoolean(void* opaque, int value) {
    contextOf(opaque).builder.boolean(value != 0);
    return 1;
}

// A string value or a key: `add` is the builder's string() or key(). The
// usual one, a view into the input, is added by code that calls nothing, and
// so saves no registers; one that yajl decoded is checked out of line first.
template <void (NQValueDocumentBuilder::*add)(std::string_view)>
[[gnu::noinline]] int onDecodedText(void* opaque, const unsigned char* text, std::size_t length) {
    ParseContext& context = contextOf(opaque);
    if (hasBadEscapeInRawText(context)) {
        return stop(context, "unpaired surrogate escape");
    }
    (context.builder.*add)({reinterpret_cast<const char*>(text), length});
    return 1;
}

template <void (NQValueDocumentBuilder::*add)(std::string_view)>
int onText(void* opaque, const unsigned char* text, std::size_t length) {
    ParseContext& context = contextOf(opaque);
    if (!inInput(context, text)) [[unlikely]] {
        return onDecodedText<add>(opaque, text, length);
    }
    (context.builder.*add)({reinterpret_cast<const char*>(text), length});
    return 1;
}

// The builder's stack is on the heap, so the limit is only there to refuse
// absurd documents before they cost memory, and to bound the recursion of
// anything that walks a parsed document.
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
    onNull,     onBoolean,
    nullptr,    nullptr,
    onNumber,   onText<&NQValueDocumentBuilder::string>,
    onStartMap, onText<&NQValueDocumentBuilder::key>,
    onEndMap,   onStartArray,
    onEndArray,
};

NQError parseError(std::string_view documentName, std::string_view reason, std::size_t offset) {
    std::string text = "The JSON document ";
    if (!documentName.empty()) {
        text += '"';
        text += documentName;
        text += "\" ";
    }
    text += "could not be parsed: ";
    text += reason;
    text += " at byte ";
    text += std::to_string(offset);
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

// Faults yajl lets through: text that is not UTF-8, and form feed or
// vertical tab, which yajl takes for white space but JSON allows nowhere
// outside escapes. They are looked for once yajl has run, while the input is
// still in the cache: a pass of its own before the parse costs as much again
// in reading memory. A fault found this way comes before any other.
std::optional<NQError> lexicalFault(std::string_view bytes, std::size_t skipped,
                                    std::string_view documentName) {
    auto fault = NQFindInvalidUTF8(bytes, "\f\v");
    if (!fault) {
        return std::nullopt;
    }
    return parseError(documentName, fault->isRefusedControl ? "invalid control character" : "invalid UTF-8",
                      skipped + fault->offset);
}

} // namespace

NQResult<NQValue> NQJSON::parse(std::string_view bytes, std::string_view documentName) {
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    std::size_t skipped = bytes.starts_with(byteOrderMark) ? byteOrderMark.size() : 0;
    bytes.remove_prefix(skipped);
    if (bytes.empty()) {
        return NQFailure(parseError(documentName, "the document is empty", skipped));
    }
    // Values keep sizes in 32 bits; no string or container of a smaller document can exceed them.
    if (bytes.size() > std::numeric_limits<uint32_t>::max()) {
        return NQFailure(parseError(documentName, "the document is larger than 4 GiB", 0));
    }
    ParseContext context(bytes);
    std::unique_ptr<yajl_handle_t, decltype(&yajl_free)> handle(
        yajl_alloc(&parseCallbacks, nullptr, &context), &yajl_free);
    if (!handle) {
        return NQFailure(parseError(documentName, "out of memory", 0));
    }
    // The input is checked for UTF-8 below, more strictly than yajl does.
    yajl_config(handle.get(), yajl_dont_validate_strings, 1);
    context.handle = handle.get();
    const auto* text = reinterpret_cast<const unsigned char*>(bytes.data());
    yajl_status status = yajl_parse(handle.get(), text, bytes.size());
    std::size_t offset = skipped + yajl_get_bytes_consumed(handle.get());
    if (status == yajl_status_ok) {
        status = yajl_complete_parse(handle.get());
        offset = skipped + bytes.size();
    }
    if (auto fault = lexicalFault(bytes, skipped, documentName)) {
        return NQFailure(std::move(*fault));
    }
    if (status == yajl_status_client_canceled) {
        return NQFailure(parseError(documentName, context.failure, offset));
    }
    if (status != yajl_status_ok) {
        return NQFailure(parseError(documentName, yajlReason(handle.get(), text, bytes.size()), offset));
    }
    return context.finish();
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
            _text +=
                value.isUnsigned() ? std::to_string(*value.asUInt64()) : std::to_string(*value.asInt64());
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
        if (NQFindInvalidUTF8(string)) {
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
                _path.push_back(std::string(1, '[').append(std::to_string(index)).append(1, ']'));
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
                _path.push_back(std::string(1, '.').append(member.key));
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
        std::string description = "The value cannot be written as JSON: ";
        description += writer.failure();
        return NQFailure(NQError::defaultNQErrorWithDeveloperDescription(description));
    }
    return std::move(writer.text());
}
