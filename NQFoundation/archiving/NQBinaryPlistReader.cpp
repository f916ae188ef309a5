#include "NQFoundation/archiving/NQBinaryPlistReader.h"

#include "NQFoundation/threading/NQHelperThreads.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <limits>
#include <thread>
#include <unordered_map>

namespace {

constexpr std::size_t headerSize = 8;
constexpr std::size_t trailerSize = 32;

uint64_t readBigEndian(const uint8_t* bytes, std::size_t width) {
    uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        value = (value << 8) | bytes[i];
    }
    return value;
}

// A big-endian number `Width` bytes wide (0: `width`), read as one word
// where the width allows. Three bytes are read as four: offsets and
// references lie before the trailer, so the byte after one is always there.
template <std::size_t Width> uint64_t readBigEndianOf(const uint8_t* bytes, std::size_t width) {
    auto load = [bytes]<typename Word>(Word word) -> uint64_t {
        std::memcpy(&word, bytes, sizeof word);
        return std::endian::native == std::endian::little ? std::byteswap(word) : word;
    };
    if constexpr (Width == 1) {
        return bytes[0];
    } else if constexpr (Width == 2) {
        return load(uint16_t{});
    } else if constexpr (Width == 3) {
        return load(uint32_t{}) >> 8;
    } else if constexpr (Width == 4) {
        return load(uint32_t{});
    } else {
        return readBigEndian(bytes, width);
    }
}

// The reader of numbers of a width from 1 to 8, for a width known only from the data.
using WidthReader = uint64_t (*)(const uint8_t*, std::size_t);
WidthReader readerOfWidth(std::size_t width) {
    static constexpr WidthReader readers[] = {readBigEndianOf<1>, readBigEndianOf<2>, readBigEndianOf<3>,
                                              readBigEndianOf<4>};
    return width <= std::size(readers) ? readers[width - 1] : readBigEndianOf<0>;
}

// Reads the references of a container, each `Width` bytes wide (0: `width`,
// any width), as what each object number became (`refs`); false when one
// lies outside the list. The usual widths each get a loop of their own,
// reading one word per reference.
template <std::size_t Width>
bool readReferencesOf(const uint8_t* bytes, uint64_t count, std::size_t width, std::span<const uint32_t> refs,
                      uint32_t* out) {
    const std::size_t size = Width != 0 ? Width : width;
    for (uint64_t i = 0; i < count; ++i) {
        const uint64_t ref = readBigEndianOf<Width>(bytes + i * size, size);
        if (ref >= refs.size()) {
            return false;
        }
        out[i] = refs[ref];
    }
    return true;
}

bool readReferences(const uint8_t* bytes, uint64_t count, std::size_t width, std::span<const uint32_t> refs,
                    uint32_t* out) {
    switch (width) {
    case 1:
        return readReferencesOf<1>(bytes, count, width, refs, out);
    case 2:
        return readReferencesOf<2>(bytes, count, width, refs, out);
    case 3:
        return readReferencesOf<3>(bytes, count, width, refs, out);
    case 4:
        return readReferencesOf<4>(bytes, count, width, refs, out);
    default:
        return readReferencesOf<0>(bytes, count, width, refs, out);
    }
}

// Offsets and references take 1 to 8 bytes; writers use 3 bytes, for example, where that is enough.
bool isWidth(uint64_t width) {
    return width >= 1 && width <= 8;
}

void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// UTF-16 (big-endian) to UTF-8; a lone surrogate becomes U+FFFD.
void appendUtf16AsUtf8(std::string& out, const uint8_t* units, uint64_t count) {
    for (uint64_t i = 0; i < count; ++i) {
        char32_t unit = static_cast<char32_t>(readBigEndian(units + 2 * i, 2));
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < count) {
            char32_t low = static_cast<char32_t>(readBigEndian(units + 2 * (i + 1), 2));
            if (low >= 0xDC00 && low <= 0xDFFF) {
                appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        appendUtf8(out, unit >= 0xD800 && unit <= 0xDFFF ? U'\uFFFD' : unit);
    }
}

} // namespace

// Where the objects lie: the offset table and the width of its offsets;
// and whether UIDs are held in the references to them.
struct NQBinaryPlistReader::Layout {
    uint64_t offsetTableOffset = 0;
    uint64_t offsetSize = 0;
    bool holdsUIDs = false;
    uint64_t objectArea() const { return offsetTableOffset - headerSize; }
};

