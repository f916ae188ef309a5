#include "NQFoundation/archiving/NQBinaryPlistWriter.h"

#include "NQFoundation/core/NQFreeMemory.h"
#include "NQFoundation/core/NQStableHash.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <mutex>
#include <numeric>
#include <utility>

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

// Writes the value in `width` bytes (1, 2, 4 or 8), the most significant first.
uint8_t* putBigEndian(uint8_t* at, uint64_t value, std::size_t width) {
    switch (width) {
    case 1:
        *at = static_cast<uint8_t>(value);
        break;
    case 2: {
        const uint16_t bytes = std::byteswap(static_cast<uint16_t>(value));
        std::memcpy(at, &bytes, 2);
        break;
    }
    case 4: {
        const uint32_t bytes = std::byteswap(static_cast<uint32_t>(value));
        std::memcpy(at, &bytes, 4);
        break;
    }
    default: {
        const uint64_t bytes = std::byteswap(value);
        std::memcpy(at, &bytes, 8);
        break;
    }
    }
    return at + width;
}

// The offsets of `count` objects, one after the other, as `Word`s: each
// object's step from the one before, or the next far offset where the step
// is `farStep`. A loop for each width, since the table holds an offset for
// every object and choosing the width for each cost as much as the rest.
template <typename Word, typename Steps, typename Far>
void putOffsets(uint8_t* at, std::size_t count, Steps& step, Far& far, uint64_t& offset, uint8_t farStep) {
    for (std::size_t i = 0; i < count; ++i, ++step) {
        offset = *step == farStep ? *far++ : offset + *step;
        const Word bytes = std::byteswap(static_cast<Word>(offset));
        std::memcpy(at, &bytes, sizeof(Word));
        at += sizeof(Word);
    }
}

