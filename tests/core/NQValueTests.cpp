/*
 * Checks NQValue as a value: its kinds and comparisons, lookups in small and large dictionaries,
 * the sharing of payloads between copies, and the edits and owned copies made from existing
 * values. Many cases run on a value built by the factories and on one parsed from JSON, since the
 * two must behave alike although their storage differs. Contents are compared with ==, while
 * shared storage is proved by data pointers or isSameNode(). Access that does not fit a value
 * gives an absent or empty result instead of failing.
 */
#include "NQFoundation/core/NQValue.h"

#include "NQFoundation/core/NQObject.h"
#include "NQFoundation/json/NQJSON.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

TEST(NQValue, AbsentIsDistinctFromNull) {
    NQValue dictionary = NQValue::dictionary({{"a", NQValue::null()}});
    // A member holding null is there and a missing key is not: the first lookup answers null, the
    // second an absent value, and contains() agrees with both.
    EXPECT_TRUE(dictionary["a"].isNull());
    EXPECT_TRUE(dictionary["b"].isAbsent());
    EXPECT_FALSE(dictionary.contains("b"));
    EXPECT_TRUE(dictionary.contains("a"));
}

TEST(NQValue, RepeatedKeyKeepsLaterValueInFirstPlace) {
    NQValue dictionary = NQValue::dictionary(
        {{"a", NQValue::integer(1)}, {"b", NQValue::integer(2)}, {"a", NQValue::integer(3)}});
    // Three pairs with two distinct keys leave two members. The later 3 replaces the 1, while "a"
    // stays in front of "b".
    ASSERT_EQ(dictionary.size(), 2u);
    EXPECT_EQ(dictionary.members()[0].key, "a");
    EXPECT_EQ(dictionary["a"].asInt64(), 3);
}

TEST(NQValue, NumbersKeepTheirKind) {
    NQValue big = NQValue::unsignedInteger(std::numeric_limits<uint64_t>::max());
    EXPECT_TRUE(big.isUnsigned());
    EXPECT_EQ(big.asUInt64(), std::numeric_limits<uint64_t>::max());
    // The largest uint64 does not fit an int64, so the conversion gives nothing rather than a
    // wrapped number.
    EXPECT_FALSE(big.asInt64());
    EXPECT_FALSE(NQValue::boolean(true).isNumber());
    EXPECT_FALSE(NQValue::boolean(true) == NQValue::integer(1));
    // Numbers compare by amount across integer and real, but a boolean is no number and never
    // equals 1. A real with a fraction, as in the next check, does not convert to an integer.
    EXPECT_TRUE(NQValue::integer(1) == NQValue::real(1.0));
    EXPECT_FALSE(NQValue::real(1.5).asInt64());
}

// The last copy goes away on whichever thread finishes last.
TEST(NQValue, CopiesShareStorageSafelyAcrossThreads) {
    NQValueArrayBuilder rows;
    std::string text = "{\"rows\":[";
    for (int i = 0; i < 64; ++i) {
        rows.push(
            NQValue::dictionary({{"@name", NQValue::string("row number " + std::to_string(i))},
                                 {"cells", NQValue::array({NQValue::integer(i), NQValue::string("cell")})}}));
        // Writes the same 64 rows as JSON text, with a comma before each row but the first, so
        // that both sources pass the same checks below.
        text += (i ? "," : "") + std::string("{\"@name\":\"row number ") + std::to_string(i) +
                "\",\"cells\":[" + std::to_string(i) + ",\"cell\"]}";
    }
    text += "]}";
    NQValue sources[] = {NQValue::dictionary({{"rows", rows.build()}}), NQJSON::parse(text).value()};
    for (NQValue& source : sources) {
        constexpr int threadCount = 8;
        std::vector<NQValue> starts(threadCount, source);
        // The threads must be the last holders. The source is let go here, and each entry of
        // starts is moved into its thread, leaving no reference on the main thread.
        source = NQValue();
        std::atomic<int> mismatches{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < threadCount; ++t) {
            threads.emplace_back([&mismatches, value = std::move(starts[t]), t]() mutable {
                for (int round = 0; round < 2000; ++round) {
                    // Each thread starts one row further on, and 2000 rounds take it through the
                    // 64 rows many times, so the threads keep copying and releasing the same nodes
                    // at different moments.
                    int index = (round + t) % 64;
                    NQValue row = value["rows"].at(index);
                    // Four copies of one text are made and dropped in every round, on top of those
                    // of the row and its cells, so that references are taken and released
                    // constantly on each thread.
                    std::vector<NQValue> copies(4, row["@name"]);
                    NQValue cells = row["cells"];
                    if (copies.back().stringView() != "row number " + std::to_string(index) ||
                        cells.at(0).asInt64() != index) {
                        // The counter is atomic because any of the eight threads may raise it. It
                        // is read once, after the joins.
                        ++mismatches;
                    }
                }
                // Lets go of the thread's share while the thread is still running, so the last
                // release happens on a worker. The lambda is mutable to allow this.
                value = NQValue();
            });
        }
        for (auto& thread : threads) {
            thread.join();
        }
        EXPECT_EQ(mismatches.load(), 0);
    }
}