// A stretch of the object numbers, read on its own: the entries of its
// objects (in the table's places of its object numbers, from the first on),
// its UTF-16 strings as UTF-8 and how many bytes its other strings and its
// data take (copied as they are once every stretch is read), the bytes its
// objects take in the list and the references they hold, the first fault
// found; then where its entries, bytes and references go in the whole tables.
struct NQBinaryPlistReader::Stretch {
    uint64_t first = 0;
    uint64_t end = 0;
    std::size_t entryCount = 0;
    std::string converted;
    uint64_t bytesAsWritten = 0;
    uint64_t length = 0;
    uint64_t references = 0;
    std::optional<std::string> problem;
    std::size_t firstEntry = 0;
    std::size_t firstByte = 0;
    std::size_t firstReference = 0;
    std::vector<Ref> keys; // string entries its dictionaries use as keys, each listed by one stretch
};

NQResult<NQBinaryPlistReader> NQBinaryPlistReader::read(std::span<const uint8_t> data) {
    if (data.size() < headerSize + 1 + trailerSize || std::memcmp(data.data(), "bplist00", headerSize) != 0) {
        return NQFailure(
            NQError::defaultNQErrorWithDeveloperDescription("The data is not a binary property list."));
    }
    NQBinaryPlistReader reader(data);
    if (auto problem = reader.parse()) {
        return NQFailure(NQError::defaultNQErrorWithDeveloperDescription(
            "The binary property list is corrupted: " + *problem + "."));
    }
    reader._data = {};
    return reader;
}

std::optional<std::string> NQBinaryPlistReader::parse() {
    const uint8_t* trailer = _data.data() + _data.size() - trailerSize;
    uint64_t offsetSize = trailer[6];
    uint64_t referenceSize = trailer[7];
    uint64_t objectCount = readBigEndian(trailer + 8, 8);
    uint64_t topObject = readBigEndian(trailer + 16, 8);
    uint64_t offsetTableOffset = readBigEndian(trailer + 24, 8);
    uint64_t tableEnd = _data.size() - trailerSize;

    if (!isWidth(offsetSize) || !isWidth(referenceSize)) {
        return "invalid offset or reference width";
    }
    if (objectCount == 0 || objectCount > tableEnd / offsetSize || objectCount > UINT32_MAX ||
        topObject >= objectCount) {
        return "invalid object count or top object";
    }
    if (offsetTableOffset <= headerSize || offsetTableOffset > tableEnd - objectCount * offsetSize) {
        return "offset table out of range";
    }
    if (referenceSize < 8 && objectCount - 1 > (uint64_t(1) << (8 * referenceSize)) - 1) {
        return "references too narrow for the object count";
    }

    _referenceSize = referenceSize;
    // What each object number becomes: an entry, or a UID held in place
    // (where the list is small enough for references to have a bit to spare).
    NQFreshTable<Ref> refs(objectCount, NQFreshPages::Use::Throughout);
    // The stretches fill the entries each from the place of its first object
    // on, leaving places between them until place() moves them together. A
    // stretch's objects are mostly entries, so the table is written nearly
    // throughout: on huge pages it costs a fault per 2 MiB instead of one
    // per page of every stretch, and the places between cost only until it goes.
    _entries = NQFreshTable<Entry>(objectCount, NQFreshPages::Use::Throughout);
    const Layout layout{offsetTableOffset, offsetSize, objectCount <= heldUID};
    // A large list is read in stretches on several threads; one that any
    // stretch finds fault with is read again as one stretch, so that the
    // fault told is the first in the list.
    // The passes over the stretches take the same threads. They make no room
    // in their heaps: what they take is mostly the reader's large tables,
    // mapped on their own.
    NQHelperThreads threads(false);
    std::vector<Stretch> stretches = readStretches(threads, layout, stretchCountFor(objectCount), refs);
    if (stretches.size() > 1 && faultOf(stretches, layout)) {
        stretches = readStretches(threads, layout, 1, refs);
    }
    if (auto problem = faultOf(stretches, layout)) {
        return problem;
    }
    place(threads, stretches, layout, refs);
    _top = refs[topObject];
    // Per entry: 1 + the entry of its text that keys refer to, or `listed`
    // while a stretch has it on its list of the string entries that keys use.
    NQFreshTable<Ref> unified(_count);
    // The stretches' bytes go into one table, and so do the references of
    // containers; strings, data and containers noted where they lie in the
    // data, and the keys of dictionaries listed as they go by.
    forEachStretch(threads, stretches, [&](Stretch& stretch) {
        std::ranges::copy(stretch.converted, _bytes.begin() + static_cast<std::ptrdiff_t>(stretch.firstByte));
        char* nextByte = _bytes.data() + stretch.firstByte + stretch.converted.size();
        std::string().swap(stretch.converted);
        Ref* next = _references.data() + stretch.firstReference;
        for (Entry& entry : std::span(_entries).subspan(stretch.firstEntry, stretch.entryCount)) {
            if (entry.kind == Kind::String || entry.kind == Kind::Data) {
                if (entry.flag) {
                    entry.value += stretch.firstByte;
                    entry.flag = false;
                } else {
                    std::memcpy(nextByte, _data.data() + entry.value, entry.count);
                    entry.value = static_cast<uint64_t>(nextByte - _bytes.data());
                    nextByte += entry.count;
                }
                continue;
            }
            if (!holdsReferences(entry.kind)) {
                continue;
            }
            uint64_t count = referencesOf(entry);
            const uint8_t* bytes = _data.data() + entry.value;
            entry.value = static_cast<uint64_t>(next - _references.data());
            if (!readReferences(bytes, count, referenceSize, refs, next)) {
                stretch.problem = "object reference out of range";
                return;
            }
            if (entry.kind == Kind::Dictionary) {
                listKeyStrings(std::span(next, entry.count), unified, stretch);
            }
            next += count;
        }
    });
    for (const Stretch& stretch : stretches) {
        if (stretch.problem) {
            return stretch.problem;
        }
    }
    unifyKeyStrings(threads, stretches, unified);
    return std::nullopt;
}