void appendBigEndian(std::vector<uint8_t>& out, uint64_t value, std::size_t width) {
    const std::size_t start = out.size();
    out.resize(start + width);
    putBigEndian(out.data() + start, value, width);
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
    std::size_t length = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xE  ? 3
                         : (lead >> 3) == 0x1E ? 4
                                               : 0;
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

// How many UTF-16 units the text takes, as appendUtf16 writes it.
uint64_t utf16Length(std::string_view text) {
    uint64_t units = 0;
    for (std::size_t index = 0; index < text.size();) {
        units += nextCodePoint(text, index) >= 0x10000 ? 2 : 1;
    }
    return units;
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

bool isAscii(std::string_view text) {
    for (char c : text) {
        if (static_cast<uint8_t>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

constexpr std::size_t referenceSize = 4;
// The list is kept in chunks of about this size; an object that would make
// its chunk larger than that (most are far smaller) starts the next one.
constexpr std::size_t chunkSize = std::size_t(256) << 10;
constexpr std::size_t largestUsualObject = std::size_t(64) << 10;
// A part's chunks are blocks the allocator maps on their own: only the pages
// written are taken, and they leave no holes among what the list's writer keeps.
constexpr std::size_t partChunkSize = NQLargeBlockBytes;

} // namespace

// The blocks of parts that went into their list, kept for its next parts: a
// block mapped for each part, faulted in as the part is written and unmapped
// once it has gone out costs more than writing the part's bytes, and the
// unmapping falls on the list's thread, which every part waits for. A few
// are kept, emptied, until the list writes on its own again. Parts take
// them on their own threads.
class NQBinaryPlistWriter::SpareBlocks {
public:
    std::vector<uint8_t> take() {
        std::scoped_lock lock(_mutex);
        if (_blocks.empty()) {
            return {};
        }
        std::vector<uint8_t> block = std::move(_blocks.back());
        _blocks.pop_back();
        return block;
    }
    // Takes the chunk's block, when it is one and fewer than a few are kept.
    bool keep(std::vector<uint8_t>& chunk) {
        if (chunk.capacity() < partChunkSize) {
            return false;
        }
        chunk.clear();
        std::scoped_lock lock(_mutex);
        if (_blocks.size() >= mostKept) {
            return false;
        }
        _blocks.push_back(std::move(chunk));
        return true;
    }
    void clear() {
        std::vector<std::vector<uint8_t>> gone;
        std::scoped_lock lock(_mutex);
        gone.swap(_blocks);
    }

private:
    static constexpr std::size_t mostKept = 8;
    std::mutex _mutex;
    std::vector<std::vector<uint8_t>> _blocks;
};

namespace {
uint8_t* putReference(uint8_t* at, uint32_t ref) {
    return putBigEndian(at, ref, referenceSize);
}
} // namespace

// The chunks of a list kept in memory.
class NQBinaryPlistWriter::KeptChunks final : public Output {
public:
    void take(std::vector<uint8_t>& chunk) override {
        _starts.push_back(_size);
        _size += chunk.size();
        _chunks.push_back(std::exchange(chunk, {}));
    }
    void overwrite(uint64_t position, std::span<const uint8_t> bytes) override {
        // What is overwritten is part of one object, which never spans two chunks.
        const std::size_t chunk =
            static_cast<std::size_t>(std::upper_bound(_starts.begin(), _starts.end(), position) -
                                     _starts.begin()) -
            1;
        std::copy(bytes.begin(), bytes.end(),
                  _chunks[chunk].begin() + static_cast<std::ptrdiff_t>(position - _starts[chunk]));
    }
    std::vector<std::vector<uint8_t>>& chunks() { return _chunks; }
    uint64_t size() const { return _size; }
    void clear() {
        _chunks.clear();
        _starts.clear();
        _size = 0;
    }

private:
    std::vector<std::vector<uint8_t>> _chunks;
    std::vector<uint64_t> _starts;
    uint64_t _size = 0;
};

NQBinaryPlistWriter::NQBinaryPlistWriter(Output* output)
    : _kept(output ? nullptr : std::make_unique<KeptChunks>()), _output(output ? output : _kept.get()),
      _spares(std::make_shared<SpareBlocks>()) {
    reset();
}

NQBinaryPlistWriter::~NQBinaryPlistWriter() = default;

NQBinaryPlistWriter::NQBinaryPlistWriter(NQBinaryPlistWriter&&) noexcept = default;
NQBinaryPlistWriter& NQBinaryPlistWriter::operator=(NQBinaryPlistWriter&&) noexcept = default;

NQBinaryPlistWriter NQBinaryPlistWriter::part() const {
    NQBinaryPlistWriter part;
    part._isPart = true;
    part._spares = _spares;
    part.reset();
    part.nextChunk();
    return part;
}

void NQBinaryPlistWriter::reset() {
    if (_isPart) {
        _out.clear();
    } else {
        _out.assign({'b', 'p', 'l', 'i', 's', 't', '0', '0'});
    }
    if (_kept) {
        _kept->clear();
    }
    _written = 0;
    _offsetSteps.clear();
    _count = 0;
    _farOffsets.clear();
    _lastOffset = 0;
    _placeholders.clear();
    _uidObjects.clear();
    _stringSlots.clear();
    _stringEntries = {};
    _texts = {};
    _scalarCache = std::vector<CacheSlot>(minimumScalarSlots);
}

void NQBinaryPlistWriter::handOn() {
    _written += _out.size();
    _output->take(_out);
    // A part's block that the output gives back goes to the next parts: the
    // list's own chunks are smaller, taken from its thread's heap.
    if (!_isPart && _spares->keep(_out)) {
        _keptBlocks = true;
    }
}

void NQBinaryPlistWriter::nextChunk() {
    if (_isPart) {
        if (_out.capacity() < partChunkSize) {
            _out = _spares->take();
        }
        _out.reserve(partChunkSize);
    } else {
        _out.reserve(chunkSize);
    }
}

uint64_t NQBinaryPlistWriter::startObject() {
    // Its parts are in: the pages their blocks took go back.
    if (_keptBlocks) {
        _spares->clear();
        _keptBlocks = false;
    }
    const std::size_t size = _isPart ? partChunkSize : chunkSize;
    if (_out.size() + largestUsualObject > size) {
        handOn();
        nextChunk();
    }
    return _written + _out.size();
}

NQBinaryPlistWriter::Ref NQBinaryPlistWriter::addOffset(uint64_t position) {
    const uint64_t step = position - _lastOffset;
    if (step != farStep && step <= UINT8_MAX) {
        _offsetSteps.push_back(static_cast<uint8_t>(step));
    } else {
        _offsetSteps.push_back(farStep);
        _farOffsets.push_back(position);
    }
    _lastOffset = position;
    return static_cast<Ref>(_count++);
}

NQBinaryPlistWriter::Ref NQBinaryPlistWriter::begin() {
    return addOffset(startObject());
}

uint8_t* NQBinaryPlistWriter::appendRoom(std::size_t bytes) {
    const std::size_t start = _out.size();
    _out.resize(start + bytes);
    return _out.data() + start;
}

void NQBinaryPlistWriter::appendScalar(Kind kind, uint64_t value) {
    switch (kind) {
    case Kind::Boolean:
        _out.push_back(value ? markerTrue : markerFalse);
        break;
    case Kind::Integer:
        appendInteger(_out, static_cast<int64_t>(value));
        break;
    case Kind::UnsignedInteger:
        _out.push_back(markerInteger | 4);
        appendBigEndian(_out, 0, 8);
        appendBigEndian(_out, value, 8);
        break;
    case Kind::Real:
        _out.push_back(markerReal | 3);
        appendBigEndian(_out, value, 8);
        break;
    case Kind::Date:
        _out.push_back(markerDate);
        appendBigEndian(_out, value, 8);
        break;
    case Kind::UID: {
        std::size_t width = _isPart ? sizeof(UID) : widthFor(value);
        _out.push_back(static_cast<uint8_t>(markerUID | (width - 1)));
        appendBigEndian(_out, value, width);
        break;
    }
    }
}

namespace {
std::size_t scalarHash(uint64_t value, uint8_t kind) {
    return static_cast<std::size_t>(NQStableHash::mixBits(value ^ (uint64_t(kind) << 59)));
}
} // namespace

void NQBinaryPlistWriter::growScalarCache() {
    std::vector<CacheSlot> grown(_scalarCache.size() * 2);
    for (const CacheSlot& slot : _scalarCache) {
        if (slot.ref != noEntry) {
            grown[scalarHash(slot.key, static_cast<uint8_t>(slot.kind)) & (grown.size() - 1)] = slot;
        }
    }
    _scalarCache = std::move(grown);
}

NQBinaryPlistWriter::Ref NQBinaryPlistWriter::addScalar(Kind kind, uint64_t value) {
    // A slot for every four objects of the list.
    if (count() > _scalarCache.size() * 4 && _scalarCache.size() < maximumScalarSlots) {
        growScalarCache();
    }
    CacheSlot& slot = _scalarCache[scalarHash(value, static_cast<uint8_t>(kind)) & (_scalarCache.size() - 1)];
    if (slot.ref != noEntry && slot.kind == kind && slot.key == value) {
        return slot.ref;
    }
    Ref ref = begin();
    appendScalar(kind, value);
    slot = {value, ref, kind};
    return ref;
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

std::string_view NQBinaryPlistWriter::keptText(std::size_t entry) const {
    const uint64_t start = _stringEntries[entry].kept;
    const uint64_t end = entry + 1 < _stringEntries.size() ? _stringEntries[entry + 1].kept : _texts.size();
    return std::string_view(_texts).substr(start, end - start);
}

namespace {
std::size_t stringEntryOf(uint64_t slot) {
    return static_cast<std::size_t>(slot & UINT32_MAX) - 1;
}
uint64_t textHash(std::string_view text) {
    return std::hash<std::string_view>()(text);
}
} // namespace

bool NQBinaryPlistWriter::slotHoldsText(uint64_t slot, uint64_t hash, std::string_view text) const {
    return (slot & ~uint64_t(UINT32_MAX)) == (hash & ~uint64_t(UINT32_MAX)) &&
           keptText(stringEntryOf(slot)) == text;
}

std::optional<NQBinaryPlistWriter::FoundString> NQBinaryPlistWriter::findString(std::string_view text) const {
    const uint64_t hash = textHash(text);
    const uint64_t slot =
        _stringSlots.find(hash, [&](uint64_t slot) { return slotHoldsText(slot, hash, text); });
    if (slot == 0) {
        return std::nullopt;
    }
    const StringEntry& entry = _stringEntries[stringEntryOf(slot)];
    return FoundString{entry.ref, entry.number};
}

NQBinaryPlistWriter::StringEntry& NQBinaryPlistWriter::stringEntry(std::string_view text) {
    const uint64_t hash = textHash(text);
    // A slot keeps the half of its text's hash that picks it: growing the table hashes no text again.
    _stringSlots.reserveOneMore([](uint64_t slot) { return slot & ~uint64_t(UINT32_MAX); });
    uint64_t& slot =
        _stringSlots.slotFor(hash, [&](uint64_t slot) { return slotHoldsText(slot, hash, text); });
    if (slot != 0) {
        return _stringEntries[stringEntryOf(slot)];
    }
    slot = (hash & ~uint64_t(UINT32_MAX)) | (static_cast<uint64_t>(_stringEntries.size()) + 1);
    _stringSlots.added();
    const Ref ref = begin();
    if (isAscii(text)) {
        appendMarker(_out, markerAscii, text.size());
        _out.insert(_out.end(), text.begin(), text.end());
    } else {
        appendMarker(_out, markerUtf16, utf16Length(text));
        uint64_t units = 0;
        appendUtf16(_out, text, units);
    }
    _stringEntries.push_back({_texts.size(), ref, noEntry});
    _texts.append(text);
    return _stringEntries.back();
}

NQBinaryPlistWriter::Ref NQBinaryPlistWriter::addData(std::span<const uint8_t> bytes) {
    Ref ref = begin();
    appendMarker(_out, markerData, bytes.size());
    _out.insert(_out.end(), bytes.begin(), bytes.end());
    return ref;
}

NQBinaryPlistWriter::Ref NQBinaryPlistWriter::addUID(UID value) {
    // An archive names each of its objects by UID, often many times: values
    // up to about the number of objects are found by index, without a hash.
    constexpr std::size_t slack = 1 << 16;
    if (value >= count() + slack) {
        return addScalar(Kind::UID, value);
    }
    // Filled only as far as the values met: the vector's own growth leaves
    // the rest of its room untouched, so that it takes no memory yet.
    if (value >= _uidObjects.size()) {
        _uidObjects.resize(static_cast<std::size_t>(value) + 1, noEntry);
    }
    if (_uidObjects[value] == noEntry) {
        _uidObjects[value] = begin();
        appendScalar(Kind::UID, value);
    }
    return _uidObjects[value];
}

NQBinaryPlistWriter::Ref NQBinaryPlistWriter::addUIDPlaceholder() {
    Ref ref = begin();
    _placeholders.emplace_back(ref, _lastOffset);
    _out.push_back(static_cast<uint8_t>(markerUID | (sizeof(UID) - 1)));
    appendBigEndian(_out, 0, sizeof(UID));
    return ref;
}

void NQBinaryPlistWriter::setUID(Ref placeholder, UID value) {
    std::array<uint8_t, sizeof(UID)> bytes;
    for (std::size_t i = 0; i < sizeof(UID); ++i) {
        bytes[i] = static_cast<uint8_t>(value >> (8 * (sizeof(UID) - 1 - i)));
    }
    const auto found = std::lower_bound(_placeholders.begin(), _placeholders.end(),
                                        std::pair<Ref, uint64_t>(placeholder, 0));
    const uint64_t position = found->second + 1;
    if (position >= _written) {
        std::copy(bytes.begin(), bytes.end(),
                  _out.begin() + static_cast<std::ptrdiff_t>(position - _written));
    } else {
        _output->overwrite(position, bytes);
    }
}

NQBinaryPlistWriter::Ref NQBinaryPlistWriter::addArray(std::span<const Ref> items) {
    Ref ref = begin();
    appendMarker(_out, markerArray, items.size());
    uint8_t* at = appendRoom(items.size() * referenceSize);
    for (Ref item : items) {
        at = putReference(at, item);
    }
    return ref;
}

NQBinaryPlistWriter::Ref NQBinaryPlistWriter::addDictionary(std::span<const std::pair<Ref, Ref>> members) {
    Ref ref = begin();
    appendMarker(_out, markerDictionary, members.size());
    uint8_t* keys = appendRoom(members.size() * 2 * referenceSize);
    uint8_t* values = keys + members.size() * referenceSize;
    for (const auto& [key, value] : members) {
        keys = putReference(keys, key);
        values = putReference(values, value);
    }
    return ref;
}

NQBinaryPlistWriter::Ref NQBinaryPlistWriter::addLongArray(const std::deque<Ref>& items) {
    Ref ref = begin();
    appendMarker(_out, markerArray, items.size());
    auto item = items.begin();
    for (std::size_t left = items.size(); left > 0;) {
        if (_out.size() + referenceSize > chunkSize) {
            handOn();
            _out.reserve(chunkSize);
        }
        const std::size_t run = std::min(left, (chunkSize - _out.size()) / referenceSize);
        uint8_t* at = appendRoom(run * referenceSize);
        for (std::size_t i = 0; i < run; ++i, ++item) {
            at = putReference(at, *item);
        }
        left -= run;
    }
    return ref;
}

template <typename Visit> void NQBinaryPlistWriter::forEachOffset(Visit visit) const {
    auto far = _farOffsets.begin();
    uint64_t offset = 0;
    for (const uint8_t step : _offsetSteps) {
        offset = step == farStep ? *far++ : offset + step;
        visit(offset);
    }
}

void NQBinaryPlistWriter::endPart() {
    _uidObjects = {};
    _stringSlots = {};
    _stringEntries = {};
    _texts = {};
    _scalarCache = {};
}

void NQBinaryPlistWriter::readyPart(Ref base, std::span<const UID> uids,
                                    std::span<const std::pair<Ref, Ref>> sameStrings) {
    // The list's reference of each of the part's own objects, when some of them are the list's.
    std::vector<Ref> listRefs;
    if (!sameStrings.empty()) {
        listRefs.resize(count());
        std::iota(listRefs.begin(), listRefs.end(), base);
        for (const auto& [own, list] : sameStrings) {
            listRefs[own] = list;
        }
    }
    auto reference = [&](uint32_t ref) {
        if ((ref & outsideBit) != 0) {
            return ref & ~outsideBit;
        }
        return listRefs.empty() ? base + ref : listRefs[ref];
    };
    auto uid = [&](uint32_t value) { return (value & outsideBit) != 0 ? value & ~outsideBit : uids[value]; };
    // The part's bytes: its chunks handed on, then the one being written;
    // an object never spans two of them.
    std::vector<std::span<uint8_t>> pieces(_kept->chunks().begin(), _kept->chunks().end());
    pieces.emplace_back(_out);
    std::size_t piece = 0;
    uint64_t pieceStart = 0;
    auto placeholder = _placeholders.begin();
    Ref ref = 0;
    auto ready = [&](uint64_t start, uint64_t end) {
        while (start >= pieceStart + pieces[piece].size()) {
            pieceStart += pieces[piece++].size();
        }
        const std::span<uint8_t> object = pieces[piece].subspan(static_cast<std::size_t>(start - pieceStart),
                                                                static_cast<std::size_t>(end - start));
        const uint8_t marker = object[0];
        if (placeholder != _placeholders.end() && placeholder->first == ref) {
            ++placeholder;
        } else if ((marker & 0xF0) == markerUID) {
            uint32_t value = 0;
            std::memcpy(&value, object.data() + 1, sizeof(value));
            putBigEndian(object.data() + 1, uid(std::byteswap(value)), sizeof(value));
        } else if ((marker & 0xF0) == markerArray || (marker & 0xF0) == markerDictionary) {
            // The marker, its count when it takes one of its own, then four bytes per reference.
            const std::size_t header =
                (marker & 0x0F) != 0x0F ? 1 : 2 + (std::size_t(1) << (object[1] & 0x0F));
            for (std::size_t at = header; at < object.size(); at += referenceSize) {
                uint32_t value = 0;
                std::memcpy(&value, object.data() + at, referenceSize);
                putReference(object.data() + at, reference(std::byteswap(value)));
            }
        }
        ++ref;
    };
    std::optional<uint64_t> previous;
    forEachOffset([&](uint64_t start) {
        if (previous) {
            ready(*previous, start);
        }
        previous = start;
    });
    if (previous) {
        ready(*previous, _written + _out.size());
    }
}

void NQBinaryPlistWriter::appendPart(NQBinaryPlistWriter&& part) {
    if (!part._out.empty()) {
        part.handOn();
    }
    if (!_out.empty()) {
        handOn();
    }
    const uint64_t start = _written;
    const Ref base = static_cast<Ref>(_count);
    for (std::vector<uint8_t>& chunk : part._kept->chunks()) {
        _written += chunk.size();
        _output->take(chunk);
    }
    // Only the step to the part's first object (which starts the part) is
    // new: the steps between its objects stay as they are and its far starts
    // move by where it lands, so that its offsets go in whole, not one by one.
    if (part._count > 0) {
        addOffset(start);
        _offsetSteps.insert(_offsetSteps.end(), std::next(part._offsetSteps.begin()),
                            part._offsetSteps.end());
        const std::size_t far = _farOffsets.size();
        _farOffsets.insert(_farOffsets.end(), std::next(part._farOffsets.begin()), part._farOffsets.end());
        for (auto moved = _farOffsets.begin() + static_cast<std::ptrdiff_t>(far); moved != _farOffsets.end();
             ++moved) {
            *moved += start;
        }
        _count += part._count - 1;
        _lastOffset = start + part._lastOffset;
    }
    for (const auto& [ref, position] : part._placeholders) {
        _placeholders.emplace_back(base + ref, start + position);
    }
    for (std::vector<uint8_t>& chunk : part._kept->chunks()) {
        _keptBlocks = _spares->keep(chunk) || _keptBlocks;
    }
    nextChunk();
}

std::vector<std::span<const uint8_t>> NQBinaryPlistWriter::finish(Ref top) {
    const uint64_t offsetTableOffset = _written + _out.size();
    const uint64_t objectCount = count();
    const std::size_t offsetSize = widthFor(_lastOffset);
    auto step = _offsetSteps.begin();
    auto far = _farOffsets.begin();
    uint64_t offset = 0;
    // As many offsets at a time as the chunk has room for.
    for (std::size_t left = _offsetSteps.size(); left > 0;) {
        if (_out.size() + offsetSize > chunkSize) {
            handOn();
        }
        const std::size_t run = std::min(left, (chunkSize - _out.size()) / offsetSize);
        uint8_t* at = appendRoom(run * offsetSize);
        switch (offsetSize) {
        case 1:
            putOffsets<uint8_t>(at, run, step, far, offset, farStep);
            break;
        case 2:
            putOffsets<uint16_t>(at, run, step, far, offset, farStep);
            break;
        case 4:
            putOffsets<uint32_t>(at, run, step, far, offset, farStep);
            break;
        default:
            putOffsets<uint64_t>(at, run, step, far, offset, farStep);
            break;
        }
        left -= run;
    }
    // Trailer: six unused bytes, the two widths, then object count, top object and offset-table offset.
    _out.insert(_out.end(), 6, 0);
    _out.push_back(static_cast<uint8_t>(offsetSize));
    _out.push_back(static_cast<uint8_t>(referenceSize));
    appendBigEndian(_out, objectCount, 8);
    appendBigEndian(_out, top, 8);
    appendBigEndian(_out, offsetTableOffset, 8);
    handOn();
    if (!_kept) {
        return {};
    }
    return {_kept->chunks().begin(), _kept->chunks().end()};
}

std::vector<uint8_t> NQBinaryPlistWriter::write(Ref top) {
    finish(top);
    std::vector<std::vector<uint8_t>>& chunks = _kept->chunks();
    std::vector<uint8_t> bytes;
    if (chunks.size() == 1) {
        bytes = std::move(chunks.front());
    } else {
        bytes.reserve(_kept->size());
        // Each chunk goes once it is copied, so that the list is held about once.
        for (std::vector<uint8_t>& chunk : chunks) {
            bytes.insert(bytes.end(), chunk.begin(), chunk.end());
            std::vector<uint8_t>().swap(chunk);
        }
    }
    reset();
    return bytes;
}
