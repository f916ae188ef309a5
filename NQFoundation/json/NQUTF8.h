#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// Strict UTF-8 (RFC 3629): no overlong forms, no encoded surrogates, nothing
// above U+10FFFF, no truncated sequence. Answers the offset of the first byte
// that does not start a valid sequence, or none when all the text is valid.
// Runs of ASCII are checked a word at a time.
std::optional<std::size_t> NQFindInvalidUTF8(std::string_view text);