std::size_t NQBinaryPlistReader::stretchCountFor(uint64_t objectCount) {
    constexpr uint64_t objectsOfOneStretch = uint64_t(1) << 15;
    return static_cast<std::size_t>((objectCount + objectsOfOneStretch - 1) / objectsOfOneStretch);
}

// Stretches cost unlike amounts (one holds most of the strings, another
// faults in more of the tables), so the threads take them in turn, one at
// a time, instead of one each: none waits long for the last.
template <typename Work>
void NQBinaryPlistReader::forEachStretch(NQHelperThreads& threads, std::vector<Stretch>& stretches,
                                         Work work) {
    constexpr unsigned mostThreads = 8;
    const std::size_t threadCount = std::min<std::size_t>(
        stretches.size(), std::clamp(std::thread::hardware_concurrency(), 1u, mostThreads));
    // This thread takes stretches too: the helpers are the others.
    threads.forEachIndex(threadCount > 1 ? threadCount - 1 : 0, stretches.size(),
                         [&](std::size_t stretch) { work(stretches[stretch]); });
}

std::vector<NQBinaryPlistReader::Stretch>
NQBinaryPlistReader::readStretches(NQHelperThreads& threads, const Layout& layout, std::size_t count,
                                   std::span<Ref> refs) {
    const uint64_t objectCount = refs.size();
    std::vector<Stretch> stretches(count);
    for (std::size_t i = 0; i < count; ++i) {
        stretches[i].first = objectCount * i / count;
        stretches[i].end = objectCount * (i + 1) / count;
    }
    forEachStretch(threads, stretches, [&](Stretch& stretch) { readStretch(layout, stretch, refs); });
    return stretches;
}