// A value kept until the process ends (by a model a pending main-queue task
// holds, say) is still a reference: the leak checker of the sanitized build
// finds an empty text's storage only if its address lies inside it.
TEST(NQValue, EmptyTextsAndDataKeptUntilExitAreNoLeak) {
    // The vector is never deleted, so its values live until the process ends, reachable through
    // the static pointer.
    static const auto* kept = new std::vector<NQValue>{NQValue::string(""), NQValue::data({})};
    EXPECT_EQ((*kept)[0].stringView(), "");
    EXPECT_TRUE((*kept)[1].isData());
}

TEST(NQValue, LargeDictionariesFindEveryKey) {
    // Keys that differ only in their last characters, as generated names do.
    std::vector<std::pair<std::string, NQValue>> members;
    for (int i = 0; i < 5000; ++i) {
        members.emplace_back("Attribute" + std::to_string(i), NQValue::integer(i));
    }
    // Repeats the key at index 17 with another kind of value: the text must replace the integer
    // and the key must stay at index 17.
    members.emplace_back("Attribute17", NQValue::string("later"));
    // A pair whose value is absent is left out. Of the 5002 pairs passed in, this one and the
    // repeated key add no member, which leaves 5000.
    members.emplace_back("skipped", NQValue());
    NQValue dictionary = NQValue::dictionary(std::move(members));
    ASSERT_EQ(dictionary.size(), 5000u);
    for (int i = 0; i < 5000; ++i) {
        std::string key = "Attribute" + std::to_string(i);
        ASSERT_EQ(dictionary.members()[i].key, key);
        // The key at 17 now holds a string, so the integer check would fail for it; it is checked
        // after the loop.
        if (i != 17) {
            ASSERT_EQ(dictionary[key].asInt64(), i) << key;
        }
    }
    EXPECT_EQ(dictionary["Attribute17"].stringView(), "later");
    EXPECT_FALSE(dictionary.contains("Attribute5000"));
    EXPECT_FALSE(dictionary.contains("skipped"));
    EXPECT_FALSE(dictionary.contains(""));
}

TEST(NQValue, CopiesShareTheirStorage) {
    NQValue text = NQValue::string("a string long enough to be noticed");
    NQValue copy = text;
    EXPECT_EQ(copy.stringView().data(), text.stringView().data());
    NQValue moved = std::move(copy);
    // Moving out of a value leaves it absent, not merely in some valid state, and other tests rely
    // on that.
    EXPECT_TRUE(copy.isAbsent());
    EXPECT_EQ(moved.stringView().data(), text.stringView().data());

    NQValue list = NQValue::array({text, NQValue(), NQValue::integer(2)});
    // The absent element is left out, so the array has two elements and the integer moves up to
    // index 1.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.at(0).stringView().data(), text.stringView().data());
    // Assigning to text changes only that variable. The array holds its own reference, so the
    // string it shares stays alive.
    text = NQValue::null();
    EXPECT_EQ(list.at(0).stringView(), "a string long enough to be noticed");
}

