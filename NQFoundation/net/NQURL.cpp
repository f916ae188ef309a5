/*
 * Splits a URL's text into components once, in parse, and lets the accessors cut their answers
 * from the offsets stored then. uriparser validates the text and finds the scheme, host, port,
 * query and fragment, while the path's bounds are searched for in the text itself. A changed URL
 * is a new one: withPath splices a new text and parses it again, so the offsets always match the
 * text they are stored with. Path segments are encoded before they are joined and split before
 * they are decoded, which keeps an encoded "/" inside its segment.
 */
#include "NQFoundation/net/NQURL.h"
#include "NQFoundation/text/NQHexDigit.h"

#include "NQFoundation/files/NQSafePath.h"

#include <uriparser/Uri.h>

#include <algorithm>
#include <charconv>
#include <memory>

namespace {

// uriparser's parse of a text that it owns (the parse points into it); frees
// uriparser's members when leaving scope.
struct ParsedURI {
    // After a parse, uri points into this string, so the string must stay unchanged and in place;
    // the deleted copy operations also rule out moving the struct.
    std::string text;
    UriUriA uri{};
    bool isParsed = false;
    ParsedURI() = default;
    ParsedURI(const ParsedURI&) = delete;
    ParsedURI& operator=(const ParsedURI&) = delete;
    ~ParsedURI() {
        if (isParsed) {
            uriFreeUriMembersA(&uri);
        }
    }
    bool parse(std::string source) {
        text = std::move(source);
        const char* errorPosition = nullptr;
        isParsed = uriParseSingleUriExA(&uri, text.data(), text.data() + text.size(), &errorPosition) == URI_SUCCESS;
        return isParsed;
    }
};

std::string_view rangeText(const UriTextRangeA& range) {
    if (range.first == nullptr || range.afterLast == nullptr) {
        return {};
    }
    return std::string_view(range.first, static_cast<std::size_t>(range.afterLast - range.first));
}

// Tells an absent component from an empty one: "a?" has an empty query and "a" has none, though
// rangeText gives an empty view for both.
bool hasRange(const UriTextRangeA& range) { return range.first != nullptr; }

bool isUnreserved(unsigned char byte) {
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
           byte == '-' || byte == '.' || byte == '_' || byte == '~';
}

bool equalsIgnoringASCIICase(std::string_view left, std::string_view right) {
    // The sizes are compared first because std::equal reads as many characters from right as left
    // has.
    return left.size() == right.size() && std::equal(left.begin(), left.end(), right.begin(), [](char a, char b) {
               auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
               return lower(a) == lower(b);
           });
}

} // namespace

std::optional<NQURL> NQURL::parse(std::string text) {
    ParsedURI parsed;
    if (!parsed.parse(std::move(text))) {
        return std::nullopt;
    }
    NQURL url;
    // A copy, since uriparser's pointers still refer to parsed.text. Offsets measured in that text
    // fit the copy as well, and stay valid when the NQURL is copied or moved.
    url._text = parsed.text;
    const char* start = parsed.text.data();
    auto offset = [start](const char* position) { return static_cast<std::size_t>(position - start); };
    const UriUriA& uri = parsed.uri;

    std::size_t position = 0;
    if (hasRange(uri.scheme)) {
        url._schemeLength = rangeText(uri.scheme).size();
        position = url._schemeLength + 1;
    }
    // uriparser has validated the text, so the authority runs to the first
    // "/", "?" or "#" after "//", and the path to the first "?" or "#".
    if (url._text.compare(position, 2, "//") == 0) {
        auto authorityEnd = url._text.find_first_of("/?#", position + 2);
        position = authorityEnd == std::string::npos ? url._text.size() : authorityEnd;
        url._host = std::string(rangeText(uri.hostText));
        if (hasRange(uri.portText) && !rangeText(uri.portText).empty()) {
            auto portText = rangeText(uri.portText);
            unsigned value = 0;
            auto [end, error] = std::from_chars(portText.data(), portText.data() + portText.size(), value);
            // The URI grammar allows any run of digits, so the range is checked here: 70000 fails
            // against 65535, and a number too large for unsigned already fails in from_chars.
            if (error != std::errc() || end != portText.data() + portText.size() || value > 65535) {
                return std::nullopt;
            }
            url._port = static_cast<uint16_t>(value);
        }
    }
    url._pathStart = position;
    auto pathEnd = url._text.find_first_of("?#", position);
    url._pathEnd = pathEnd == std::string::npos ? url._text.size() : pathEnd;
    if (hasRange(uri.query)) {
        url._queryStart = offset(uri.query.first);
    }
    if (hasRange(uri.fragment)) {
        url._fragmentStart = offset(uri.fragment.first);
    }
    return url;
}