void NQBinaryPlistReader::readStretch(const Layout& layout, Stretch& stretch, std::span<Ref> refs) {
    const WidthReader readOffset = readerOfWidth(layout.offsetSize);
    for (uint64_t index = stretch.first; index < stretch.end; ++index) {
        const uint64_t offset = readOffset(
            _data.data() + layout.offsetTableOffset + index * layout.offsetSize, layout.offsetSize);
        if (offset < headerSize || offset >= layout.offsetTableOffset) {
            stretch.problem = "object offset out of range";
            return;
        }
        uint64_t length = 0;
        Entry entry{};
        if (auto problem = parseObject(offset, layout.offsetTableOffset, entry, length, stretch.converted)) {
            stretch.problem = std::move(problem);
            return;
        }
        // Objects of a well-formed list never share bytes, so their sizes add up to at most the object area.
        stretch.length += length;
        if (stretch.length > layout.objectArea()) {
            stretch.problem = "objects overlap";
            return;
        }
        if (layout.holdsUIDs && entry.kind == Kind::UID && entry.value < heldUID) {
            refs[index] = heldUID | static_cast<Ref>(entry.value);
            continue;
        }
        const auto place = static_cast<Ref>(stretch.first + stretch.entryCount++);
        refs[index] = place;
        stretch.references += referencesOf(entry);
        if ((entry.kind == Kind::String || entry.kind == Kind::Data) && !entry.flag) {
            stretch.bytesAsWritten += entry.count;
        }
        _entries[place] = entry;
    }
}

std::optional<std::string> NQBinaryPlistReader::faultOf(const std::vector<Stretch>& stretches,
                                                        const Layout& layout) {
    uint64_t length = 0;
    for (const Stretch& stretch : stretches) {
        if (stretch.problem) {
            return stretch.problem;
        }
        length += stretch.length;
    }
    return length > layout.objectArea() ? std::optional<std::string>("objects overlap") : std::nullopt;
}

void NQBinaryPlistReader::place(NQHelperThreads& threads, std::vector<Stretch>& stretches,
                                const Layout& layout, std::span<Ref> refs) {
    std::size_t entries = 0;
    std::size_t bytes = 0;
    std::size_t references = 0;
    for (Stretch& stretch : stretches) {
        stretch.firstEntry = entries;
        stretch.firstByte = bytes;
        stretch.firstReference = references;
        entries += stretch.entryCount;
        bytes += stretch.converted.size() + stretch.bytesAsWritten;
        references += stretch.references;
    }
    _count = entries;
    _bytes = NQFreshTable<char>(bytes, NQFreshPages::Use::Throughout);
    _references = NQFreshTable<Ref>(references, NQFreshPages::Use::Throughout);
    if (stretches.size() == 1) {
        return;
    }
    // A table per entry, which a caller keeps (the unarchiver keeps
    // several, written throughout), then has no places that nothing refers
    // to: UIDs, which take none, are a good part of a keyed archive's objects.
    NQFreshTable<Entry> together(entries, NQFreshPages::Use::Throughout);
    forEachStretch(threads, stretches, [&](Stretch& stretch) {
        std::copy_n(_entries.data() + stretch.first, stretch.entryCount,
                    together.data() + stretch.firstEntry);
        const auto shift = static_cast<Ref>(stretch.first - stretch.firstEntry);
        for (Ref& ref : refs.subspan(stretch.first, stretch.end - stretch.first)) {
            if (!layout.holdsUIDs || !isHeldUID(ref)) {
                ref -= shift;
            }
        }
    });
    _entries = std::move(together);
}

namespace {
// The mark of a string entry that a stretch has put on its list of key strings.
constexpr NQBinaryPlistReader::Ref listed = std::numeric_limits<NQBinaryPlistReader::Ref>::max();
} // namespace

void NQBinaryPlistReader::listKeyStrings(std::span<const Ref> keys, std::span<Ref> unified,
                                         Stretch& stretch) const {
    for (const Ref key : keys) {
        if (kind(key) != Kind::String) {
            continue;
        }
        std::atomic_ref<Ref> mark(unified[key]);
        Ref unseen = 0;
        if (mark.load(std::memory_order_relaxed) == 0 &&
            mark.compare_exchange_strong(unseen, listed, std::memory_order_relaxed)) {
            stretch.keys.push_back(key);
        }
    }
}

