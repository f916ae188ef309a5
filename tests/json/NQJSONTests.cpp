/*
 * Exercises NQJSON in both directions: parsing text into NQValue and writing values back as text.
 * One group of tests feeds broken documents and checks that the error is a model error carrying
 * the document's name and a byte position; another checks the kind, sign and exact bits of what
 * was read. Round trips then join the two directions, so a change in how numbers are written must
 * still be read back as the same type. The external suite is run only where its folder is found.
 */
#include "NQFoundation/json/NQJSON.h"

#include "NQFoundation/core/NQObject.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <tuple>
#include <vector>

namespace {

// Binary mode keeps every byte as it is on disk, which matters for inputs that are deliberately
// bad UTF-8 or hold odd line ends. A file that can't be opened gives an empty string, not an
// error.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream contents;
    contents << stream.rdbuf();
    return contents.str();
}

// Gives an empty string for a success, so it can be streamed into an assertion message without
// first asking whether the result holds an error.
std::string developerDescription(const NQResult<NQValue>& result) {
    return result ? std::string() : result.error().developerDescription().value_or("");
}

// The suite lives beside the project, not in it; NQ_TESTDATA_DIR in the
// environment points elsewhere (a work tree that has no copy beside it).
std::filesystem::path testSuiteFolder() {
    const char* override = std::getenv("NQ_TESTDATA_DIR");
    // A variable that is set but empty counts as unset; the macro of the same name, fixed at build
    // time, then supplies the folder.
    std::filesystem::path root = override && *override ? override : NQ_TESTDATA_DIR;
    return root / "JSONTestSuite" / "test_parsing";
}

} // namespace

TEST(NQJSON, FollowsTheJSONTestSuite) {
    std::filesystem::path folder = testSuiteFolder();
    if (!std::filesystem::is_directory(folder)) {
        GTEST_SKIP() << "no JSONTestSuite at " << folder;
    }
    std::size_t checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        auto result = NQJSON::parse(readFile(entry.path()), name);
        // Names starting with y_ must parse and those with n_ must fail. Any other file may go
        // either way, but if it fails, its error still has to meet the checks below.
        if (name.starts_with("y_")) {
            EXPECT_TRUE(result.has_value()) << name << ": " << developerDescription(result);
        } else if (name.starts_with("n_")) {
            // The message is built only when the expectation fails, which is when a value exists,
            // so dereferencing the result here is valid.
            EXPECT_FALSE(result.has_value()) << name << " was accepted: " << result->description();
        }
        if (!result) {
            EXPECT_TRUE(result.error().isModelError()) << name;
            EXPECT_NE(developerDescription(result).find(name), std::string::npos) << name;
        }
        ++checked;
    }
    // Without this floor, an empty or half-copied folder would let the test pass having checked
    // little or nothing.
    EXPECT_GT(checked, 300u);
}

