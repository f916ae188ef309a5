/*
 * Tests the binary property list reader and writer against hand-made bytes, against each other and
 * against libplist. RawPlist lays out lists byte by byte, so a case can falsify one part and
 * expect the reader to refuse it. buildMixed and the loops in the tests drive the writer, whose
 * containers are built from the Refs of objects added earlier, so children come before their
 * parents. What the writer gives goes through the reader, and often through libplist too, and the
 * two resulting values are compared. The large lists repeat this for input that is written in
 * chunks or read in stretches.
 */
#include "NQFoundation/archiving/NQBinaryPlistReader.h"
#include "NQFoundation/archiving/NQBinaryPlistWriter.h"
#include "PlistTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>

using Ref = NQBinaryPlistWriter::Ref;

namespace {

// A binary property list laid out by hand: the objects' bytes in order, then
// the offset table and the trailer, each of which a case may falsify.
struct RawPlist {
    // Each entry is one encoded object, marker byte included. Its index here is the number by
    // which other objects and top refer to it.
    std::vector<std::vector<uint8_t>> objects;
    uint64_t top = 0;
    uint8_t offsetSize = 1;
    // Written to the trailer only. The objects must already spell their references in this width,
    // because bytes() does not encode them again.
    uint8_t referenceSize = 1;
    // Left empty, the trailer gets the true number of objects. Setting it changes the trailer
    // alone: the offset table keeps one entry for each object.
    std::optional<uint64_t> count;
    std::optional<uint64_t> tableOffset;
    // Given an object's index and true offset, answers the offset to write in the table. The
    // object's own bytes stay where they are.
    std::function<uint64_t(std::size_t, uint64_t)> offsetOf = [](std::size_t, uint64_t offset) {
        return offset;
    };

    std::vector<uint8_t> bytes() const {
        std::vector<uint8_t> out{'b', 'p', 'l', 'i', 's', 't', '0', '0'};
        std::vector<uint64_t> offsets;
        for (const auto& object : objects) {
            // Both sizes are read before the object is appended, so they are its index and its
            // true offset. For validRaw() the offsets are 8, 12, 15, 17, 20 and 22, and the table
            // starts at 23.
            offsets.push_back(offsetOf(offsets.size(), out.size()));
            out.insert(out.end(), object.begin(), object.end());
        }
        // Has to be taken before the loop below appends the table and makes out longer.
        uint64_t table = out.size();
        for (uint64_t offset : offsets) {
            append(out, offset, offsetSize);
        }
        // The trailer is 32 bytes long: six zeros, the two widths, then the count, the top and the
        // table offset in eight bytes each.
        out.insert(out.end(), 6, 0);
        out.push_back(offsetSize);
        out.push_back(referenceSize);
        append(out, count.value_or(objects.size()), 8);
        append(out, top, 8);
        append(out, tableOffset.value_or(table), 8);
        return out;
    }
    static void append(std::vector<uint8_t>& out, uint64_t value, std::size_t width) {
        for (std::size_t i = width; i > 0; --i) {
            // Writes the highest byte first. Widths above 8 get zeros in front, since shifting a
            // 64-bit value by 64 or more is undefined: at width 9, the offset 8 becomes eight
            // zeros and an 8. Width 0 writes nothing.
            out.push_back(i > 8 ? 0 : static_cast<uint8_t>(value >> (8 * (i - 1))));
        }
    }
};

// ["ab", 5, {"k": true}]
RawPlist validRaw() {
    RawPlist plist;
    // Object 0 refers to objects 1, 2 and 3, and the dictionary, object 3, to its key 4 and value
    // 5. The malformed cases replace objects by these numbers. Object 5 comes last, so an object
    // cut short there has no other object after it to borrow bytes from.
    plist.objects = {{0xA3, 1, 2, 3}, {0x52, 'a', 'b'}, {0x10, 5}, {0xD1, 4, 5}, {0x51, 'k'}, {0x09}};
    return plist;
}

} // namespace

TEST(NQBinaryPlist, HandMadeListReads) {
    auto bytes = validRaw().bytes();
    auto plist = NQBinaryPlistReader::read(bytes);
    ASSERT_TRUE(plist.has_value()) << plist.error().description();
    auto items = plist->items(plist->top());
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(plist->string(items[0]), "ab");
    EXPECT_EQ(plist->integer(items[1]), 5);
    auto value = plist->find(items[2], "k");
    ASSERT_TRUE(value.has_value());
    EXPECT_TRUE(plist->boolean(*value));
    EXPECT_FALSE(plist->find(items[2], "missing").has_value());
}

