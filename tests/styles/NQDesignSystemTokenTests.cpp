/*
 * Covers how a design system turns a token reference into a value, and how tokens, values and
 * references compare, archive and arise from metadata. Resolution takes the options in force from
 * the current model and the design system's defaults, and picks the best matching token among
 * those that define the name. The answer, found or not, is kept in the reference until it is
 * reset, so later changes to the tokens do not show there. Archives leave the kept answer out, and
 * a token's equality depends on its value objects, not on their text.
 */
#include "NQObjectsModel/model/NQKBObjectsModel.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/styles/NQDesignSystemObject.h"
#include "NQObjectsModel/styles/NQDesignSystemToken.h"
#include "styles/NQStyleTestSupport.h"
#include "support/NQArchiveTestSupport.h"
#include "support/NQScopedLibraryState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Makes new value objects on each call, so two tokens built from the same texts are not equal.
// Leaving out the options gives a token with none, which differs from one with an empty set.
std::shared_ptr<NQDesignSystemToken> token(std::map<std::string, std::string> texts,
                                           std::optional<NQDesignSystemTokenOptions> options = std::nullopt) {
    NQDesignSystemToken::Values values;
    for (auto& [name, text] : texts) {
        values[name] = std::make_shared<NQDesignSystemTokenValue>(text);
    }
    return std::make_shared<NQDesignSystemToken>(std::move(values), std::move(options));
}

class NQDesignSystemTokenResolutionTest : public testing::Test {
protected:
    // Uses a new reference each time, so no answer kept from an earlier call can hide a change of
    // options or tokens.
    std::string resolve(const std::string& tokenName) {
        NQDesignSystemTokenReference reference(tokenName);
        const auto value = _design->resolveTokenReferenceValue(reference);
        return value ? value->stringValue() : "(none)";
    }

    std::shared_ptr<NQModel> _model = NQModel::create(NQKBObjectsModel::create());
    // Makes _model current for the test. Resolution needs a current model, and _model must be
    // declared first because this is built from it.
    NQScopedCurrentModel _current{_model};
    // Never made the model's current style object; its own default options still count when it
    // resolves a reference.
    std::shared_ptr<NQDesignSystemObject> _design = std::make_shared<NQDesignSystemObject>("Brand");
};

TEST_F(NQDesignSystemTokenResolutionTest, TheBestEntryThatDefinesTheName) {
    // The second token defines only "primary", so under dark it wins for that name, while
    // "only-plain" has to come from the token without options.
    _design->setTokens({token({{"primary", "#000"}, {"only-plain", "plain"}}),
                        token({{"primary", "#FFF"}}, NQDesignSystemTokenOptions{{"color-scheme", "dark"}})});
    _model->setDesignSystemTokenOption("color-scheme", "dark");
    EXPECT_EQ(resolve("primary"), "#FFF");
    EXPECT_EQ(resolve("only-plain"), "plain");
    // Token names match by exact letter case.
    EXPECT_EQ(resolve("Primary"), "(none)");
    _model->setDesignSystemTokenOption("color-scheme", "light");
    EXPECT_EQ(resolve("primary"), "#000");
    // The custom option has to go first, because it would win over the design system's default set
    // next. That default is "DARK" and still selects the "dark" token, as option values match in
    // any letter case.
    _model->setDesignSystemTokenOption("color-scheme", std::nullopt);
    _design->setTokensDefaultOptions(NQDesignSystemTokenOptions{{"color-scheme", "DARK"}});
    EXPECT_EQ(resolve("primary"), "#FFF");
}

TEST_F(NQDesignSystemTokenResolutionTest, TheAnswerIsKeptInTheReference) {
    _design->setTokens({token({{"primary", "#000"}})});
    NQDesignSystemTokenReference reference("primary");
    NQDesignSystemTokenReference missing("secondary");
    const auto value = _design->resolveTokenReferenceValue(reference);
    ASSERT_TRUE(value);
    EXPECT_EQ(_design->resolveTokenReferenceValue(missing), nullptr);
    // Replacing the tokens does not touch references that were already resolved: the found one
    // keeps its old value object, and the one without a value stays that way although "secondary"
    // now exists.
    _design->setTokens({token({{"primary", "#111"}, {"secondary", "#222"}})});
    EXPECT_EQ(_design->resolveTokenReferenceValue(reference), value);
    EXPECT_EQ(_design->resolveTokenReferenceValue(missing), nullptr);
    // No kept value means not yet resolved, while a kept null means resolved to nothing. Only the
    // former makes the next call look again.
    missing.setResolvedCachedValue(std::nullopt);
    EXPECT_EQ(_design->resolveTokenReferenceValue(missing)->stringValue(), "#222");
}

