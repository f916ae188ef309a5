#include "NQObjectsModel/model/NQKBObjectsModel.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/styles/NQDesignSystemObject.h"
#include "NQObjectsModel/styles/NQDesignSystemToken.h"
#include "support/NQScopedLibraryState.h"
#include "support/NQArchiveTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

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
    std::string resolve(const std::string& tokenName) {
        NQDesignSystemTokenReference reference(tokenName);
        const auto value = _design->resolveTokenReferenceValue(reference);
        return value ? value->stringValue() : "(none)";
    }

    std::shared_ptr<NQModel> _model = NQModel::create(NQKBObjectsModel::create());
    NQScopedCurrentModel _current{_model};
    std::shared_ptr<NQDesignSystemObject> _design = std::make_shared<NQDesignSystemObject>("Brand");
};

TEST_F(NQDesignSystemTokenResolutionTest, TheBestEntryThatDefinesTheName) {
    _design->setTokens({token({{"primary", "#000"}, {"only-plain", "plain"}}),
                        token({{"primary", "#FFF"}}, NQDesignSystemTokenOptions{{"color-scheme", "dark"}})});
    _model->setDesignSystemTokenOption("color-scheme", "dark");
    EXPECT_EQ(resolve("primary"), "#FFF");
    EXPECT_EQ(resolve("only-plain"), "plain");
    EXPECT_EQ(resolve("Primary"), "(none)");
    _model->setDesignSystemTokenOption("color-scheme", "light");
    EXPECT_EQ(resolve("primary"), "#000");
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
    _design->setTokens({token({{"primary", "#111"}, {"secondary", "#222"}})});
    EXPECT_EQ(_design->resolveTokenReferenceValue(reference), value);
    EXPECT_EQ(_design->resolveTokenReferenceValue(missing), nullptr);
    missing.setResolvedCachedValue(std::nullopt);
    EXPECT_EQ(_design->resolveTokenReferenceValue(missing)->stringValue(), "#222");
}

TEST_F(NQDesignSystemTokenResolutionTest, WithoutACurrentModelNothingIsKept) {
    _design->setTokens({token({{"primary", "#000"}})});
    NQModel::setCurrentModel(nullptr);
    NQDesignSystemTokenReference reference("primary");
    EXPECT_EQ(_design->resolveTokenReferenceValue(reference), nullptr);
    EXPECT_EQ(reference.resolvedCachedValue(), std::nullopt);
}

TEST(NQDesignSystemTokenReference, EqualityByExactName) {
    const NQDesignSystemTokenReference a("primary");
    EXPECT_TRUE(a.isEqual(NQDesignSystemTokenReference("primary")));
    EXPECT_EQ(a.hash(), NQDesignSystemTokenReference("primary").hash());
    EXPECT_FALSE(a.isEqual(NQDesignSystemTokenReference("Primary")));
}

TEST(NQDesignSystemTokenArchiving, RoundTrips) {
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
    EXPECT_EQ(restored->resolvedCachedValue(), std::nullopt);

    auto design = std::make_shared<NQDesignSystemObject>("Brand");
    design->setTokens({original});
    const auto decodedDesign = nqtest::roundTrip<NQDesignSystemObject>(design);
    ASSERT_TRUE(decodedDesign);
    ASSERT_EQ(decodedDesign->tokens().size(), 1u);
    EXPECT_EQ(decodedDesign->tokens()[0]->valueForTokenName("primary")->stringValue(), "#000");
}

TEST(NQDesignSystemTokenArchiving, RefusesBrokenArchives) {
    EXPECT_FALSE(nqtest::decodeImpostor<NQDesignSystemTokenReference>([](NQKeyedArchiver&) {}));
    EXPECT_FALSE(nqtest::decodeImpostor<NQDesignSystemTokenValue>([](NQKeyedArchiver&) {}));
    EXPECT_FALSE(nqtest::decodeImpostor<NQDesignSystemToken>([](NQKeyedArchiver&) {}));
    EXPECT_FALSE(nqtest::decodeImpostor<NQDesignSystemToken>([](NQKeyedArchiver& coder) {
        coder.encodeValue(NQValue::dictionary({{"primary", NQValue::string("#000")}}), "values");
    }));
    EXPECT_FALSE(nqtest::decodeImpostor<NQDesignSystemToken>([](NQKeyedArchiver& coder) {
        coder.encodeValue(NQValue::dictionary({}), "values");
        coder.encodeValue(NQValue::string("dark"), "options");
    }));
    EXPECT_TRUE(nqtest::decodeImpostor<NQDesignSystemToken>(
        [](NQKeyedArchiver& coder) { coder.encodeValue(NQValue::dictionary({}), "values"); }));
}

} // namespace