std::optional<NQURL> NQURL::URLWithString(std::string_view text) { return parse(std::string(text)); }

std::optional<NQURL> NQURL::URLWithString(std::string_view text, const NQURL& base) {
    if (!base.isAbsolute()) {
        return std::nullopt;
    }
    // Both are declared before resolved and so outlive it: the resolved URI may still point into
    // their texts.
    ParsedURI relative;
    ParsedURI absoluteBase;
    if (!relative.parse(std::string(text)) || !absoluteBase.parse(base._text)) {
        return std::nullopt;
    }
    ParsedURI resolved;
    if (uriAddBaseUriExA(&resolved.uri, &relative.uri, &absoluteBase.uri, URI_RESOLVE_STRICTLY) != URI_SUCCESS) {
        return std::nullopt;
    }
    // resolved was filled by uriAddBaseUriExA and not by its own parse, so the flag is set by hand
    // for the destructor to free it.
    resolved.isParsed = true;
    int length = 0;
    if (uriToStringCharsRequiredA(&resolved.uri, &length) != URI_SUCCESS) {
        return std::nullopt;
    }
    // The required length leaves out the terminating NUL that uriToStringA also writes. One more
    // byte is provided for it, then cut off so that it does not become part of the URL's text.
    std::string buffer(static_cast<std::size_t>(length) + 1, '\0');
    if (uriToStringA(buffer.data(), &resolved.uri, length + 1, nullptr) != URI_SUCCESS) {
        return std::nullopt;
    }
    buffer.resize(static_cast<std::size_t>(length));
    return parse(std::move(buffer));
}

NQURL NQURL::fileURLWithPath(const std::filesystem::path& path, bool isDirectory) {
    std::error_code error;
    auto absolute = std::filesystem::absolute(path, error);
    std::string text = (error ? path : absolute).lexically_normal().string();
    if (isDirectory && !text.ends_with('/')) {
        text += '/';
    }
    auto url = parse("file://" + percentEncodePathSegment(text, false));
    return url ? *url : *parse("file:///");
}

bool NQURL::isFileURL() const { return equalsIgnoringASCIICase(scheme(), "file"); }

std::string_view NQURL::percentEncodedPath() const {
    return std::string_view(_text).substr(_pathStart, _pathEnd - _pathStart);
}

std::string NQURL::path() const {
    auto encoded = percentEncodedPath();
    auto decoded = percentDecode(encoded);
    // Decoding loses the difference between a separator and an encoded slash: "/a%2Fb" and "/a/b"
    // both answer "/a/b".
    return decoded ? *decoded : std::string(encoded);
}

std::optional<std::string_view> NQURL::query() const {
    if (!_queryStart) {
        return std::nullopt;
    }
    // The stored fragment start lies after the "#", so the query ends one place before it: with a
    // query from 14 and a fragment from 16, the end is 15 and the query one character long.
    auto end = _fragmentStart ? *_fragmentStart - 1 : _text.size();
    return std::string_view(_text).substr(*_queryStart, end - *_queryStart);
}

std::optional<std::string_view> NQURL::fragment() const {
    if (!_fragmentStart) {
        return std::nullopt;
    }
    return std::string_view(_text).substr(*_fragmentStart);
}

bool NQURL::hasDirectoryPath() const { return percentEncodedPath().ends_with('/'); }

