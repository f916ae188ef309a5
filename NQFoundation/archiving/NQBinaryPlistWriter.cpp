#include "NQFoundation/archiving/NQBinaryPlistWriter.h"

#include <bit>
#include <cstring>
#include <limits>

namespace {

constexpr uint8_t markerFalse = 0x08;
constexpr uint8_t markerTrue = 0x09;
constexpr uint8_t markerInteger = 0x10;
constexpr uint8_t markerReal = 0x20;
constexpr uint8_t markerDate = 0x33;
constexpr uint8_t markerData = 0x40;
constexpr uint8_t markerAscii = 0x50;
constexpr uint8_t markerUtf16 = 0x60;
constexpr uint8_t markerUID = 0x80;
constexpr uint8_t markerArray = 0xA0;
constexpr uint8_t markerDictionary = 0xD0;

// The smallest of the widths 1, 2, 4 and 8 bytes that holds the value: the
// widths an integer or a UID can take, and enough for references and offsets.
std::size_t widthFor(uint64_t largest) {
    if (largest <= 0xFF) {
        return 1;
    }
    if (largest <= 0xFFFF) {
        return 2;
    }
    if (largest <= 0xFFFFFFFF) {
        return 4;
    }
    return 8;
}

void appendBigEndian(std::vector<uint8_t>& out, uint64_t value, std::size_t width) {
    for (std::size_t shift = width * 8; shift > 0; shift -= 8) {
        out.push_back(static_cast<uint8_t>(value >> (shift - 8)));
    }
}

// Non-negative integers take the smallest width; negative ones take 8 bytes,
// the only width read as signed.
void appendInteger(std::vector<uint8_t>& out, int64_t value) {
    std::size_t width = value < 0 ? 8 : widthFor(static_cast<uint64_t>(value));
    out.push_back(static_cast<uint8_t>(markerInteger | std::countr_zero(width)));
    appendBigEndian(out, static_cast<uint64_t>(value), width);
}

void appendMarker(std::vector<uint8_t>& out, uint8_t marker, uint64_t count) {
    if (count < 0x0F) {
        out.push_back(static_cast<uint8_t>(marker | count));
        return;
    }
    out.push_back(static_cast<uint8_t>(marker | 0x0F));
    appendInteger(out, static_cast<int64_t>(count));
}

// Decodes one code point of UTF-8; a malformed sequence gives U+FFFD and skips one byte.
char32_t nextCodePoint(std::string_view text, std::size_t& index) {
    auto byte = [&](std::size_t at) { return static_cast<uint8_t>(text[at]); };
    uint8_t lead = byte(index);
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || index + length > text.size()) {
        ++index;
        return U'\uFFFD';
    }
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(index + i) & 0xC0) != 0x80) {
            ++index;
            return U'\uFFFD';
        }
        code = (code << 6) | (byte(index + i) & 0x3F);
    }
    static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++index;
        return U'\uFFFD';
    }
    index += length;
    return code;
}

void appendUtf16(std::vector<uint8_t>& out, std::string_view text, uint64_t& units) {
    auto unit = [&](uint32_t value) {
        appendBigEndian(out, value, 2);
        ++units;
    };
    for (std::size_t index = 0; index < text.size();) {
        char32_t code = nextCodePoint(text, index);
        if (code >= 0x10000) {
            code -= 0x10000;
            unit(0xD800 + (code >> 10));
            unit(0xDC00 + (code & 0x3FF));
        } else {
            unit(code);
        }
    }
}

// A 64-bit finaliser, so that neighbouring values land far apart in a cache.
uint64_t mix(uint64_t value) {
    value ^= value >> 33;
    value *= 0xFF51AFD7ED558CCDull;
    value ^= value >> 33;
    value *= 0xC4CEB9FE1A85EC53ull;
    return value ^ (value >> 33);
}

