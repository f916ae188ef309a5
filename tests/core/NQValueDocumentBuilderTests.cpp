/*
 * Feeds the builder events in document order and reads the result back through NQValue. Inside a
 * dictionary each key() comes before its value, each start needs its end, and finish() hands over
 * the root and leaves the builder ready for the next document. Anything other than exactly one
 * closed root gives an absent value. The later tests look at storage: values must stay readable
 * after the builder has moved on, and after the root they came from is gone.
 */
#include "NQFoundation/core/NQValueDocumentBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <limits>
#include <string>
#include <vector>

namespace {

// {"k0": 0, "k1": 1, ...} with `count` members, built through the events.
void buildNumberedDictionary(NQValueDocumentBuilder& builder, int count, const std::string& prefix = "k") {
    builder.startDictionary();
    for (int i = 0; i < count; ++i) {
        builder.key(prefix + std::to_string(i));
        builder.integer(i);
    }
    // Closes the dictionary but does not finish the document, so the caller still has to call
    // finish().
    builder.endDictionary();
}

} // namespace

TEST(NQValueDocumentBuilder, BuildsEveryKindOfValue) {
    const uint8_t bytes[] = {0, 1, 255};
    NQValueDocumentBuilder builder;
    builder.startDictionary();
    builder.key("null");
    builder.null();
    builder.key("flag");
    builder.boolean(true);
    builder.key("small");
    // The smallest int64 and the largest uint64 have no common 64-bit integer type, so the builder
    // needs both integer events to keep them exact.
    builder.integer(std::numeric_limits<int64_t>::min());
    builder.key("big");
    builder.unsignedInteger(std::numeric_limits<uint64_t>::max());
    builder.key("real");
    builder.real(-0.5);
    builder.key("when");
    builder.date(NQDate{12.5});
    builder.key("text");
    builder.string("caf\xC3\xA9");
    builder.key("empty text");
    builder.string("");
    builder.key("bytes");
    builder.data(bytes);
    // An empty key is a valid key. Its value holds an empty array and an empty dictionary, which
    // must come back as two distinct kinds with no elements.
    builder.key("");
    builder.startArray();
    builder.startArray();
    builder.endArray();
    builder.startDictionary();
    builder.endDictionary();
    builder.endArray();
    builder.endDictionary();
    EXPECT_EQ(builder.depth(), 0u);
    NQValue root = builder.finish();

    ASSERT_TRUE(root.isDictionary());
    ASSERT_EQ(root.size(), 10u);
    EXPECT_TRUE(root["null"].isNull());
    EXPECT_EQ(root["flag"].asBoolean(), true);
    EXPECT_EQ(root["small"].asInt64(), std::numeric_limits<int64_t>::min());
    EXPECT_TRUE(root["big"].isUnsigned());
    EXPECT_EQ(root["big"].asUInt64(), std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(root["real"].asDouble(), -0.5);
    EXPECT_EQ(root["when"].asDate(), NQDate{12.5});
    EXPECT_EQ(root["text"].stringView(), "caf\xC3\xA9");
    EXPECT_TRUE(root["empty text"].isString());
    EXPECT_EQ(root["empty text"].stringView(), "");
    ASSERT_EQ(root["bytes"].asData().size(), 3u);
    EXPECT_EQ(root["bytes"].asData()[2], 255);
    const NQValue& nested = root[""];
    ASSERT_EQ(nested.size(), 2u);
    EXPECT_TRUE(nested.at(0).isArray());
    EXPECT_TRUE(nested.at(0).empty());
    EXPECT_TRUE(nested.at(1).isDictionary());
    EXPECT_TRUE(nested.at(1).empty());
    // Members keep the order of their events, so the tenth key is found at index 9.
    EXPECT_EQ(root.members()[9].key, "");
}

// Small dictionaries are searched in order, larger ones through an index;
// repeated keys take the later value at the first place either way.
TEST(NQValueDocumentBuilder, RepeatedKeysKeepTheLaterValueInTheFirstPlace) {
    for (int count : {2, 8, 9, 40, 3000}) {
        NQValueDocumentBuilder builder;
        builder.startDictionary();
        for (int i = 0; i < count; ++i) {
            builder.key("k" + std::to_string(i));
            builder.integer(i);
        }
        // With count 2 the keys arrive as k0, k1, k1, k0, k1 and must leave two members: k0 with
        // -1, then k1 with "latest". The repeats of k1 also change its kind from integer to
        // string, so the whole value has to be replaced.
        builder.key("k1");
        builder.string("later");
        builder.key("k0");
        builder.integer(-1);
        builder.key("k1");
        builder.string("latest");
        builder.endDictionary();
        NQValue root = builder.finish();
        ASSERT_EQ(root.size(), static_cast<std::size_t>(count)) << count;
        EXPECT_EQ(root.members()[0].key, "k0");
        EXPECT_EQ(root.members()[1].key, "k1");
        EXPECT_EQ(root["k0"].asInt64(), -1) << count;
        EXPECT_EQ(root["k1"].stringView(), "latest") << count;
        for (int i = 2; i < count; ++i) {
            ASSERT_EQ(root["k" + std::to_string(i)].asInt64(), i) << count;
        }
        // The keys run from k0 to count - 1, so this one was never added, though it differs from
        // real keys only in its number.
        EXPECT_TRUE(root["k" + std::to_string(count)].isAbsent());
    }
}

// Keys are stored once per document and each remembers what followed it;
// the same keys in other orders and places must still land where they belong.
TEST(NQValueDocumentBuilder, SharedKeysInChangingOrders) {
    NQValueDocumentBuilder builder;
    builder.startArray();
    // The rows repeat an order, change it, start in the middle and repeat a key within one
    // dictionary. The key "ab" begins like "a" and ends like "b", so a match on part of a key
    // would show.
    const std::vector<std::vector<std::string>> orders = {
        {"a", "b", "c"}, {"a", "c", "b"}, {"c", "a"},       {"b"},
        {"a", "b", "c"}, {"b", "a", "b"}, {"ab", "a", "b"},
    };
    for (const auto& order : orders) {
        builder.startDictionary();
        for (std::size_t i = 0; i < order.size(); ++i) {
            builder.key(order[i]);
            builder.integer(static_cast<int64_t>(i));
        }
        builder.endDictionary();
    }
    builder.endArray();
    NQValue root = builder.finish();
    ASSERT_EQ(root.size(), orders.size());
    for (std::size_t d = 0; d < orders.size(); ++d) {
        const NQValue& dictionary = root.at(d);
        for (std::size_t i = 0; i < orders[d].size(); ++i) {
            const std::string& key = orders[d][i];
            // The last position of a repeated key is its value.
            auto last = orders[d].rend() - std::find(orders[d].rbegin(), orders[d].rend(), key) - 1;
            // The distance from the reverse match to rend(), less one, is the forward index. For
            // "b" in {"b", "a", "b"} that is 3 - 0 - 1 = 2, the value set last; both places of "b"
            // in the row are checked against it.
            EXPECT_EQ(dictionary[key].asInt64(), last) << d << " " << key;
        }
    }
    // Row 5 is {"b", "a", "b"}: three key events leave two members, with "b" still in its first
    // place.
    EXPECT_EQ(root.at(5).size(), 2u);
    EXPECT_EQ(root.at(5).members()[0].key, "b");
}

TEST(NQValueDocumentBuilder, StartsANewDocumentAfterFinish) {
    NQValueDocumentBuilder builder(16);
    buildNumberedDictionary(builder, 20);
    NQValue first = builder.finish();
    buildNumberedDictionary(builder, 20, "other");
    // The first document is read only after this one is built, so finish() must hand over storage
    // that the builder does not write to again.
    NQValue second = builder.finish();
    // A lone scalar with no container around it is a complete document.
    builder.integer(7);
    NQValue scalar = builder.finish();

    EXPECT_EQ(first["k19"].asInt64(), 19);
    EXPECT_TRUE(first["other0"].isAbsent());
    EXPECT_EQ(second["other19"].asInt64(), 19);
    EXPECT_TRUE(second["k0"].isAbsent());
    EXPECT_EQ(scalar.asInt64(), 7);
    // With no event since the last finish() there is no root, and none of the earlier documents is
    // answered again.
    EXPECT_TRUE(builder.finish().isAbsent());
}

TEST(NQValueDocumentBuilder, UnfinishedDocumentsAreAbsent) {
    NQValueDocumentBuilder open;
    open.startArray();
    open.integer(1);
    EXPECT_EQ(open.depth(), 1u);
    // Calling finish() with the array still open gives up the document and also clears the open
    // level, so depth() is back at 0 and later events would not land in the old array.
    EXPECT_TRUE(open.finish().isAbsent());
    EXPECT_EQ(open.depth(), 0u);

    NQValueDocumentBuilder twoRoots;
    twoRoots.integer(1);
    twoRoots.integer(2);
    EXPECT_TRUE(twoRoots.finish().isAbsent());
}

// Payloads larger than a block get blocks of their own; small ones around them
// keep filling the current block. Each value must still find its document.
TEST(NQValueDocumentBuilder, LargePayloadsBetweenSmallOnes) {
    NQValueDocumentBuilder builder(64);
    // That is 9 * 1,048,576 = 9,437,184 bytes. The different last byte shows whether the end of
    // the text arrived, which the size alone would not.
    std::string large(9u << 20, 'x');
    large.back() = 'y';
    builder.startArray();
    // Each round appends three elements: a small text at 3 * i, the large one at 3 * i + 1 and the
    // numbers at 3 * i + 2. The root therefore has nine, and indexes 6, 7 and 8 belong to the last
    // round.
    for (int i = 0; i < 3; ++i) {
        builder.string("small " + std::to_string(i));
        builder.string(large);
        builder.startArray();
        for (int k = 0; k < 100000; ++k) {
            builder.integer(k);
        }
        builder.endArray();
    }
    builder.endArray();
    NQValue root = builder.finish();
    ASSERT_EQ(root.size(), 9u);
    // Copies out of the document keep it alive after the root goes.
    NQValue small = root.at(6);
    NQValue text = root.at(7);
    NQValue numbers = root.at(8);
    // From here the three copies are the only values left from the document, so each must keep the
    // storage it points into alive.
    root = NQValue();
    EXPECT_EQ(small.stringView(), "small 2");
    EXPECT_EQ(text.stringView().size(), large.size());
    EXPECT_EQ(text.stringView().back(), 'y');
    ASSERT_EQ(numbers.size(), 100000u);
    EXPECT_EQ(numbers.at(99999).asInt64(), 99999);
}

// Documents of every size, with a hint near the truth or far from it, spill
// from their first block into the next ones; every value stays readable
// after the builder moved on to other documents.
TEST(NQValueDocumentBuilder, DocumentsOfEverySizeKeepTheirValues) {
    NQValueDocumentBuilder builder;
    std::vector<std::pair<int, NQValue>> documents;
    // The counts run 1, 2, 4, 7, 11, 17 and so on. Without the + 1 the loop would never end, since
    // 1 * 3 / 2 is 1 again.
    for (int count = 1; count < 4000; count = count * 3 / 2 + 1) {
        // For count 4 the hints are 0, 48 and 4000. A hint may change how storage is laid out, but
        // never what the document contains.
        for (std::size_t hint : {std::size_t(0), std::size_t(count) * 12, std::size_t(count) * 1000}) {
            builder.setSizeHint(hint);
            builder.startArray();
            for (int i = 0; i < count; ++i) {
                builder.startDictionary();
                builder.key("n");
                builder.string("value " + std::to_string(i));
                builder.endDictionary();
            }
            builder.endArray();
            documents.emplace_back(count, builder.finish());
        }
    }
    // Reading starts only when the last document is built, so a block reused by the builder would
    // show up as wrong text in an earlier one.
    for (const auto& [count, document] : documents) {
        ASSERT_EQ(document.size(), static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            ASSERT_EQ(document.at(i)["n"].stringView(), "value " + std::to_string(i)) << count << " at " << i;
        }
    }
}