TEST(NQJSON, MalformedTextsAreErrorsNamingTheDocument) {
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"only spaces", "  \n "},
        {"truncated object", "{\"a\":"},
        {"truncated string", "[\"abc"},
        {"trailing data", "[1] x"},
        {"two documents", "{} {}"},
        {"bad escape", "[\"\\x\"]"},
        {"overlong UTF-8", "[\"\xC0\xAF\"]"},
        {"encoded surrogate", "[\"\xED\xA0\x80\"]"},
        {"beyond U+10FFFF", "[\"\xF4\x90\x80\x80\"]"},
        {"truncated UTF-8", "[\"\xE2\x82\"]"},
        {"invalid UTF-8 key", "{\"\xFF\":1}"},
        {"lone high surrogate", R"(["\uD800"])"},
        {"lone low surrogate", R"(["\uDC00 "])"},
        {"high surrogate and no low one", R"(["\\\uD888\u1234"])"},
        {"lone surrogate key", R"({"\uDFAA":0})"},
        {"real overflow", "[1e999]"},
        {"single quotes", "['a']"},
        {"vertical tab", "[\v1]"},
        {"deep arrays", std::string(100000, '[')},
        {"deep objects",
         [] {
             // Left unclosed on purpose: the depth limit has to stop the parser long before it
             // meets the end of the text, and 100000 levels would strain any parser that recursed
             // freely.
             std::string text;
             for (int i = 0; i < 100000; ++i) {
                 text += "{\"a\":";
             }
             return text;
         }()},
        {"just too deep",
         std::string(NQJSON::maximumDepth + 1, '[') + std::string(NQJSON::maximumDepth + 1, ']')},
    };
    // Every case must fail in the same way, whatever the fault. The last one is fully balanced, so
    // its single level too many is the only thing wrong with it.
    for (const auto& [label, text] : cases) {
        auto result = NQJSON::parse(text, "broken.panel");
        ASSERT_FALSE(result.has_value()) << label;
        EXPECT_TRUE(result.error().isModelError()) << label;
        std::string description = developerDescription(result);
        EXPECT_NE(description.find("\"broken.panel\""), std::string::npos) << label << ": " << description;
        EXPECT_NE(description.find("at byte "), std::string::npos) << label << ": " << description;
        // The bound holds even for inputs of 100000 bytes and more, so a description can't carry
        // the document along with it.
        EXPECT_LT(description.size(), 200u) << label;
    }
}

TEST(NQJSON, AcceptsTheDeepestAllowedNesting) {
    // Exactly at the limit, the counterpart of the case with maximumDepth + 1 brackets that must
    // fail. Together they pin the comparison: off by one in either direction breaks one of the two
    // tests.
    std::string text = std::string(NQJSON::maximumDepth, '[') + std::string(NQJSON::maximumDepth, ']');
    auto result = NQJSON::parse(text);
    ASSERT_TRUE(result.has_value()) << developerDescription(result);
    EXPECT_TRUE(result->isArray());
}

TEST(NQJSON, ErrorsDoNotQuoteTheDocument) {
    auto result = NQJSON::parse("{\"password\":\"hunter2\", oops}", "secrets");
    ASSERT_FALSE(result.has_value());
    std::string description = developerDescription(result);
    EXPECT_EQ(description.find("hunter2"), std::string::npos) << description;
    // The stray word starts at the 24th byte. The search is for a prefix, so any position that
    // begins with the digit 2 satisfies it.
    EXPECT_NE(description.find("at byte 2"), std::string::npos) << description;
}

