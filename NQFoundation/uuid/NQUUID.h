#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A 128-bit universally unique identifier, as a value.
class NQUUID {
public:
    using Bytes = std::array<uint8_t, 16>;

    // The nil UUID, all zero.
    constexpr NQUUID() = default;
    explicit constexpr NQUUID(const Bytes& bytes) : _bytes(bytes) {}

    // A new version-4 UUID from the operating system's random source.
    static NQUUID random();
    // The nil UUID, "00000000-0000-0000-0000-000000000000".
    static constexpr NQUUID empty() { return NQUUID(); }
    // Reads the 8-4-4-4-12 hexadecimal form, either letter case; anything else gives none.
    static std::optional<NQUUID> fromString(std::string_view text);

    const Bytes& bytes() const { return _bytes; }
    bool isEmpty() const { return *this == empty(); }
    // The 8-4-4-4-12 form in upper-case hexadecimal.
    std::string UUIDString() const;

    friend constexpr bool operator==(const NQUUID&, const NQUUID&) = default;

private:
    Bytes _bytes{};
};