TEST_F(NQDesignSystemTokenResolutionTest, WithoutACurrentModelNothingIsKept) {
    _design->setTokens({token({{"primary", "#000"}})});
    // Takes away the model that the fixture made current.
    NQModel::setCurrentModel(nullptr);
    NQDesignSystemTokenReference reference("primary");
    EXPECT_EQ(_design->resolveTokenReferenceValue(reference), nullptr);
    // The failure is not kept as a null answer, so the same reference can still be resolved once
    // there is a current model.
    EXPECT_EQ(reference.resolvedCachedValue(), std::nullopt);
}

TEST(NQDesignSystemTokenReference, EqualityByExactName) {
    const NQDesignSystemTokenReference a("primary");
    EXPECT_TRUE(a.isEqual(NQDesignSystemTokenReference("primary")));
    // Equal references must hash alike, or hashed containers would not find them.
    EXPECT_EQ(a.hash(), NQDesignSystemTokenReference("primary").hash());
    EXPECT_FALSE(a.isEqual(NQDesignSystemTokenReference("Primary")));
}

TEST(NQDesignSystemTokenArchiving, RoundTrips) {
    // The options are empty on purpose: they must come back as an empty set and not as none, and
    // the token without options below must come back with none.
    const auto original = token({{"primary", "#000"}}, NQDesignSystemTokenOptions{});
    const auto decoded = nqtest::roundTrip<NQDesignSystemToken>(original);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->options(), NQDesignSystemTokenOptions{});
    EXPECT_EQ(decoded->valueForTokenName("primary")->stringValue(), "#000");
    EXPECT_EQ(nqtest::roundTrip<NQDesignSystemToken>(token({}))->options(), std::nullopt);

    auto reference = std::make_shared<NQDesignSystemTokenReference>("primary");
    reference->setResolvedCachedValue(std::make_shared<NQDesignSystemTokenValue>("#000"));
    const auto restored = nqtest::roundTrip<NQDesignSystemTokenReference>(reference);
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->tokenName(), "primary");
    // The kept answer depends on the options and tokens at the time, so a restored reference
    // starts unresolved.
    EXPECT_EQ(restored->resolvedCachedValue(), std::nullopt);

    auto design = std::make_shared<NQDesignSystemObject>("Brand");
    design->setTokens({original});
    const auto decodedDesign = nqtest::roundTrip<NQDesignSystemObject>(design);
    ASSERT_TRUE(decodedDesign);
    ASSERT_EQ(decodedDesign->tokens().size(), 1u);
    EXPECT_EQ(decodedDesign->tokens()[0]->valueForTokenName("primary")->stringValue(), "#000");
}

TEST(NQDesignSystemTokenArchiving, RefusesBrokenArchives) {
    // With nothing encoded, a reference, a value and a token are each refused instead of being
    // decoded half filled.
    EXPECT_FALSE(nqtest::decodeImpostor<NQDesignSystemTokenReference>([](NQKeyedArchiver&) {}));
    EXPECT_FALSE(nqtest::decodeImpostor<NQDesignSystemTokenValue>([](NQKeyedArchiver&) {}));
    EXPECT_FALSE(nqtest::decodeImpostor<NQDesignSystemToken>([](NQKeyedArchiver&) {}));
    // The dictionary has the right key but holds a bare string where a token value object belongs.
    EXPECT_FALSE(nqtest::decodeImpostor<NQDesignSystemToken>([](NQKeyedArchiver& coder) {
        coder.encodeValue(NQValue::dictionary({{"primary", NQValue::string("#000")}}), "values");
    }));
    EXPECT_FALSE(nqtest::decodeImpostor<NQDesignSystemToken>([](NQKeyedArchiver& coder) {
        coder.encodeValue(NQValue::dictionary({}), "values");
        coder.encodeValue(NQValue::string("dark"), "options");
    }));
    // Empty values and no options are enough for a token; it is the absent or malformed "values"
    // that are refused.
    EXPECT_TRUE(nqtest::decodeImpostor<NQDesignSystemToken>(
        [](NQKeyedArchiver& coder) { coder.encodeValue(NQValue::dictionary({}), "values"); }));
}

struct TokenEntryCase {
    const char* entry;
    const char* error; // none: the entry makes a token
};