void NQBinaryPlistReader::unifyKeyStrings(NQHelperThreads& threads, std::vector<Stretch>& stretches,
                                          std::span<Ref> unified) {
    // The first entry of each text stands for it.
    std::unordered_map<std::string_view, Ref> firstOfText;
    std::size_t keyCount = 0;
    for (const Stretch& stretch : stretches) {
        keyCount += stretch.keys.size();
        for (Ref key : stretch.keys) {
            auto [known, added] = firstOfText.try_emplace(string(key), key);
            known->second = std::min(known->second, key);
        }
    }
    _keyStrings.reserve(firstOfText.size());
    for (const auto& [text, ref] : firstOfText) {
        _keyStrings.push_back(ref);
    }
    std::ranges::sort(_keyStrings, {}, [this](Ref ref) { return string(ref); });
    // Texts of one entry each, as a writer that writes each text once gives: nothing to change.
    if (keyCount == firstOfText.size()) {
        return;
    }
    for (const Stretch& stretch : stretches) {
        for (Ref key : stretch.keys) {
            unified[key] = 1 + firstOfText.at(string(key));
        }
    }
    // Each dictionary's string keys refer to the first entry of their text.
    forEachStretch(threads, stretches, [&](Stretch& stretch) {
        for (const Entry& entry : std::span(_entries).subspan(stretch.firstEntry, stretch.entryCount)) {
            if (entry.kind != Kind::Dictionary) {
                continue;
            }
            for (Ref& key : std::span<Ref>(_references).subspan(entry.value, entry.count)) {
                if (kind(key) == Kind::String) {
                    key = unified[key] - 1;
                }
            }
        }
    });
}

bool NQBinaryPlistReader::holdsReferences(Kind kind) {
    return kind == Kind::Array || kind == Kind::Set || kind == Kind::Dictionary;
}

uint64_t NQBinaryPlistReader::referencesOf(const Entry& entry) {
    if (!holdsReferences(entry.kind)) {
        return 0;
    }
    return entry.kind == Kind::Dictionary ? uint64_t(entry.count) * 2 : entry.count;
}

std::optional<std::string> NQBinaryPlistReader::parseObject(uint64_t offset, uint64_t end, Entry& entry,
                                                            uint64_t& length, std::string& converted) const {
    const uint8_t* bytes = _data.data();
    uint8_t marker = bytes[offset];
    uint8_t high = marker >> 4;
    uint8_t low = marker & 0x0F;
    uint64_t start = offset + 1;

    // Reads the count of a sized object: the low nibble, or an integer object after the marker.
    auto readCount = [&](uint64_t& count) -> std::optional<std::string> {
        if (low != 0x0F) {
            count = low;
            return std::nullopt;
        }
        if (start >= end || (bytes[start] >> 4) != 0x1 || (bytes[start] & 0x0F) > 3) {
            return "invalid count";
        }
        uint64_t width = uint64_t(1) << (bytes[start] & 0x0F);
        if (width > end - start - 1) {
            return "truncated count";
        }
        count = readBigEndian(bytes + start + 1, width);
        if (width == 8 && count > uint64_t(INT64_MAX)) {
            return "invalid count";
        }
        start += 1 + width;
        return std::nullopt;
    };
    auto fits = [&](uint64_t count, uint64_t unit) { return count <= (end - start) / unit; };

    switch (high) {
    case 0x0:
        if (low != 0x0 && low != 0x8 && low != 0x9) {
            return "unknown marker";
        }
        entry.kind = low == 0x0 ? Kind::Null : Kind::Boolean;
        entry.value = low == 0x9;
        break;
    case 0x1: {
        if (low > 4) {
            return "invalid integer width";
        }
        uint64_t width = uint64_t(1) << low;
        if (!fits(width, 1)) {
            return "truncated integer";
        }
        entry.kind = Kind::Integer;
        if (width < 16) {
            entry.value = readBigEndian(bytes + start, width);
        } else {
            // 128-bit: an unsigned value above INT64_MAX, or a negative one sign-extended.
            uint64_t upper = readBigEndian(bytes + start, 8);
            uint64_t lower = readBigEndian(bytes + start + 8, 8);
            bool negative = upper == UINT64_MAX && (lower >> 63) == 1;
            if (upper != 0 && !negative) {
                return "integer out of range";
            }
            entry.value = lower;
            entry.flag = upper == 0 && (lower >> 63) == 1;
        }
        start += width;
        break;
    }
    case 0x2:
    case 0x3: {
        if ((high == 0x2 && low != 2 && low != 3) || (high == 0x3 && low != 3)) {
            return "invalid real width";
        }
        uint64_t width = uint64_t(1) << low;
        if (!fits(width, 1)) {
            return "truncated real";
        }
        entry.kind = high == 0x2 ? Kind::Real : Kind::Date;
        uint64_t bits = readBigEndian(bytes + start, width);
        entry.value =
            width == 8 ? bits
                       : std::bit_cast<uint64_t>(double(std::bit_cast<float>(static_cast<uint32_t>(bits))));
        start += width;
        break;
    }
    case 0x4:
    case 0x5:
    case 0x6: {
        uint64_t count = 0;
        if (auto problem = readCount(count)) {
            return problem;
        }
        uint64_t unit = high == 0x6 ? 2 : 1;
        if (!fits(count, unit)) {
            return "truncated data or string";
        }
        if (count > UINT32_MAX / 3) {
            return "data or string too long";
        }
        entry.kind = high == 0x4 ? Kind::Data : Kind::String;
        if (high == 0x5) {
            for (uint64_t i = 0; i < count; ++i) {
                if (bytes[start + i] >= 0x80) {
                    return "non-ASCII byte in an ASCII string";
                }
            }
        }
        if (high == 0x6) {
            entry.value = converted.size();
            appendUtf16AsUtf8(converted, bytes + start, count);
            entry.count = static_cast<uint32_t>(converted.size() - entry.value);
            entry.flag = true;
        } else {
            // Copied as written once every stretch is read, see parse().
            entry.value = start;
            entry.count = static_cast<uint32_t>(count);
        }
        start += count * unit;
        break;
    }
    case 0x8: {
        // UIDs are 32-bit, as every keyed-archive reader takes them.
        uint64_t width = uint64_t(low) + 1;
        if (width > 4 || !fits(width, 1)) {
            return "invalid UID";
        }
        entry.kind = Kind::UID;
        entry.value = readBigEndian(bytes + start, width);
        start += width;
        break;
    }
    case 0xA:
    case 0xC:
    case 0xD: {
        uint64_t count = 0;
        if (auto problem = readCount(count)) {
            return problem;
        }
        uint64_t references = high == 0xD ? 2 : 1;
        if (!fits(count, references * _referenceSize) || count > UINT32_MAX) {
            return "truncated container";
        }
        entry.kind = high == 0xA ? Kind::Array : high == 0xC ? Kind::Set : Kind::Dictionary;
        entry.count = static_cast<uint32_t>(count);
        entry.value = start; // read once every object is known, see parse()
        start += count * references * _referenceSize;
        break;
    }
    default:
        return "unknown marker";
    }
    length = start - offset;
    return std::nullopt;
}

