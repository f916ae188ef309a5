#pragma once

#include "NQFoundation/core/NQResult.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// A URL or relative reference (RFC 3986), parsed with uriparser. The text is
// kept as written: nothing is normalized or re-encoded, so absoluteString()
// answers the string the URL was made from. Components are offsets into it.
class NQURL {
public:
    // None when the text is not a URI reference (spaces, bad escapes, ...).
    static std::optional<NQURL> URLWithString(std::string_view text);
    // The text resolved against an absolute base (RFC 3986 section 5); none when
    // the text is no URI reference or the base is not absolute.
    static std::optional<NQURL> URLWithString(std::string_view text, const NQURL& base);
    // "file://" and the absolute form of `path`, percent-encoded; a trailing "/" when `isDirectory`.
    static NQURL fileURLWithPath(const std::filesystem::path& path, bool isDirectory = false);

    const std::string& absoluteString() const { return _text; }
    bool isAbsolute() const { return _schemeLength > 0; }
    // The scheme as written (empty for a relative reference).
    std::string_view scheme() const { return std::string_view(_text).substr(0, _schemeLength); }
    bool isFileURL() const;
    // The host as written (for IPv6, without the brackets); none without authority.
    std::optional<std::string> host() const { return _host; }
    std::optional<uint16_t> port() const { return _port; }
    // The path as written (percent-encoded) and decoded.
    std::string_view percentEncodedPath() const;
    std::string path() const;
    std::optional<std::string_view> query() const;
    std::optional<std::string_view> fragment() const;
    bool hasDirectoryPath() const;
    // The last decoded path segment (a trailing "/" ignored); empty for "/" or no path.
    std::string lastPathComponent() const;
    // The part of the last path component after its last "." (none: empty).
    std::string pathExtension() const;

    // The local path of a file URL (decoded); none for other URLs or a path with NUL.
    std::optional<std::filesystem::path> filePath() const;

    // The URL with `component` appended to the path as one segment: every
    // character outside the path's unreserved set ("/" included) is
    // percent-encoded; a "/" follows when `isDirectory`. Query and fragment stay.
    NQURL URLByAppendingPathComponent(std::string_view component, bool isDirectory = false) const;

    // For a name from outside (metadata, identifiers): refuses a name that is
    // not one path segment (NQSafePath::checkSegment) with a model error naming it;
    // else appends it as URLByAppendingPathComponent does, below this URL's path
    // taken as a folder, so the result keeps the scheme, host, port and path prefix.
    NQResult<NQURL> URLByAppendingMetadataSegment(std::string_view name) const;

    // Percent-encodes every byte outside ALPHA / DIGIT / "-._~" and, unless
    // `encodeSlash`, keeps "/" (used for one path segment and for file paths).
    static std::string percentEncodePathSegment(std::string_view text, bool encodeSlash = true);
    // Decodes %XX escapes; none for a malformed escape.
    static std::optional<std::string> percentDecode(std::string_view text);

    bool operator==(const NQURL& other) const { return _text == other._text; }
    std::string description() const { return _text; }

private:
    NQURL() = default;
    static std::optional<NQURL> parse(std::string text);
    NQURL withPath(std::string_view newPath) const;

    std::string _text;
    std::size_t _schemeLength = 0;
    std::size_t _pathStart = 0;
    std::size_t _pathEnd = 0;
    std::optional<std::size_t> _queryStart;
    std::optional<std::size_t> _fragmentStart;
    std::optional<std::string> _host;
    std::optional<uint16_t> _port;
};