TEST(NQValue, ValuesOfEveryKindCompareAndDescribe) {
    const uint8_t bytes[] = {1, 2, 3};
    const uint8_t other[] = {1, 2, 4};
    auto object = std::make_shared<NQObject>();
    EXPECT_EQ(NQValue::data(bytes), NQValue::data(bytes));
    EXPECT_FALSE(NQValue::data(bytes) == NQValue::data(other));
    EXPECT_EQ(NQValue::data(bytes).description(), "<3 bytes>");
    EXPECT_EQ(NQValue::date(NQDate{1.5}), NQValue::date(NQDate{1.5}));
    EXPECT_EQ(NQValue::date(NQDate{1.5}).description(), "date(1.5)");
    EXPECT_EQ(NQValue::object(object).asObject(), object);
    EXPECT_EQ(NQValue::object(object).asObjectOf<NQObject>(), object);
    // A null object pointer becomes a null value, which is present, and not an absent one.
    EXPECT_TRUE(NQValue::object(nullptr).isNull());
    EXPECT_EQ(NQValue::real(0.1).description(), "0.1");
    EXPECT_EQ(NQValue::unsignedInteger(std::numeric_limits<uint64_t>::max()).description(),
              "18446744073709551615");
    // Both numbers have all 64 bits set, so a comparison of raw bits would call them equal. The
    // sign has to be taken into account.
    EXPECT_FALSE(NQValue::unsignedInteger(std::numeric_limits<uint64_t>::max()) == NQValue::integer(-1));
    NQValue nested =
        NQValue::dictionary({{"a", NQValue::array({NQValue::boolean(false), NQValue::string("x")})}});
    EXPECT_EQ(nested.description(), "{\"a\": [false, \"x\"]}");
    // A value built by the factories and a parsed one are equal when their contents are, wherever
    // they are stored.
    EXPECT_EQ(nested, NQJSON::parse(R"({"a":[false,"x"]})").value());
    EXPECT_FALSE(nested == NQJSON::parse(R"({"a":[false,"y"]})").value());
    EXPECT_TRUE(NQValue::string("x").items().empty());
    EXPECT_TRUE(NQValue::integer(1)["x"].isAbsent());
    // The array has two elements, so index 2 is just past its end and gives an absent value.
    EXPECT_TRUE(nested["a"].at(2).isAbsent());
}

TEST(NQValue, DictionaryBuilderEditsInPlace) {
    NQValue original = NQJSON::parse(R"({"a":1,"b":2,"c":3})").value();
    NQValueDictionaryBuilder builder(original);
    // Starting from a, b, c, setting "b" replaces its value in place, removing "a" moves the rest
    // up, and "d" goes to the end. The order is then b, c, d.
    builder.set("b", NQValue::string("two")).remove("a").set("d", NQValue::null());
    EXPECT_TRUE(builder.contains("d"));
    EXPECT_FALSE(builder.contains("a"));
    NQValue edited = builder.build();
    ASSERT_EQ(edited.size(), 3u);
    EXPECT_EQ(edited.members()[0].key, "b");
    EXPECT_EQ(edited["b"].stringView(), "two");
    EXPECT_EQ(edited.members()[2].key, "d");
    // The builder started from the original, yet its edits must not reach it: "a" is gone from the
    // result but still here.
    EXPECT_EQ(original["a"].asInt64(), 1);
}