double NQBinaryPlistReader::real(Ref ref) const {
    return std::bit_cast<double>(_entries[ref].value);
}

std::string_view NQBinaryPlistReader::string(Ref ref) const {
    const Entry& entry = _entries[ref];
    return std::string_view(_bytes.data() + entry.value, entry.count);
}

std::span<const uint8_t> NQBinaryPlistReader::data(Ref ref) const {
    const Entry& entry = _entries[ref];
    return std::span(reinterpret_cast<const uint8_t*>(_bytes.data()) + entry.value, entry.count);
}

std::span<const NQBinaryPlistReader::Ref> NQBinaryPlistReader::items(Ref ref) const {
    const Entry& entry = _entries[ref];
    return std::span<const Ref>(_references).subspan(entry.value, entry.count);
}

std::span<const NQBinaryPlistReader::Ref> NQBinaryPlistReader::values(Ref ref) const {
    const Entry& entry = _entries[ref];
    return std::span<const Ref>(_references).subspan(entry.value + entry.count, entry.count);
}

std::optional<NQBinaryPlistReader::Ref> NQBinaryPlistReader::find(Ref dictionary, std::string_view key,
                                                                  bool fromEnd) const {
    if (kind(dictionary) != Kind::Dictionary) {
        return std::nullopt;
    }
    auto keyRefs = keys(dictionary);
    const std::size_t count = keyRefs.size();
    for (std::size_t step = 0; step < count; ++step) {
        const std::size_t i = fromEnd ? count - 1 - step : step;
        if (isString(keyRefs[i], key)) {
            return values(dictionary)[i];
        }
    }
    return std::nullopt;
}

std::optional<NQBinaryPlistReader::Ref> NQBinaryPlistReader::keyString(std::string_view text) const {
    auto found = std::ranges::lower_bound(_keyStrings, text, {}, [this](Ref ref) { return string(ref); });
    if (found == _keyStrings.end() || string(*found) != text) {
        return std::nullopt;
    }
    return *found;
}