TEST(NQBinaryPlist, DictionaryKeysOfOneTextAreOneEntry) {
    // [{"k": "v"}, {"k" (as UTF-16): "v"}, {"v": 5}]
    RawPlist raw;
    // The first two dictionaries take their keys from objects 4 and 5, the same text in two
    // encodings, and share object 6 as their value. The third uses object 6 as its key.
    raw.objects = {{0xA3, 1, 2, 3}, {0xD1, 4, 6},   {0xD1, 5, 6}, {0xD1, 6, 7},
                   {0x51, 'k'},     {0x61, 0, 'k'}, {0x51, 'v'},  {0x10, 5}};
    auto bytes = raw.bytes();
    auto plist = NQBinaryPlistReader::read(bytes);
    ASSERT_TRUE(plist.has_value()) << plist.error().description();
    auto items = plist->items(plist->top());
    ASSERT_EQ(items.size(), 3u);
    const auto key = plist->keys(items[0])[0];
    // The keys came from different objects, so equal references show that the reader merged them
    // by text and not by position or encoding.
    EXPECT_EQ(plist->keys(items[1])[0], key);
    EXPECT_EQ(plist->keyString("k"), key);
    EXPECT_EQ(plist->string(plist->values(items[1])[0]), "v");
    // A text used as a key elsewhere is still its own entry as a value.
    EXPECT_EQ(plist->keyString("v"), plist->keys(items[2])[0]);
    // Object 6 is a key in the third dictionary, but as a value it is still reported under its own
    // number.
    EXPECT_EQ(plist->values(items[0])[0], 6u);
    EXPECT_FALSE(plist->keyString("missing").has_value());
    EXPECT_FALSE(plist->keyString("").has_value());
}

TEST(NQBinaryPlist, ReadListOutlivesItsData) {
    // ["ab", <01 02 03>]
    RawPlist raw;
    raw.objects = {{0xA2, 1, 2}, {0x52, 'a', 'b'}, {0x43, 1, 2, 3}};
    // Declared outside the block so that the reader is used after the bytes it was made from are
    // destroyed.
    std::optional<NQBinaryPlistReader> plist;
    {
        auto bytes = raw.bytes();
        auto read = NQBinaryPlistReader::read(bytes);
        ASSERT_TRUE(read.has_value()) << read.error().description();
        plist.emplace(std::move(*read));
        // Clearing the bytes before they are freed makes the test dependable: a reader still
        // pointing into them would see zeros, not old contents that happened to survive.
        std::ranges::fill(bytes, 0);
    }
    auto items = plist->items(plist->top());
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(plist->string(items[0]), "ab");
    const std::vector<uint8_t> expected{1, 2, 3};
    EXPECT_TRUE(std::ranges::equal(plist->data(items[1]), expected));
}

