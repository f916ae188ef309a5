#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// What NQFindInvalidUTF8 found.
struct NQUTF8Fault {
    std::size_t offset;
    // A control character the caller refused (else the bytes there are not UTF-8).
    bool isRefusedControl;
};

// Strict UTF-8 (RFC 3629): no overlong forms, no encoded surrogates, nothing
// above U+10FFFF, no truncated sequence. Answers the first byte that does not
// start a valid sequence, or that is one of `refusedControls` (at most two
// bytes below 0x20), or none when all the text is sound. Runs of printable
// ASCII are checked sixty-four bytes at a time.
std::optional<NQUTF8Fault> NQFindInvalidUTF8(std::string_view text, std::string_view refusedControls = {});