TEST(NQJSON, NumbersAndBooleansKeepTheirKind) {
    struct Case {
        const char* text;
        NQValueType type;
        bool isUnsigned;
        NQValue expected;
    };
    // The rows walk the edges where the kind changes. Up to 2^63 - 1 a number is a signed integer,
    // from 2^63 to 2^64 - 1 an unsigned one, and from 2^64 a real; below -2^63 it is a real at
    // once. A point or an exponent makes a real even when the value is whole, as 1e2 does. Too
    // small a number, 1e-400, becomes 0.0, whereas 1e999 is refused elsewhere in these tests.
    const Case cases[] = {
        {"0", NQValueType::Integer, false, NQValue::integer(0)},
        {"-0", NQValueType::Integer, false, NQValue::integer(0)},
        {"42", NQValueType::Integer, false, NQValue::integer(42)},
        {"9223372036854775807", NQValueType::Integer, false,
         NQValue::integer(std::numeric_limits<int64_t>::max())},
        {"-9223372036854775808", NQValueType::Integer, false,
         NQValue::integer(std::numeric_limits<int64_t>::min())},
        {"9223372036854775808", NQValueType::Integer, true, NQValue::unsignedInteger(9223372036854775808ull)},
        {"18446744073709551615", NQValueType::Integer, true,
         NQValue::unsignedInteger(std::numeric_limits<uint64_t>::max())},
        {"18446744073709551616", NQValueType::Real, false, NQValue::real(18446744073709551616.0)},
        {"-9223372036854775809", NQValueType::Real, false, NQValue::real(-9223372036854775809.0)},
        {"1.0", NQValueType::Real, false, NQValue::real(1.0)},
        {"1e2", NQValueType::Real, false, NQValue::real(100.0)},
        {"-2.5E-3", NQValueType::Real, false, NQValue::real(-0.0025)},
        {"1e-400", NQValueType::Real, false, NQValue::real(0.0)},
        {"true", NQValueType::Boolean, false, NQValue::boolean(true)},
        {"false", NQValueType::Boolean, false, NQValue::boolean(false)},
        {"null", NQValueType::Null, false, NQValue::null()},
    };
    for (const Case& c : cases) {
        std::string document = std::string("[") + c.text + "]";
        auto result = NQJSON::parse(document);
        ASSERT_TRUE(result.has_value()) << c.text;
        const NQValue& value = result->at(0);
        EXPECT_EQ(value.type(), c.type) << c.text;
        EXPECT_EQ(value.isUnsigned(), c.isUnsigned) << c.text;
        EXPECT_EQ(value, c.expected) << c.text;
        // The same number is parsed again as the whole document: here it ends with the text
        // itself, with no bracket after it to mark the end.
        auto root = NQJSON::parse(c.text);
        ASSERT_TRUE(root.has_value()) << c.text;
        EXPECT_EQ(root->type(), c.type) << c.text;
    }
    auto flags = NQJSON::parse("[true, 1, false, 0]");
    ASSERT_TRUE(flags.has_value());
    // A boolean never equals the integer of the same truth value, so true and 1 stay distinct
    // after parsing.
    EXPECT_FALSE(flags->at(0) == flags->at(1));
    EXPECT_FALSE(flags->at(2) == flags->at(3));
    EXPECT_EQ(NQJSON::parse("-9223372036854775808")->asInt64(), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(NQJSON::parse("18446744073709551615")->asUInt64(), std::numeric_limits<uint64_t>::max());
}

TEST(NQJSON, StringsAreDecoded) {
    auto result = NQJSON::parse(R"(["caf\u00e9", "\ud83d\ude00", "a\u0000b", "tab\there", "\"\\\/"])");
    ASSERT_TRUE(result.has_value()) << developerDescription(result);
    EXPECT_EQ(result->at(0).stringView(), "caf\xC3\xA9");
    EXPECT_EQ(result->at(1).stringView(), "\xF0\x9F\x98\x80");
    // The length is given because the string holds a zero byte, at which a plain literal would be
    // cut to "a".
    EXPECT_EQ(result->at(2).stringView(), std::string_view("a\0b", 3));
    EXPECT_EQ(result->at(3).stringView(), "tab\there");
    EXPECT_EQ(result->at(4).stringView(), "\"\\/");

    // Starts with a byte order mark, which the parser skips. The key and the value both end in an
    // escaped backslash just before the closing quote, so a scan that took that quote as escaped
    // would run past the end of the string.
    auto marked = NQJSON::parse("\xEF\xBB\xBF{\"a\\\\\":\"\\\"\\ud83d\\ude00\\\\\"}");
    ASSERT_TRUE(marked.has_value()) << developerDescription(marked);
    EXPECT_EQ((*marked)["a\\"].stringView(), "\"\xF0\x9F\x98\x80\\");
}