TEST(NQBinaryPlist, MalformedListsAreRefused) {
    using Edit = std::function<void(RawPlist&)>;
    auto object = [](std::size_t index, std::vector<uint8_t> bytes) {
        // The copy capture is needed because index and bytes are parameters, gone by the time the
        // edit runs.
        return [=](RawPlist& plist) { plist.objects[index] = bytes; };
    };
    // The edits rely on the layout of validRaw(): six objects numbered 0 to 5 from offset 8, and
    // the table at 23. So 6 is the first top out of range, and 40 lies beyond the objects. A table
    // offset of UINT64_MAX - 2 plus six one-byte entries wraps around to 3, which a plain check of
    // the sum would accept.
    const std::pair<const char*, Edit> cases[] = {
        {"offset width 0", [](RawPlist& p) { p.offsetSize = 0; }},
        {"offset width 9", [](RawPlist& p) { p.offsetSize = 9; }},
        {"reference width 0", [](RawPlist& p) { p.referenceSize = 0; }},
        {"no objects", [](RawPlist& p) { p.count = 0; }},
        {"more objects than the table holds", [](RawPlist& p) { p.count = 1000; }},
        {"a huge object count", [](RawPlist& p) { p.count = UINT64_MAX; }},
        {"top out of range", [](RawPlist& p) { p.top = 6; }},
        {"table offset past the end", [](RawPlist& p) { p.tableOffset = 10'000; }},
        {"table offset in the header", [](RawPlist& p) { p.tableOffset = 3; }},
        {"table offset wrapping around", [](RawPlist& p) { p.tableOffset = UINT64_MAX - 2; }},
        {"object offset in the header",
         [](RawPlist& p) { p.offsetOf = [](std::size_t i, uint64_t o) { return i == 2 ? 2 : o; }; }},
        {"object offset in the table",
         [](RawPlist& p) { p.offsetOf = [](std::size_t i, uint64_t o) { return i == 2 ? 40 : o; }; }},
        {"objects sharing bytes", [](RawPlist& p) { p.offsetOf = [](std::size_t, uint64_t) { return 8; }; }},
        {"unknown marker 0x70", object(2, {0x70})},
        {"unknown marker 0x90", object(2, {0x90, 0})},
        {"unknown marker 0xF0", object(2, {0xF0})},
        {"unknown marker 0x01", object(2, {0x01})},
        {"integer of 32 bytes", object(2, {0x15, 0, 0})},
        {"truncated integer", object(5, {0x13, 0, 0})},
        {"integer above 64 bits", object(2, {0x14, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0})},
        {"real of one byte", object(2, {0x20, 0})},
        {"date of four bytes", object(2, {0x32, 0, 0, 0, 0})},
        {"string longer than the data", object(1, {0x5F, 0x13, 0, 0, 0, 0, 0, 0, 0x10, 0})},
        {"string with a count above 2^63", object(1, {0x5F, 0x13, 0x80, 0, 0, 0, 0, 0, 0, 0})},
        {"count that is not an integer", object(1, {0x5F, 0x22, 0, 0, 0, 0})},
        {"count cut off", object(5, {0x5F})},
        {"ASCII string with an 8-bit byte", object(1, {0x52, 'a', 0xC3})},
        {"UTF-16 string cut in half", object(5, {0x61, 0})},
        {"data longer than the data", object(5, {0x43, 1})},
        {"UID of five bytes", object(2, {0x84, 0, 0, 0, 0, 1})},
        {"reference out of range", object(0, {0xA3, 1, 2, 9})},
        {"dictionary cut off", object(3, {0xD2, 4, 5})},
    };
    for (const auto& [label, edit] : cases) {
        SCOPED_TRACE(label);
        // Each case starts from a new valid list, so edits do not add up and a refusal comes from
        // the one named in the trace.
        RawPlist raw = validRaw();
        edit(raw);
        auto bytes = raw.bytes();
        auto plist = NQBinaryPlistReader::read(bytes);
        EXPECT_FALSE(plist.has_value());
    }
    // Input too short to hold a trailer, from no bytes at all to a bare header, and a list in the
    // XML format must be refused as well.
    for (std::string_view text : {std::string_view(), std::string_view("bplist00"),
                                  std::string_view("<?xml version=\"1.0\"?><plist/>")}) {
        auto plist =
            NQBinaryPlistReader::read(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
        EXPECT_FALSE(plist.has_value()) << text;
    }
}

TEST(NQBinaryPlist, ReaderTakesEveryWellFormedEncoding) {
    RawPlist raw;
    raw.offsetSize = 3; // any width from 1 to 8
    // This is why the references in the array and the set below are pairs such as 0, 1.
    raw.referenceSize = 2;
    raw.objects = {
        {0xAF, 0x10, 8, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8}, // eight items, count in an integer
        {0x22, 0x3F, 0xC0, 0, 0},                                        // 1.5 as a 32-bit real
        {0x00},                                                          // null
        {0x14, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x80, 0, 0, 0, 0, 0, 0,
         0},                            // INT64_MIN in 16 bytes
        {0x62, 0xD8, 0x3D, 0xDE, 0x00}, // "😀" as a surrogate pair
        {0x61, 0xDC, 0x00},             // a lone low surrogate
        {0xC2, 0, 2, 0, 3},             // a set
        {0x82, 1, 0, 0},                // a UID of three bytes
        {0x10, 0xFF},                   // 255: one byte is unsigned
    };
    auto bytes = raw.bytes();
    auto plist = NQBinaryPlistReader::read(bytes);
    ASSERT_TRUE(plist.has_value()) << plist.error().description();
    // Objects 1 to 8, through the references the reader answers.
    auto item = plist->items(plist->top());
    ASSERT_EQ(item.size(), 8u);
    EXPECT_EQ(plist->real(item[0]), 1.5);
    EXPECT_EQ(plist->kind(item[1]), NQBinaryPlistReader::Kind::Null);
    // The upper eight bytes are all ones, which only extend the sign of the lower half, so the
    // number fits a signed 64-bit integer. The refused 16-byte integer in the malformed cases has
    // a 1 there instead.
    EXPECT_EQ(plist->integer(item[2]), INT64_MIN);
    EXPECT_FALSE(plist->isUnsigned(item[2]));
    EXPECT_EQ(plist->string(item[3]), "😀");
    // A surrogate without its partner does not make the list malformed: it reads as one
    // replacement character.
    EXPECT_EQ(plist->string(item[4]), "\uFFFD");
    EXPECT_EQ(plist->kind(item[5]), NQBinaryPlistReader::Kind::Set);
    EXPECT_EQ(plist->kind(item[6]), NQBinaryPlistReader::Kind::UID);
    // The three bytes 1, 0, 0 are read highest first: 1 * 65536.
    EXPECT_EQ(plist->uid(item[6]), 0x10000u);
    EXPECT_EQ(plist->integer(item[7]), 255);
}

TEST(NQBinaryPlist, UIDsAreHeldInTheReferencesToThemWithTheirWholeValue) {
    RawPlist raw;
    raw.referenceSize = 1;
    raw.objects = {
        {0xA5, 1, 2, 3, 4, 1},          // an array referring to object 1 twice
        {0x83, 0x7F, 0xFF, 0xFF, 0xFF}, // the largest UID held in a reference
        {0x83, 0x80, 0, 0, 0},          // UIDs above it are entries of their own
        {0x83, 0xFF, 0xFF, 0xFF, 0xFF}, {0x80, 0},
    };
    auto bytes = raw.bytes();
    auto plist = NQBinaryPlistReader::read(bytes);
    ASSERT_TRUE(plist.has_value()) << plist.error().description();
    auto item = plist->items(plist->top());
    // Follows the order of references in the array, so the first UID appears again at the end.
    const std::vector<uint64_t> expected = {0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0, 0x7FFFFFFF};
    ASSERT_EQ(item.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(plist->kind(item[i]), NQBinaryPlistReader::Kind::UID) << i;
        EXPECT_EQ(plist->uid(item[i]), expected[i]) << i;
    }
    // Of the five objects, the UIDs 0x7FFFFFFF and 0 take no entry, which leaves 5 - 2 = 3.
    EXPECT_EQ(plist->count(), 3u) << "the array and the two UIDs too large to be held";

    // A UID on its own is the top.
    raw.objects = {{0x81, 0x30, 0x39}};
    // The bytes are a temporary, gone after this statement, so the checks below also depend on the
    // reader owning what it needs.
    auto alone = NQBinaryPlistReader::read(raw.bytes());
    ASSERT_TRUE(alone.has_value()) << alone.error().description();
    EXPECT_EQ(alone->kind(alone->top()), NQBinaryPlistReader::Kind::UID);
    // 0x30 * 256 + 0x39 = 12288 + 57 = 12345.
    EXPECT_EQ(alone->uid(alone->top()), 12345u);
}

namespace {

// A list with every kind, widths and counts that need their longer forms,
// and 70000 entries so that references take four bytes.
Ref buildMixed(NQBinaryPlistWriter& writer) {
    // Seventeen bytes, as a count of 15 or more no longer fits in the marker byte. The
    // fifteen-character string below sits right on that limit.
    const uint8_t bytes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    // LibplistReadsWhatTheWriterWrites looks up entries 8, 9, 19, 20 and 27 by position, so new
    // kinds belong after the present ones.
    std::vector<Ref> items = {
        writer.addBoolean(true),
        writer.addBoolean(false),
        writer.addInteger(0),
        writer.addInteger(255),
        writer.addInteger(256),
        writer.addInteger(65536),
        writer.addInteger(int64_t(1) << 32),
        writer.addInteger(-1),
        writer.addInteger(INT64_MIN),
        writer.addUnsignedInteger(UINT64_MAX),
        writer.addUnsignedInteger(uint64_t(INT64_MAX) + 1),
        writer.addUnsignedInteger(7),
        writer.addReal(-0.0),
        writer.addReal(std::numeric_limits<double>::quiet_NaN()),
        writer.addReal(std::numeric_limits<double>::infinity()),
        writer.addDate(12.5),
        writer.addDate(700000000.75),
        writer.addString(""),
        writer.addString("fifteen chars!!"),
        writer.addString("Grüße, 日本語 😀"),
        writer.addString("broken \xC3 and \xED\xA0\x80 UTF-8"),
        writer.addData({}),
        writer.addData(bytes),
        writer.addUID(0),
        writer.addUID(300),
        writer.addUID(70000),
        writer.addUID(UINT32_MAX),
    };
    std::vector<Ref> many;
    // 70000 different strings are more than the 65536 objects that two-byte references can number.
    for (int i = 0; i < 70000; ++i) {
        many.push_back(writer.addString("s" + std::to_string(i)));
    }
    items.push_back(writer.addArray(many));
    // items.back() is the array just added, so the dictionary and the top array share one object.
    // This has to be read before the dictionary itself is pushed.
    std::pair<Ref, Ref> members[] = {{writer.addString("many"), items.back()},
                                     {writer.addString("x"), items[0]}};
    items.push_back(writer.addDictionary(members));
    return writer.addArray(items);
}

} // namespace

TEST(NQBinaryPlist, LibplistReadsWhatTheWriterWrites) {
    NQBinaryPlistWriter writer;
    Ref top = buildMixed(writer);
    auto bytes = writer.write(top);
    PlistPointer oracle = libplistFromBinary(bytes);
    ASSERT_TRUE(oracle);
    auto ours = NQBinaryPlistReader::read(bytes);
    ASSERT_TRUE(ours.has_value()) << ours.error().description();
    // The expected value comes from libplist alone, so a mistake shared by our writer and reader
    // would still show up as a difference.
    NQValue expected = valueFromLibplist(oracle.get());
    EXPECT_EQ(firstDifference(valueFromReader(*ours, ours->top()), expected), "");
    // The lone 0xC3 gives one replacement character. The three bytes ED A0 80 encode a surrogate,
    // which UTF-8 forbids, and give one for each byte.
    EXPECT_EQ(expected.at(20).stringView(), "broken \uFFFD and \uFFFD\uFFFD\uFFFD UTF-8");
    EXPECT_EQ(expected.at(19).stringView(), "Grüße, 日本語 😀");
    EXPECT_EQ(expected.at(27).size(), 70000u);
    // Entry 9 is UINT64_MAX, which does not fit a signed integer; entry 8 is INT64_MIN, which
    // does.
    EXPECT_TRUE(ours->isUnsigned(ours->items(ours->top())[9]));
    EXPECT_FALSE(ours->isUnsigned(ours->items(ours->top())[8]));
    std::string xml = libplistToXml(oracle.get());
    // The XML text shows the sign libplist gave the numbers: UINT64_MAX must not appear as -1.
    EXPECT_NE(xml.find("<integer>18446744073709551615</integer>"), std::string::npos);
    EXPECT_NE(xml.find("<integer>9223372036854775808</integer>"), std::string::npos);
    EXPECT_NE(xml.find("<integer>-9223372036854775808</integer>"), std::string::npos);
}

TEST(NQBinaryPlist, WriterWritesEachScalarAndStringOnce) {
    NQBinaryPlistWriter writer;
    Ref first = writer.addString("name.nq");
    EXPECT_EQ(writer.addString("name.nq"), first);
    // Integers are matched by value, whichever method adds them.
    EXPECT_EQ(writer.addInteger(5), writer.addUnsignedInteger(5));
    // The two zeros compare equal with ==, so the writer has to tell them apart in some other way,
    // or the sign of -0.0 would be lost.
    EXPECT_NE(writer.addReal(0.0), writer.addReal(-0.0));
    EXPECT_NE(writer.addInteger(1), writer.addBoolean(true));
    // Placeholders are never shared, because each may be given a different number later with
    // setUID.
    EXPECT_NE(writer.addUIDPlaceholder(), writer.addUIDPlaceholder());
}

// However many strings a list holds, each is written once; scalars met
// before the list grew are still found after it.
TEST(NQBinaryPlist, WriterWritesEachStringOnceHoweverManyItHolds) {
    NQBinaryPlistWriter writer;
    // Added before the strings, so that the lookups after the loop meet scalars stored when the
    // list was still small.
    const Ref yes = writer.addBoolean(true);
    const Ref real = writer.addReal(2.5);
    std::vector<Ref> first;
    for (int i = 0; i < 200000; ++i) {
        // Every third string starts with a letter outside ASCII, so both kinds of text take part
        // in the search for duplicates. The number makes each string unique.
        first.push_back(writer.addString((i % 3 == 0 ? "é " : "text ") + std::to_string(i)));
    }
    // The second pass adds each string again. An unchanged count shows that none was written
    // twice, beyond the equal references alone.
    const std::size_t count = writer.count();
    for (int i = 0; i < 200000; ++i) {
        ASSERT_EQ(writer.addString((i % 3 == 0 ? "é " : "text ") + std::to_string(i)), first[i]) << i;
    }
    EXPECT_EQ(writer.count(), count);
    EXPECT_EQ(writer.addBoolean(true), yes);
    EXPECT_EQ(writer.addReal(2.5), real);
    EXPECT_NE(writer.addString("text 1"), writer.addString("text 10")) << "a prefix is another string";
    EXPECT_NE(writer.addString(""), writer.addString("text 1"));

    auto read = NQBinaryPlistReader::read(writer.write(writer.addArray(first)));
    ASSERT_TRUE(read.has_value()) << read.error().description();
    auto items = read->items(read->top());
    ASSERT_EQ(items.size(), first.size());
    EXPECT_EQ(read->string(items[3]), "é 3");
    EXPECT_EQ(read->string(items[199999]), "text 199999");
}

TEST(NQBinaryPlist, ANumberedStringKeepsTheNumberItsCallerGaveItsObject) {
    NQBinaryPlistWriter writer;
    std::vector<Ref> numbered;
    // Stands for the caller's own numbering. It records each object it is asked about and answers
    // 101 for the first, 102 for the second. A second call for one object would therefore show
    // both in the list and in the number.
    auto number = [&](Ref ref) {
        numbered.push_back(ref);
        return static_cast<uint32_t>(100 + numbered.size());
    };
    const Ref key = writer.addString("name.nq");
    // The string was already added as an ordinary object, so the callback receives that object's
    // Ref, key, and no new one.
    EXPECT_EQ(writer.addNumberedString("name.nq", number), 101u);
    EXPECT_EQ(writer.addNumberedString("title", number), 102u);
    // The number given before is answered without running the callback, so numbered keeps its two
    // entries.
    EXPECT_EQ(writer.addNumberedString("name.nq", number), 101u);
    EXPECT_EQ(writer.addString("title"), numbered.back()) << "numbering a string object adds no other";
    EXPECT_EQ(numbered, (std::vector<Ref>{key, numbered.back()})) << "each string object is numbered once";
}

TEST(NQBinaryPlist, ReaderTakesWhatLibplistWrites) {
    // Round trip through libplist's writer, whose choices of widths and layout differ from ours.
    NQBinaryPlistWriter writer;
    auto bytes = writer.write(buildMixed(writer));
    PlistPointer oracle = libplistFromBinary(bytes);
    ASSERT_TRUE(oracle);
    // libplist writes the tree it has just read, so the reader is compared with the very tree
    // these bytes came from.
    auto rewritten = libplistToBinary(oracle.get());
    auto ours = NQBinaryPlistReader::read(rewritten);
    ASSERT_TRUE(ours.has_value()) << ours.error().description();
    EXPECT_EQ(firstDifference(valueFromReader(*ours, ours->top()), valueFromLibplist(oracle.get())), "");
}

// A list of several megabytes is kept in chunks: a UID written first and set
// last, a string met again chunks later, and data larger than a chunk all
// read back, through the pieces as through the whole bytes, and libplist agrees.
TEST(NQBinaryPlist, ListsLargerThanAChunkReadBack) {
    NQBinaryPlistWriter writer;
    // Added first, so its bytes lie in the first chunk, far behind the end of the list when setUID
    // changes them.
    const Ref placeholder = writer.addUIDPlaceholder();
    std::vector<Ref> items{placeholder};
    for (int i = 0; i < 300000; ++i) {
        items.push_back(writer.addString("string number " + std::to_string(i)));
    }
    const Ref repeated = writer.addString("met again");
    items.push_back(repeated);
    // Three megabytes in a single object.
    const std::vector<uint8_t> large(3u << 20, 0x5A);
    items.push_back(writer.addData(large));
    // The data filled chunks of its own since.
    EXPECT_EQ(writer.addString("met again"), repeated);
    // Comes after the large data, so the number has to be written back into an earlier chunk.
    writer.setUID(placeholder, 123456);
    const Ref top = writer.addArray(items);

    std::vector<uint8_t> joined;
    // The spans do not own their bytes, so they are copied into joined before the writer is reset
    // below.
    std::vector<std::span<const uint8_t>> pieces = writer.finish(top);
    EXPECT_GT(pieces.size(), 2u);
    for (std::span<const uint8_t> piece : pieces) {
        joined.insert(joined.end(), piece.begin(), piece.end());
    }
    auto ours = NQBinaryPlistReader::read(joined);
    ASSERT_TRUE(ours.has_value()) << ours.error().description();
    auto read = ours->items(ours->top());
    ASSERT_EQ(read.size(), items.size());
    EXPECT_EQ(ours->uid(read[0]), 123456u);
    // The placeholder takes index 0, so string i is at i + 1: index 300000 holds number 299999,
    // followed by the repeated string and then the data.
    EXPECT_EQ(ours->string(read[300000]), "string number 299999");
    EXPECT_EQ(ours->string(read[300001]), "met again");
    EXPECT_EQ(ours->data(read[300002]).size(), large.size());
    PlistPointer oracle = libplistFromBinary(joined);
    ASSERT_TRUE(oracle);
    EXPECT_EQ(firstDifference(valueFromReader(*ours, ours->top()), valueFromLibplist(oracle.get())), "");

    // The writer starts again empty.
    writer.reset();
    const Ref alone = writer.addString("alone");
    const std::vector<uint8_t> small = writer.write(alone);
    auto again = NQBinaryPlistReader::read(small);
    ASSERT_TRUE(again.has_value());
    // A single object shows that nothing of the former list is left in the writer.
    EXPECT_EQ(again->count(), 1u);
    EXPECT_EQ(again->string(again->top()), "alone");
}

// A list handed to an output chunk by chunk is byte for byte the list kept
// in memory, a UID placeholder set after its chunk was handed on included.
TEST(NQBinaryPlist, AListHandedToAnOutputIsTheListKeptInMemory) {
    class Collected final : public NQBinaryPlistWriter::Output {
    public:
        // Copies the chunk and hands the vector back empty; clear() keeps its room for the writer
        // to fill again.
        void take(std::vector<uint8_t>& chunk) override {
            bytes.insert(bytes.end(), chunk.begin(), chunk.end());
            chunk.clear();
            ++chunks;
        }
        // The position counts from the start of the whole list, not of a chunk, and the changed
        // bytes must lie within those already taken.
        void overwrite(uint64_t position, std::span<const uint8_t> changed) override {
            std::copy(changed.begin(), changed.end(), bytes.begin() + static_cast<std::ptrdiff_t>(position));
            ++overwrites;
        }
        std::vector<uint8_t> bytes;
        std::size_t chunks = 0;
        std::size_t overwrites = 0;
    };
    // Both writers are driven by this one function, so they get the same calls in the same order
    // and their bytes can be compared.
    auto build = [](NQBinaryPlistWriter& writer) {
        const Ref placeholder = writer.addUIDPlaceholder();
        std::vector<Ref> items{placeholder, buildMixed(writer)};
        for (int i = 0; i < 200000; ++i) {
            // The last 50000 strings repeat the first 50000, so the writer has to recognise texts
            // whose chunks it may have handed on already.
            items.push_back(writer.addString("string number " + std::to_string(i % 150000)));
        }
        writer.setUID(placeholder, 654321);
        return writer.addArray(items);
    };
    NQBinaryPlistWriter kept;
    const std::vector<uint8_t> expected = kept.write(build(kept));
    Collected output;
    NQBinaryPlistWriter handing(&output);
    // The output has received the bytes by then, so no pieces are left to return.
    EXPECT_TRUE(handing.finish(build(handing)).empty());
    EXPECT_GT(output.chunks, 2u);
    // Just the placeholder changes after its chunk was handed on; other bytes are final when the
    // output takes them.
    EXPECT_EQ(output.overwrites, 1u);
    EXPECT_EQ(output.bytes, expected);
    auto read = NQBinaryPlistReader::read(output.bytes);
    ASSERT_TRUE(read.has_value()) << read.error().description();
    EXPECT_EQ(read->uid(read->items(read->top())[0]), 654321u);
}

namespace {

// Counts the top array too. It must stay a multiple of 5, because the entry count expected below
// takes exactly one fifth of the objects to be UIDs: 80000 - 16000 = 64000.
constexpr std::size_t largeObjectCount = 80000;

// [x1, x2, ...] of many objects, read in stretches: integers, ASCII strings
// of a few texts (met again in every stretch), UTF-16 strings, UIDs and
// dictionaries {"k<n>": uid}; offsets and references four bytes wide.
RawPlist largeRaw() {
    RawPlist plist;
    plist.offsetSize = 4;
    plist.referenceSize = 4;
    std::vector<uint8_t> top{0xAF, 0x12};
    // The top array holds the objects after itself, 79999 of them, so its count goes into the
    // four-byte integer started by the byte before.
    RawPlist::append(top, largeObjectCount - 1, 4);
    for (std::size_t i = 1; i < largeObjectCount; ++i) {
        RawPlist::append(top, i, 4);
    }
    plist.objects.push_back(top);
    for (std::size_t i = 1; i < largeObjectCount; ++i) {
        // The kinds repeat every five objects, which puts each of them in every stretch and lets a
        // dictionary find its key and value at a known distance.
        switch (i % 5) {
        case 0: {
            std::vector<uint8_t> integer{0x13};
            RawPlist::append(integer, i, 8);
            plist.objects.push_back(integer);
            break;
        }
        case 1:
            // The digit is i % 7, so these thousands of objects share seven texts, "k0" to "k6".
            plist.objects.push_back({0x52, 'k', static_cast<uint8_t>('0' + i % 7)});
            break;
        case 2:
            plist.objects.push_back({0x62, 0x00, 0xE9, 0x00, static_cast<uint8_t>('0' + i % 10)});
            break;
        case 3:
            // Keeps only the lowest byte of i, so object 258 holds UID 2. The test below expects
            // the same remainder.
            plist.objects.push_back({0x80, static_cast<uint8_t>(i)});
            break;
        default: {
            std::vector<uint8_t> dictionary{0xD1};
            // Three back is the ASCII string and one back the UID. Object 4 takes its key from
            // object 1 and its value from object 3, which makes {"k1": 3}.
            RawPlist::append(dictionary, i - 3, 4);
            RawPlist::append(dictionary, i - 1, 4);
            plist.objects.push_back(dictionary);
            break;
        }
        }
    }
    return plist;
}

} // namespace

TEST(NQBinaryPlist, LargeListsReadInStretchesAsLibplistReadsThem) {
    auto bytes = largeRaw().bytes();
    auto plist = NQBinaryPlistReader::read(bytes);
    ASSERT_TRUE(plist.has_value()) << plist.error().description();
    PlistPointer oracle = libplistFromBinary(bytes);
    ASSERT_TRUE(oracle);
    EXPECT_EQ(firstDifference(valueFromReader(*plist, plist->top()), valueFromLibplist(oracle.get())), "");
    // A fifth of the objects are UIDs, which take no entry; the stretches
    // leave no places between their entries.
    EXPECT_EQ(plist->count(), largeObjectCount - largeObjectCount / 5);
    // Keys of one text are one entry, from whichever stretch they come.
    auto items = plist->items(plist->top());
    ASSERT_EQ(items.size(), largeObjectCount - 1);
    // Objects 4, 9, 14 and so on are the dictionaries. The array leaves itself out, so object i is
    // items[i - 1].
    for (std::size_t i = 4; i < largeObjectCount; i += 5) {
        const auto key = plist->keys(items[i - 1])[0];
        ASSERT_EQ(plist->keyString(plist->string(key)), key) << i;
        EXPECT_EQ(plist->uid(plist->values(items[i - 1])[0]), (i - 1) % 256) << i;
    }
}

// A large list with faults in several stretches tells the first of them,
// as one reading from the start finds it; objects that take more bytes in
// all than the list has overlap, though no stretch alone says so.
TEST(NQBinaryPlist, LargeListsTellTheFirstFaultInTheList) {
    // Near the end of the list, so a fault put here lies in a different stretch from one at object
    // 10 or 20.
    const std::size_t late = largeObjectCount - 12;
    struct Case {
        const char* label;
        std::function<void(RawPlist&)> spoil;
        const char* problem;
    };
    const Case cases[] = {
        {"an unknown marker before a wrong width",
         [&](RawPlist& p) {
             // This case and the next swap the same two faults. A reader that ranked faults by
             // kind, or told whichever stretch failed first, would get one of them wrong.
             p.objects[10] = {0x01};
             p.objects[late] = {0x15, 0, 0};
         },
         "unknown marker"},
        {"a wrong width before an unknown marker",
         [&](RawPlist& p) {
             p.objects[10] = {0x15, 0, 0};
             p.objects[late] = {0x01};
         },
         "invalid integer width"},
        {"a bad offset before a bad reference",
         [&](RawPlist& p) {
             // Offset 2 lies inside the eight-byte header, before any object can start.
             p.offsetOf = [](std::size_t i, uint64_t o) { return i == 20 ? 2 : o; };
             p.objects[late] = {0xD1, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 1};
         },
         "object offset out of range"},
        {"a reference out of range late in the list",
         [&](RawPlist& p) { p.objects[late] = {0xD1, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 1}; },
         "object reference out of range"},
        {"a large object met from every stretch",
         [&](RawPlist& p) {
             std::vector<uint8_t> data{0x4F, 0x12};
             RawPlist::append(data, 400000, 4);
             // The added bytes are zeros: the contents do not matter, only the length of 400000
             // that the count announces.
             data.resize(data.size() + 400000);
             p.objects[5] = data;
             // Offsets are asked for in rising order, so that of object 5 is recorded before a
             // later object needs it. 80000 / 3 is 26666, so objects 26676 and 53342 point at
             // object 5. The vector sits behind a shared pointer because the lambda's own captures
             // are const when it is called.
             p.offsetOf = [offsets = std::make_shared<std::vector<uint64_t>>(largeObjectCount)](std::size_t i,
                                                                                                uint64_t o) {
                 (*offsets)[i] = o;
                 // The object in the first of the list's three stretches, a copy in each of the others.
                 return i % (largeObjectCount / 3) == 10 && i > 10 ? (*offsets)[5] : o;
             };
         },
         "objects overlap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Built anew for each case, so one case's faults do not reach the next.
        RawPlist raw = largeRaw();
        c.spoil(raw);
        auto bytes = raw.bytes();
        auto plist = NQBinaryPlistReader::read(bytes);
        ASSERT_FALSE(plist.has_value());
        // Compares the whole description and not just the problem, so a second fault mentioned
        // along with the first would fail the test.
        EXPECT_EQ(plist.error().description(),
                  NQError::defaultNQErrorWithDeveloperDescription(
                      std::string("The binary property list is corrupted: ") + c.problem + ".")
                      .description());
    }
}