std::string NQURL::lastPathComponent() const {
    auto encoded = percentEncodedPath();
    while (encoded.ends_with('/')) {
        encoded.remove_suffix(1);
    }
    auto slash = encoded.rfind('/');
    // The segment is cut out before it is decoded, so "/a/b%2Fc/" answers "b/c" and not "c".
    auto segment = slash == std::string_view::npos ? encoded : encoded.substr(slash + 1);
    auto decoded = percentDecode(segment);
    return decoded ? *decoded : std::string(segment);
}

std::string NQURL::pathExtension() const {
    auto component = lastPathComponent();
    auto dot = component.rfind('.');
    // A leading dot starts no extension: ".profile" has none, while "a.tar.gz" gives "gz".
    if (dot == std::string::npos || dot == 0) {
        return {};
    }
    return component.substr(dot + 1);
}

std::optional<std::filesystem::path> NQURL::filePath() const {
    if (!isFileURL()) {
        return std::nullopt;
    }
    auto decoded = percentDecode(percentEncodedPath());
    // System calls take NUL-terminated paths and would stop at a decoded %00, naming a different
    // file.
    if (!decoded || decoded->find('\0') != std::string::npos) {
        return std::nullopt;
    }
    return std::filesystem::path(*decoded);
}

// Replaces the text between the path's bounds and keeps what surrounds it. newPath must already be
// percent-encoded; if the joined text does not parse, the URL is answered unchanged.
NQURL NQURL::withPath(std::string_view newPath) const {
    std::string text = _text.substr(0, _pathStart);
    text += newPath;
    text += std::string_view(_text).substr(_pathEnd);
    auto url = parse(std::move(text));
    return url ? *url : *this;
}

NQURL NQURL::URLByAppendingPathComponent(std::string_view component, bool isDirectory) const {
    std::string newPath(percentEncodedPath());
    if (!newPath.ends_with('/') && (!newPath.empty() || _host)) {
        newPath += '/';
    }
    newPath += percentEncodePathSegment(component, true);
    if (isDirectory) {
        newPath += '/';
    }
    return withPath(newPath);
}

NQResult<NQURL> NQURL::URLByAppendingMetadataSegment(std::string_view name) const {
    // Checked before encoding, which would not help here: dots are unreserved, so ".." passes
    // through percentEncodePathSegment unchanged.
    if (auto error = NQSafePath::checkSegment(name)) {
        return NQFailure(*error);
    }
    auto url = URLByAppendingPathComponent(name, false);
    // The encoded segment cannot hold "/", "?" or "#", so the new URL lies below
    // this one; checked all the same, as its text is parsed anew.
    auto prefix = percentEncodedPath();
    if (url.scheme() != scheme() || url.host() != host() || url.port() != port() ||
        !url.percentEncodedPath().starts_with(prefix)) {
        return NQFailure(NQError::defaultNQErrorWithDeveloperDescription(
            "The name " + NQSafePath::quotedForMessage(name) + " does not stay below " + _text + "."));
    }
    return url;
}

std::string NQURL::percentEncodePathSegment(std::string_view text, bool encodeSlash) {
    static constexpr char hexDigits[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (char character : text) {
        // Where char is signed, bytes from 0x80 up are negative and would index hexDigits out of
        // bounds. As unsigned, 0xC3 gives "%C3".
        auto byte = static_cast<unsigned char>(character);
        // "%" is not unreserved, so text that is already encoded is encoded again: "%20" becomes
        // "%2520".
        if (isUnreserved(byte) || (byte == '/' && !encodeSlash)) {
            encoded += character;
        } else {
            encoded += '%';
            encoded += hexDigits[byte >> 4];
            encoded += hexDigits[byte & 0xF];
        }
    }
    return encoded;
}

std::optional<std::string> NQURL::percentDecode(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (text[index] != '%') {
            decoded += text[index];
            continue;
        }
        // Both digits must lie within the text: for "%4", index + 2 equals the size 2 and the
        // escape is refused.
        if (index + 2 >= text.size()) {
            return std::nullopt;
        }
        int high = NQHexDigitValue(text[index + 1]);
        int low = NQHexDigitValue(text[index + 2]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        decoded += static_cast<char>(high * 16 + low);
        index += 2;
    }
    return decoded;
}