TEST(NQJSON, DictionariesKeepKeyOrderAndTheLaterOfARepeatedKey) {
    auto small = NQJSON::parse(R"({"b":1,"a":{"x":true},"c":null,"b":3})");
    ASSERT_TRUE(small.has_value());
    ASSERT_EQ(small->size(), 3u);
    // The repeated b keeps its first place but takes the later value, 3, so three members remain
    // from four pairs.
    EXPECT_EQ(small->members()[0].key, "b");
    EXPECT_EQ(small->members()[1].key, "a");
    EXPECT_EQ(small->members()[2].key, "c");
    EXPECT_EQ((*small)["b"], NQValue::integer(3));
    EXPECT_TRUE((*small)["c"].isNull());
    // A key that is missing reads as absent, which differs from a key present with null, such as c
    // above.
    EXPECT_TRUE((*small)["d"].isAbsent());

    // The same rules with a thousand keys. The loop leaves a trailing comma for the repeated @key7
    // to follow; that key must stay at index 7, and the count must stay at 1000.
    std::string text = "{";
    for (int i = 0; i < 1000; ++i) {
        text += "\"@key" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    }
    text += "\"@key7\":\"later\"}";
    auto large = NQJSON::parse(text);
    ASSERT_TRUE(large.has_value());
    ASSERT_EQ(large->size(), 1000u);
    for (int i = 0; i < 1000; ++i) {
        std::string key = "@key" + std::to_string(i);
        EXPECT_EQ(large->members()[i].key, key);
        if (i != 7) {
            EXPECT_EQ((*large)[key], NQValue::integer(i)) << key;
        }
    }
    EXPECT_EQ((*large)["@key7"].stringView(), "later");
    EXPECT_TRUE((*large)["@key1000"].isAbsent());
    EXPECT_TRUE((*large)[""].isAbsent());
}

// A thread's parses share a builder: what one left behind, failed or large,
// never shows in the next.
TEST(NQJSON, EachParseStartsAfresh) {
    // Stops inside three open containers, so a builder that wasn't cleared would carry their
    // members into the next document.
    EXPECT_FALSE(NQJSON::parse(R"({"open":[1,2,{"deep":)").has_value());
    auto after = NQJSON::parse(R"({"b":[true]})");
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(*after, NQValue::dictionary({{"b", NQValue::array({NQValue::boolean(true)})}}));

    std::string large = "[";
    for (int i = 0; i < 20000; ++i) {
        large += "{\"key" + std::to_string(i) + "\":\"" + std::string(40, 'v') + "\"},";
    }
    // The empty dictionary takes up the comma left by the loop, hence 20001 elements from 20000
    // rounds.
    large += "{}]";
    auto big = NQJSON::parse(large);
    ASSERT_TRUE(big.has_value());
    EXPECT_EQ(big->size(), 20001u);
    EXPECT_EQ(big->at(19999)["key19999"].stringView(), std::string(40, 'v'));
    auto small = NQJSON::parse(R"({"key1":2})");
    ASSERT_TRUE(small.has_value());
    EXPECT_EQ(small->size(), 1u);
    EXPECT_EQ((*small)["key1"], NQValue::integer(2));
    // The earlier value is read again after another parse has run. The key key1 occurs in both
    // documents, so memory shared between results would show here as the wrong value.
    EXPECT_EQ(big->at(1)["key1"].stringView(), std::string(40, 'v'));
}

TEST(NQJSON, StringifyRoundTrips) {
    NQValueDictionaryBuilder panel;
    // The space after \x01 is needed: a hex escape takes as many hex digits as follow, and c, a
    // and f are all hex digits.
    panel.set("@name", NQValue::string("Main \"panel\"\n\x01 caf\xC3\xA9"));
    panel.set("count", NQValue::integer(std::numeric_limits<int64_t>::min()));
    panel.set("big", NQValue::unsignedInteger(std::numeric_limits<uint64_t>::max()));
    panel.set("ratio", NQValue::real(0.1));
    panel.set("whole", NQValue::real(3.0));
    panel.set("tiny", NQValue::real(5e-324));
    panel.set("flags", NQValue::array({NQValue::boolean(true), NQValue::boolean(false), NQValue::null()}));
    panel.set("empty", NQValue::dictionary({}));
    panel.set("nested",
              NQValue::array({NQValue::dictionary({{"k", NQValue::string("")}}), NQValue::array({})}));
    NQValue value = panel.build();

    auto text = NQJSON::stringify(value);
    ASSERT_TRUE(text.has_value());
    auto parsed = NQJSON::parse(*text);
    ASSERT_TRUE(parsed.has_value()) << *text;
    EXPECT_EQ(*parsed, value) << *text;
    // Equality of the whole is backed by checks on the kind: 3.0 has to be written so that it
    // reads back as a real, not as the integer 3.
    EXPECT_TRUE((*parsed)["whole"].isReal());
    EXPECT_TRUE((*parsed)["big"].isUnsigned());
    EXPECT_EQ(NQJSON::stringify(NQValue::dictionary({{"a", NQValue::array({NQValue::integer(1)})}})).value(),
              "{\"a\":[1]}");
}