TEST(NQDesignSystemTokenMetadata, ChecksTheValuesBeforeTheOptions) {
    // Values must be present and map names to strings, but may be empty; a number or an array is
    // refused. Options may be left out, and if given must also map names to strings, so true is
    // refused. An unknown key such as "Other" does no harm.
    const TokenEntryCase cases[] = {
        {R"({"Values": {}})", nullptr},
        {R"({"Values": {"primary": "#336699"}, "Options": {}, "Other": 1})", nullptr},
        {R"({})", "Invalid token Values metadata: "},
        {R"({"Values": {"size": 12}})", "Invalid token Values metadata: "},
        {R"({"Values": ["#336699"]})", "Invalid token Values metadata: "},
        {R"({"Options": {"color-scheme": "dark"}})", "Invalid token Values metadata: "},
        {R"({"Values": {}, "Options": "dark"})", "Invalid token Options metadata: "},
        {R"({"Values": {}, "Options": {"color-scheme": true}})", "Invalid token Options metadata: "},
    };
    for (const TokenEntryCase& testCase : cases) {
        auto token = NQDesignSystemToken::tokenFromMetadata(nqtest::json(testCase.entry));
        // A successful result holds no error to read, so the loop moves on here.
        if (!testCase.error) {
            EXPECT_TRUE(token.has_value()) << testCase.entry;
            continue;
        }
        ASSERT_FALSE(token.has_value()) << testCase.entry;
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix and leaves the rest of the text free. An error without a description becomes an
        // empty string and fails the check.
        EXPECT_EQ(token.error().developerDescription().value_or("").rfind(testCase.error, 0), 0u)
            << testCase.entry;
    }
}

TEST(NQDesignSystemTokenMetadata, KeepsTheDifferenceBetweenNoAndEmptyOptions) {
    auto bare =
        *NQDesignSystemToken::tokenFromMetadata(nqtest::json(R"({"Values": {"primary": "#336699"}})"));
    EXPECT_EQ(bare->options(), std::nullopt);
    ASSERT_NE(bare->valueForTokenName("primary"), nullptr);
    EXPECT_EQ(bare->valueForTokenName("primary")->stringValue(), "#336699");
    EXPECT_EQ(bare->valueForTokenName("Primary"), nullptr);

    // Both tokens share the value objects of the first, so the options are the only thing that can
    // make them differ.
    auto withEmpty = std::make_shared<NQDesignSystemToken>(bare->values(), NQDesignSystemTokenOptions{});
    auto withNone = std::make_shared<NQDesignSystemToken>(bare->values(), std::nullopt);
    EXPECT_TRUE(withNone->isEqual(*bare));
    EXPECT_EQ(withNone->hash(), bare->hash());
    EXPECT_FALSE(withEmpty->isEqual(*bare));
    EXPECT_TRUE(bare->isEqual(*bare));
}

TEST(NQDesignSystemTokenMetadata, TokensOfTheSameEntryAreNotEqual) {
    const NQValue entry =
        nqtest::json(R"({"Values": {"a": "1", "b": "2"}, "Options": {"color-scheme": "dark"}})");
    auto first = *NQDesignSystemToken::tokenFromMetadata(entry);
    auto second = *NQDesignSystemToken::tokenFromMetadata(entry);
    // The two tokens have the same texts and options but separate value objects, and that alone
    // makes them unequal. An archive round trip creates new value objects too, with the same
    // result.
    EXPECT_FALSE(first->isEqual(*second));
    auto restored = nqtest::roundTrip<NQDesignSystemToken>(first);
    ASSERT_NE(restored, nullptr);
    EXPECT_FALSE(restored->isEqual(*first));
    EXPECT_EQ(restored->options(), first->options());

    // Holds the same value pointers, inserted in reverse, so equality and hash must not depend on
    // the order of insertion.
    NQDesignSystemToken::Values reversed(first->values().rbegin(), first->values().rend());
    auto sameObjects = std::make_shared<NQDesignSystemToken>(reversed, first->options());
    EXPECT_TRUE(sameObjects->isEqual(*first));
    EXPECT_EQ(sameObjects->hash(), first->hash());
}

TEST(NQDesignSystemTokenOptionNames, ReadTheColourSchemeExactly) {
    using Names = NQDesignSystemToken::NQOptionNames;
    EXPECT_EQ(Names::colorScheme, "color-scheme");
    EXPECT_EQ(Names::colorSchemeValueFromRawValue("dark"), Names::ColorSchemeValue::Dark);
    EXPECT_EQ(Names::colorSchemeValueFromRawValue("light"), Names::ColorSchemeValue::Light);
    // Reading the raw value is strict about letter case, unlike the matching of options, where
    // "DARK" selects a "dark" token.
    EXPECT_EQ(Names::colorSchemeValueFromRawValue("Dark"), std::nullopt);
    EXPECT_EQ(Names::rawValue(Names::ColorSchemeValue::Dark), "dark");
}

TEST(NQDesignSystemTokenReference, HashesByNameAndStartsUnresolvedWhenRestored) {
    NQDesignSystemTokenReference brand("brand");
    EXPECT_EQ(brand.hash(), NQDesignSystemTokenReference("brand").hash());
    EXPECT_FALSE(brand.isEqual(NQDesignSystemTokenReference("Brand")));
    auto reference = std::make_shared<NQDesignSystemTokenReference>("brand");
    // Set before archiving so that the check below can show the kept value being dropped.
    reference->setResolvedCachedValue(std::make_shared<NQDesignSystemTokenValue>("#000"));
    auto restored = nqtest::roundTrip<NQDesignSystemTokenReference>(reference);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->resolvedCachedValue(), std::nullopt);
}

} // namespace