bool isAscii(std::string_view text) {
    for (char c : text) {
        if (static_cast<uint8_t>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

} // namespace

NQBinaryPlistWriter::Ref NQBinaryPlistWriter::add(Entry entry) {
    _entries.push_back(entry);
    return static_cast<Ref>(_entries.size() - 1);
}

NQBinaryPlistWriter::Ref NQBinaryPlistWriter::addScalar(Kind kind, uint64_t value) {
    CacheSlot& slot = _scalarCache[mix(value ^ (uint64_t(kind) << 59)) & (cacheSize - 1)];
    if (slot.ref != noEntry && slot.kind == kind && slot.key == value) {
        return slot.ref;
    }
    slot = {value, add({kind, 0, value}), kind};
    return slot.ref;
}

NQBinaryPlistWriter::Ref NQBinaryPlistWriter::addBoolean(bool value) {
    return addScalar(Kind::Boolean, value ? 1 : 0);
}

NQBinaryPlistWriter::Ref NQBinaryPlistWriter::addInteger(int64_t value) {
    return addScalar(Kind::Integer, static_cast<uint64_t>(value));
}

NQBinaryPlistWriter::Ref NQBinaryPlistWriter::addUnsignedInteger(uint64_t value) {
    if (value <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
        return addInteger(static_cast<int64_t>(value));
    }
    return addScalar(Kind::UnsignedInteger, value);
}

NQBinaryPlistWriter::Ref NQBinaryPlistWriter::addReal(double value) {
    return addScalar(Kind::Real, std::bit_cast<uint64_t>(value));
}

NQBinaryPlistWriter::Ref NQBinaryPlistWriter::addDate(double secondsSinceReferenceDate) {
    return addScalar(Kind::Date, std::bit_cast<uint64_t>(secondsSinceReferenceDate));
}

NQBinaryPlistWriter::Ref NQBinaryPlistWriter::addString(std::string_view text) {
    // The text is encoded at the end of the contents first; an equal string
    // already written takes those bytes back.
    Entry entry{Kind::AsciiString, 0, _bytes.size()};
    if (isAscii(text)) {
        entry.count = text.size();
        _bytes.insert(_bytes.end(), text.begin(), text.end());
    } else {
        entry.kind = Kind::Utf16String;
        appendUtf16(_bytes, text, entry.count);
    }
    uint64_t hash = std::hash<std::string_view>()(text);
    CacheSlot& slot = _stringCache[hash & (cacheSize - 1)];
    if (slot.ref != noEntry && slot.key == hash && slot.kind == entry.kind) {
        const Entry& other = _entries[slot.ref];
        std::size_t length = _bytes.size() - entry.value;
        if (other.count == entry.count &&
            (length == 0 || std::memcmp(_bytes.data() + other.value, _bytes.data() + entry.value, length) == 0)) {
            _bytes.resize(entry.value);
            return slot.ref;
        }
    }
    slot = {hash, add(entry), entry.kind};
    return slot.ref;
}

NQBinaryPlistWriter::Ref NQBinaryPlistWriter::addData(std::span<const uint8_t> bytes) {
    Entry entry{Kind::Data, bytes.size(), _bytes.size()};
    _bytes.insert(_bytes.end(), bytes.begin(), bytes.end());
    return add(entry);
}

NQBinaryPlistWriter::Ref NQBinaryPlistWriter::addUID(UID value) {
    return addScalar(Kind::UID, value);
}

NQBinaryPlistWriter::Ref NQBinaryPlistWriter::addUIDPlaceholder() {
    return add({Kind::UID, 0, 0});
}

void NQBinaryPlistWriter::setUID(Ref placeholder, UID value) {
    _entries[placeholder].value = value;
}

NQBinaryPlistWriter::Ref NQBinaryPlistWriter::addArray(std::span<const Ref> items) {
    Entry entry{Kind::Array, items.size(), _references.size()};
    _references.insert(_references.end(), items.begin(), items.end());
    return add(entry);
}

NQBinaryPlistWriter::Ref NQBinaryPlistWriter::addDictionary(std::span<const std::pair<Ref, Ref>> members) {
    Entry entry{Kind::Dictionary, members.size(), _references.size()};
    for (const auto& member : members) {
        _references.push_back(member.first);
    }
    for (const auto& member : members) {
        _references.push_back(member.second);
    }
    return add(entry);
}

void NQBinaryPlistWriter::writeEntry(const Entry& entry, std::size_t referenceSize, std::vector<uint8_t>& out) const {
    auto appendBytes = [&](std::size_t length) {
        const uint8_t* start = _bytes.data() + entry.value;
        out.insert(out.end(), start, start + length);
    };
    auto appendReferences = [&](std::size_t length) {
        for (std::size_t i = 0; i < length; ++i) {
            appendBigEndian(out, _references[entry.value + i], referenceSize);
        }
    };
    switch (entry.kind) {
    case Kind::Boolean:
        out.push_back(entry.value ? markerTrue : markerFalse);
        break;
    case Kind::Integer:
        appendInteger(out, static_cast<int64_t>(entry.value));
        break;
    case Kind::UnsignedInteger:
        out.push_back(markerInteger | 4);
        appendBigEndian(out, 0, 8);
        appendBigEndian(out, entry.value, 8);
        break;
    case Kind::Real:
        out.push_back(markerReal | 3);
        appendBigEndian(out, entry.value, 8);
        break;
    case Kind::Date:
        out.push_back(markerDate);
        appendBigEndian(out, entry.value, 8);
        break;
    case Kind::AsciiString:
        appendMarker(out, markerAscii, entry.count);
        appendBytes(entry.count);
        break;
    case Kind::Utf16String:
        appendMarker(out, markerUtf16, entry.count);
        appendBytes(entry.count * 2);
        break;
    case Kind::Data:
        appendMarker(out, markerData, entry.count);
        appendBytes(entry.count);
        break;
    case Kind::UID: {
        std::size_t width = widthFor(entry.value);
        out.push_back(static_cast<uint8_t>(markerUID | (width - 1)));
        appendBigEndian(out, entry.value, width);
        break;
    }
    case Kind::Array:
        appendMarker(out, markerArray, entry.count);
        appendReferences(entry.count);
        break;
    case Kind::Dictionary:
        appendMarker(out, markerDictionary, entry.count);
        appendReferences(entry.count * 2);
        break;
    }
}

std::vector<uint8_t> NQBinaryPlistWriter::write(Ref top) const {
    std::size_t referenceSize = widthFor(_entries.empty() ? 0 : _entries.size() - 1);
    std::vector<uint8_t> out{'b', 'p', 'l', 'i', 's', 't', '0', '0'};
    out.reserve(8 + _entries.size() * 18 + _bytes.size() + _references.size() * referenceSize + 32);

    std::vector<uint64_t> offsets;
    offsets.reserve(_entries.size());
    for (const Entry& entry : _entries) {
        offsets.push_back(out.size());
        writeEntry(entry, referenceSize, out);
    }

    uint64_t offsetTableOffset = out.size();
    std::size_t offsetSize = widthFor(offsets.empty() ? 0 : offsets.back());
    for (uint64_t offset : offsets) {
        appendBigEndian(out, offset, offsetSize);
    }
    // Trailer: six unused bytes, the two widths, then object count, top object and offset-table offset.
    out.insert(out.end(), 6, 0);
    out.push_back(static_cast<uint8_t>(offsetSize));
    out.push_back(static_cast<uint8_t>(referenceSize));
    appendBigEndian(out, _entries.size(), 8);
    appendBigEndian(out, top, 8);
    appendBigEndian(out, offsetTableOffset, 8);
    return out;
}