TEST(NQJSON, StringifyRefusesValuesWithoutAJSONForm) {
    const uint8_t bytes[] = {1, 2};
    const std::pair<NQValue, const char*> cases[] = {
        {NQValue(), "absent"},
        {NQValue::data(bytes), "data"},
        {NQValue::date(NQDate{1}), "date"},
        {NQValue::object(std::make_shared<NQObject>()), "object"},
        {NQValue::real(std::nan("")), "not finite"},
        {NQValue::real(INFINITY), "not finite"},
        {NQValue::string("\xFF"), "UTF-8"},
    };
    for (const auto& [leaf, what] : cases) {
        // The leaf sits second in the list, so a refusal deep inside must name the path .items[1].
        // An absent value is passed on its own instead, and no path is asked of it.
        NQValue value = NQValue::dictionary({{"items", NQValue::array({NQValue::integer(0), leaf})}});
        auto text = leaf.isAbsent() ? NQJSON::stringify(leaf) : NQJSON::stringify(value);
        ASSERT_FALSE(text.has_value()) << what;
        EXPECT_TRUE(text.error().isModelError());
        std::string description = text.error().developerDescription().value_or("");
        EXPECT_NE(description.find(what), std::string::npos) << description;
        if (!leaf.isAbsent()) {
            EXPECT_NE(description.find(".items[1]"), std::string::npos) << description;
        }
    }
}

TEST(NQJSON, ErrorsSayWhere) {
    // Positions are not all counted alike. Syntax errors count from one up to the offending byte:
    // in "[1] x" the x is byte 5. Invalid UTF-8 and refused control characters give the number of
    // bytes before the fault: in ["ab\xFF"] that is 4, and a byte order mark adds its three bytes
    // to make 7.
    const std::tuple<const char*, std::string, const char*> cases[] = {
        {"trailing garbage", "[1] x", "trailing garbage at byte 5"},
        {"comma before brace", "{\"a\":1,}", "at byte 8"},
        {"missing colon", "{\"a\" 1}", "at byte 6"},
        {"leading zero", "[01]", "at byte 3"},
        {"truncated", "{\"a\":", "premature EOF at byte 5"},
        {"bad byte", "[\"ab\xFF\"]", "invalid UTF-8 at byte 4"},
        {"bad byte after a byte order mark", "\xEF\xBB\xBF[\"ab\xFF\"]", "invalid UTF-8 at byte 7"},
        {"form feed", "[1,\f2]", "invalid control character at byte 3"},
        {"lone surrogate", R"(["\uD800"])", "unpaired surrogate escape at byte 9"},
        {"overflow", "[1e999]", "number out of range at byte 6"},
        {"too deep", std::string(NQJSON::maximumDepth + 1, '['), "nesting too deep at byte 513"},
    };
    for (const auto& [label, text, expected] : cases) {
        auto result = NQJSON::parse(text, "where.json");
        ASSERT_FALSE(result.has_value()) << label;
        std::string description = developerDescription(result);
        EXPECT_NE(description.find("\"where.json\""), std::string::npos) << label << ": " << description;
        EXPECT_NE(description.find(expected), std::string::npos) << label << ": " << description;
    }
}