TEST(NQValue, ANodeIsTheSameOnlyAsItsCopies) {
    NQValue document = NQJSON::parse(R"([{"a": 1}, {"a": 1}, [2], [2], {}, {}, "s"])", "nodes.json").value();
    const NQValue first = document.at(0);
    EXPECT_TRUE(first.isSameNode(document.at(0)));
    EXPECT_EQ(first, document.at(1));
    // The first two elements have equal contents but were written as two dictionaries, so they are
    // equal without being the same node.
    EXPECT_FALSE(first.isSameNode(document.at(1)));
    EXPECT_TRUE(document.at(2).isSameNode(document.at(2)));
    EXPECT_FALSE(document.at(2).isSameNode(document.at(3)));
    // Empty containers keep their identity too: two empty dictionaries of one document are still
    // two nodes.
    EXPECT_FALSE(document.at(4).isSameNode(document.at(5)));
    // Only containers count as nodes, so a string is not the same node even as itself.
    EXPECT_FALSE(document.at(6).isSameNode(document.at(6)));
    NQValue built = NQValue::dictionary({{"a", NQValue::integer(1)}});
    NQValue copy = built;
    EXPECT_TRUE(copy.isSameNode(built));
    EXPECT_FALSE(built.isSameNode(first));
}

// Lookups pass over members whose keys cannot match by a filter of each
// dictionary's keys: whatever the keys' lengths and letters, made by the
// factory or parsed, small or indexed, a lookup finds exactly the keys there.
TEST(NQValue, LookupsFindExactlyTheKeysThere) {
    // Makes keys of 0 to 22 letters, with the letters depending on the index: 0 gives the empty
    // key, 1 gives "h", 2 gives "or". Below 23 the lengths alone keep them distinct. From 23 on
    // the lengths repeat, so the index is appended; 23 gives just "23".
    auto keyOf = [](int i) {
        std::string key(static_cast<std::size_t>(i % 23), 'a');
        for (std::size_t k = 0; k < key.size(); ++k) {
            key[k] = static_cast<char>('a' + (i * 7 + static_cast<int>(k) * 3) % 26);
        }
        return key + (i >= 23 ? std::to_string(i) : "");
    };
    for (int count : {1, 5, 8, 9, 40}) {
        std::vector<std::pair<std::string, NQValue>> members;
        std::string text = "{";
        for (int i = 0; i < count; ++i) {
            members.emplace_back(keyOf(i), NQValue::integer(i));
            text += (i ? ",\"" : "\"") + keyOf(i) + "\":" + std::to_string(i);
        }
        text += "}";
        for (const NQValue& dictionary : {NQValue::dictionary(members), NQJSON::parse(text).value()}) {
            for (int i = 0; i < count; ++i) {
                const std::string key = keyOf(i);
                EXPECT_EQ(dictionary[key].asInt64(), i) << count << " " << key;
                std::string upper = key;
                for (char& c : upper) {
                    c = static_cast<char>(c - 'a' + 'A');
                }
                EXPECT_TRUE(dictionary.mayHaveKeyIgnoringCase(upper)) << count << " " << upper;
                // Near misses: one letter more at either end, the first letter gone, and the
                // letters in upper case.
                for (const std::string& other :
                     {key + "x", "x" + key, key.empty() ? "?" : key.substr(1), upper}) {
                    // A near miss can be a real key, so the expected answer is worked out from the
                    // members. With the empty key, for example, the upper-case form is again empty
                    // and is there.
                    bool there = std::any_of(members.begin(), members.end(),
                                             [&](const auto& member) { return member.first == other; });
                    EXPECT_EQ(dictionary.contains(other), there) << count << " " << other;
                }
            }
            // A name beyond ASCII is not ruled out, not even for the dictionary whose only key is
            // the empty one.
            EXPECT_TRUE(dictionary.mayHaveKeyIgnoringCase("\xE2\x84\xAA"));
        }
    }
    // Keys beyond ASCII are found by their bytes; such a dictionary may have any key ignoring case.
    const std::string street = "Stra\xC3\x9F"
                               "e";
    for (int count : {2, 12}) {
        std::vector<std::pair<std::string, NQValue>> members{{street, NQValue::integer(1)}};
        // Starts at 1 because the street already takes one of the count members; this also leaves
        // out the empty key.
        for (int i = 1; i < count; ++i) {
            members.emplace_back(keyOf(i), NQValue::integer(i));
        }
        const NQValue dictionary = NQValue::dictionary(members);
        EXPECT_EQ(dictionary[street].asInt64(), 1) << count;
        EXPECT_EQ(dictionary[keyOf(1)].asInt64(), 1) << count;
        // A plain lookup compares bytes, so the spelling with "ss" is a different key. Ignoring
        // case it may be the same one, since the capital form of that letter is SS, and so the
        // next check expects a yes.
        EXPECT_FALSE(dictionary.contains("Strasse")) << count;
        EXPECT_TRUE(dictionary.mayHaveKeyIgnoringCase("STRASSE")) << count;
    }
    for (const NQValue& value :
         {NQValue(), NQValue::string("key"), NQValue::dictionary({}), NQJSON::parse("{}").value()}) {
        // An absent value, a string and an empty dictionary have no keys, so here the filter can
        // give a definite no.
        EXPECT_FALSE(value.mayHaveKeyIgnoringCase("key")) << value.description();
        EXPECT_TRUE(value["key"].isAbsent());
    }
}

