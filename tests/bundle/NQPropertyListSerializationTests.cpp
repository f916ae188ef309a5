/*
 * Checks that property lists survive writing and reading in the XML and binary formats, and that
 * bad values and bad bytes are refused. sampleValue is the common input for the round trips
 * through memory and through a file. Reading is never told the format, so it has to recognise it
 * from the bytes.
 */
#include "NQFoundation/bundle/NQPropertyListSerialization.h"
#include "NQFoundation/core/NQObject.h"

#include "bundle/NQBundleTestSupport.h"

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <limits>

namespace {

// Each entry tests something a format could lose: bytes of 0 and above 127, the largest signed
// integer, text outside ASCII, an empty array and a nested dictionary. The date is in whole
// seconds because XML property lists store no fractions. "zeta" comes first so that sorting the
// keys would show.
NQValue sampleValue() {
    const uint8_t bytes[] = {0, 1, 2, 254, 255};
    return NQValue::dictionary({
        {"zeta", NQValue::string("last key first")},
        {"flag", NQValue::boolean(true)},
        {"count", NQValue::integer(-42)},
        {"big", NQValue::integer(std::numeric_limits<int64_t>::max())},
        {"ratio", NQValue::real(0.5)},
        {"text", NQValue::string("caf\xC3\xA9 \xE2\x82\xAC")},
        {"bytes", NQValue::data(bytes)},
        {"when", NQValue::date(NQDate{123456789})},
        {"list", NQValue::array({NQValue::integer(1), NQValue::string("two"), NQValue::array({})})},
        {"nested", NQValue::dictionary({{"inner", NQValue::boolean(false)}})},
    });
}

} // namespace

TEST(NQPropertyListSerialization, RoundTripsEveryTypeInBothFormatsKeepingOrder) {
    for (NQPropertyListFormat format : {NQPropertyListFormat::XML, NQPropertyListFormat::Binary}) {
        auto data = NQPropertyListSerialization::dataWithPropertyList(sampleValue(), format);
        ASSERT_TRUE(data) << data.error().description();
        auto back = NQPropertyListSerialization::propertyListWithData(*data);
        ASSERT_TRUE(back) << back.error().description();
        EXPECT_EQ(*back, sampleValue()) << back->description();
        ASSERT_EQ(back->members().size(), sampleValue().members().size());
        // Order gets a check of its own, whatever the comparison above makes of it. Sorted keys
        // would put "big" first.
        EXPECT_EQ(back->members()[0].key, "zeta");
    }
}

TEST(NQPropertyListSerialization, BinaryDatesKeepFractionsOfSeconds) {
    // A quarter of a second is exact in binary floating point, so the date can be compared for
    // equality without a tolerance.
    NQValue date = NQValue::date(NQDate{123456789.25});
    auto data = NQPropertyListSerialization::dataWithPropertyList(date, NQPropertyListFormat::Binary);
    ASSERT_TRUE(data);
    EXPECT_EQ(NQPropertyListSerialization::propertyListWithData(*data), date);
}

TEST(NQPropertyListSerialization, ReadsWhatLibplistWrites) {
    plist_t root = plist_new_dict();
    plist_dict_set_item(root, "name", plist_new_string("Main"));
    plist_dict_set_item(root, "size", plist_new_uint(7));
    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(root, &bytes, &length);
    std::vector<uint8_t> data(bytes, bytes + length);
    plist_to_bin_free(bytes);
    plist_free(root);

    auto value = NQPropertyListSerialization::propertyListWithData(data);
    ASSERT_TRUE(value);
    EXPECT_EQ((*value)["name"], NQValue::string("Main"));
    // libplist was given an unsigned 7, and it has to come back equal to a signed one.
    EXPECT_EQ((*value)["size"], NQValue::integer(7));
}

TEST(NQPropertyListSerialization, RefusesValuesWithoutPropertyListForm) {
    // Null is refused inside an array as well as at the top. The unsigned maximum is beyond the
    // signed range, whose own maximum sampleValue writes successfully. The strings are built with
    // explicit lengths, as a plain literal would end at the zero byte under test.
    const NQValue refused[] = {
        NQValue(),
        NQValue::null(),
        NQValue::array({NQValue::null()}),
        NQValue::object(std::make_shared<NQObject>()),
        NQValue::unsignedInteger(std::numeric_limits<uint64_t>::max()),
        NQValue::string(std::string_view("a\0b", 3)),
        NQValue::dictionary({{std::string("k\0", 2), NQValue::integer(1)}}),
    };
    for (const NQValue& value : refused) {
        // The check and the writer must agree on each value, so that asking first predicts whether
        // writing works.
        EXPECT_FALSE(NQPropertyListSerialization::isValidPropertyList(value)) << value.description();
        EXPECT_FALSE(NQPropertyListSerialization::dataWithPropertyList(value, NQPropertyListFormat::Binary));
    }
}

TEST(NQPropertyListSerialization, MalformedDataIsAnError) {
    // The inputs fail at different stages: no content, no known format, a binary header with
    // nothing after it, a header followed only by 0xFF bytes, so that the sizes and offsets kept
    // at the end point far outside the data, then XML that is cut off and XML with mismatched
    // tags.
    const std::string inputs[] = {
        "",
        "not a property list",
        "bplist00",
        "bplist00\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff"
        "\xff\xff"
        "\xff\xff\xff\xff\xff\xff\xff",
        "<?xml version=\"1.0\"?><plist><dict><key>a</key>",
        "<plist><array><integer>1</integer></dict></plist>",
    };
    for (const std::string& input : inputs) {
        auto bytes = std::span(reinterpret_cast<const uint8_t*>(input.data()), input.size());
        EXPECT_FALSE(NQPropertyListSerialization::propertyListWithData(bytes)) << input;
    }
}

TEST(NQPropertyListSerialization, DeepNestingIsRefused) {
    // The text is well formed, with as many closing tags as opening ones, so depth is the only
    // ground for refusal. 600 shows that the limit lies below that; at 100000, a parser that
    // recursed without a limit could run out of stack.
    for (int depth : {600, 100000}) {
        std::string text = "<?xml version=\"1.0\"?><plist version=\"1.0\">";
        for (int level = 0; level < depth; ++level) {
            text += "<array>";
        }
        for (int level = 0; level < depth; ++level) {
            text += "</array>";
        }
        text += "</plist>";
        auto bytes = std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size());
        EXPECT_FALSE(NQPropertyListSerialization::propertyListWithData(bytes)) << depth;
    }
}

TEST(NQPropertyListSerialization, WritesFilesAtomicallyAndReadsThemBack) {
    NQTestFolder folder;
    std::filesystem::path file = folder.path() / "new" / "folder" / "values.plist";
    // Writing returns something that is false on success, the reverse of the read results. The two
    // folders above the file do not exist yet, so the write has to create them.
    EXPECT_FALSE(
        NQPropertyListSerialization::writePropertyListToFile(sampleValue(), NQPropertyListFormat::XML, file));
    auto back = NQPropertyListSerialization::propertyListWithContentsOfFile(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, sampleValue()) << back->description();
    // Only the file itself is left: no temporary file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);

    // For a read, false means failure: a missing file is an error here and not an empty list.
    EXPECT_FALSE(
        NQPropertyListSerialization::propertyListWithContentsOfFile(folder.path() / "missing.plist"));
}