// Short decimals are read by a fast path of their own; it must give the very
// double that std::from_chars gives.
TEST(NQJSON, DecimalsReadExactly) {
    // The fixed seed and the plain remainder, in place of a library distribution, give the same
    // numbers on every run and platform, so a failure can be repeated.
    std::mt19937_64 random(7);
    std::string text = "[";
    std::vector<std::string> numbers;
    auto digits = [&random](std::size_t count) {
        std::string text;
        for (std::size_t d = 0; d < count; ++d) {
            text += static_cast<char>('0' + random() % 10);
        }
        return text;
    };
    for (int i = 0; i < 20000; ++i) {
        // Whole part without leading zeros, fraction with any digits: 2 to 20 digits in all.
        std::string whole = digits(random() % 11);
        // JSON allows no leading zeros. "0042" loses two characters; for "000" or an empty string
        // the search finds nothing, the count is capped at the size, and the string ends up empty,
        // to be written as a single 0 below.
        whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
        std::string number = random() % 2 ? "-" : "";
        number += whole.empty() ? "0" : whole;
        number += '.';
        // At least one digit, since JSON demands one after the point.
        number += digits(1 + random() % 9);
        numbers.push_back(number);
        text += i ? "," : "";
        text += number;
    }
    text += "]";
    auto result = NQJSON::parse(text);
    ASSERT_TRUE(result.has_value()) << developerDescription(result);
    ASSERT_EQ(result->size(), numbers.size());
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        double expected;
        std::from_chars(numbers[i].data(), numbers[i].data() + numbers[i].size(), expected);
        const NQValue& value = result->at(i);
        ASSERT_TRUE(value.isReal()) << numbers[i];
        // Bits are compared because == would accept 0.0 for -0.0, which a text such as "-0.00"
        // must yield.
        ASSERT_EQ(std::bit_cast<uint64_t>(*value.asDouble()), std::bit_cast<uint64_t>(expected))
            << numbers[i];
    }
}

TEST(NQJSON, NumbersAtTheEdgesRoundTrip) {
    // Some whole reals are listed because they tempt a writer to drop the point:
    // 123456789012345680 fits in 64 bits, so without a point or exponent it would come back as an
    // integer.
    const NQValue values[] = {
        NQValue::integer(std::numeric_limits<int64_t>::min()),
        NQValue::integer(std::numeric_limits<int64_t>::max()),
        NQValue::integer(-1),
        NQValue::integer(9007199254740993), // 2^53 + 1: no double holds it
        NQValue::unsignedInteger(std::numeric_limits<uint64_t>::max()),
        NQValue::unsignedInteger(9223372036854775808ull),
        NQValue::real(std::numeric_limits<double>::max()),
        NQValue::real(std::numeric_limits<double>::lowest()),
        NQValue::real(std::numeric_limits<double>::min()),
        NQValue::real(std::numeric_limits<double>::denorm_min()),
        NQValue::real(-0.0),
        NQValue::real(0.1),
        NQValue::real(1e21),
        NQValue::real(123456789012345680.0),
        NQValue::real(-2.5e-8),
    };
    for (const NQValue& value : values) {
        auto text = NQJSON::stringify(value);
        ASSERT_TRUE(text.has_value()) << value.description();
        auto parsed = NQJSON::parse(*text);
        ASSERT_TRUE(parsed.has_value()) << *text;
        EXPECT_EQ(parsed->type(), value.type()) << *text;
        EXPECT_EQ(parsed->isUnsigned(), value.isUnsigned()) << *text;
        if (value.isReal()) {
            EXPECT_EQ(std::bit_cast<uint64_t>(*parsed->asDouble()),
                      std::bit_cast<uint64_t>(*value.asDouble()))
                << *text;
        } else {
            // Integers are compared as integers: going through a double would turn
            // 9007199254740993 into 9007199254740992 and hide the loss.
            EXPECT_EQ(parsed->asUInt64(), value.asUInt64()) << *text;
            EXPECT_EQ(parsed->asInt64(), value.asInt64()) << *text;
        }
    }
}