// A value kept out of a parsed document owns its bytes: an equal value whose
// texts, data and containers lie elsewhere, at any depth, also inside a
// container built around values of the document. A value that owns its bytes
// already is answered itself.
TEST(NQValue, AnOwnedCopyHoldsNothingOfItsDocument) {
    const NQValue document =
        NQJSON::parse(R"({"keep": {"name": "a name long enough to need the heap", "items": [1, "two", {"k": "v"}],)"
                      R"( "empty": {}}, "other": "x"})")
            .value();
    const NQValue& kept = document["keep"];
    // This container is built outside the document but holds a part of it, so ownedCopy() cannot
    // judge by the outermost value and has to look at what lies inside.
    NQValueDictionaryBuilder around;
    around.set("fromDocument", kept["items"]);
    around.set("own", NQValue::string("own text"));
    for (const NQValue& original : {kept, around.build()}) {
        const NQValue copy = original.ownedCopy();
        EXPECT_EQ(copy, original);
        EXPECT_FALSE(copy.isSameNode(original));
        // The loop runs over copies, and a copy of kept is still the same node, which tells the
        // two cases apart. The same list is called "items" in kept and "fromDocument" in the built
        // container.
        const NQValue& items = original.isSameNode(kept) ? kept["items"] : original["fromDocument"];
        const NQValue& copiedItems = original.isSameNode(kept) ? copy["items"] : copy["fromDocument"];
        EXPECT_FALSE(copiedItems.isSameNode(items));
        // Index 1 is the text "two" and index 2 the dictionary with "k", so the addresses are
        // compared one and two levels inside the list. A copy of the containers alone would still
        // point to the document's texts.
        EXPECT_NE(copiedItems.at(1).stringView().data(), items.at(1).stringView().data());
        EXPECT_NE(copiedItems.at(2)["k"].stringView().data(), items.at(2)["k"].stringView().data());
    }
    EXPECT_NE(kept.ownedCopy()["name"].stringView().data(), kept["name"].stringView().data());

    const NQValue owned = NQValue::dictionary({{"list", NQValue::array({NQValue::string("text")})}});
    // Nothing in this value comes from a parsed document, so no copy is made and the very same
    // node comes back.
    EXPECT_TRUE(owned.ownedCopy().isSameNode(owned));
    const NQValue text = NQValue::string("text");
    // isSameNode() is false for strings, so the unchanged storage of texts and data is shown by
    // their pointers.
    EXPECT_EQ(text.ownedCopy().stringView().data(), text.stringView().data());
    const uint8_t bytes[] = {1, 2, 3};
    const NQValue data = NQValue::data(bytes);
    EXPECT_EQ(data.ownedCopy().asData().data(), data.asData().data());
    EXPECT_EQ(NQValue::integer(7).ownedCopy(), NQValue::integer(7));
    EXPECT_TRUE(NQValue().ownedCopy().isAbsent());
}
