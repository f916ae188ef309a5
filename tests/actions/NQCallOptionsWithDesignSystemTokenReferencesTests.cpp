// Call options whose values may be design-system token references: the plain
// values stand alone until the options are resolved for a design system.

#include "NQObjectsModel/actions/NQCallOptionsWithDesignSystemTokenReferences.h"
#include "NQObjectsModel/actions/NQMutableCallOptions.h"
#include "NQObjectsModel/model/NQKBObjectsModel.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/styles/NQDesignSystemObject.h"
#include "NQObjectsModel/styles/NQDesignSystemToken.h"
#include "NQObjectsModel/styles/NQDesignSystemTokenReference.h"
#include "NQObjectsModel/styles/NQDesignSystemTokenValue.h"
#include "support/NQArchiveTestSupport.h"
#include "support/NQScopedLibraryState.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Effect = NQCallOptionEffect;
using WithTokens = NQCallOptionsWithDesignSystemTokenReferences;

std::shared_ptr<NQDesignSystemTokenReference> ref(std::string name) {
    return std::make_shared<NQDesignSystemTokenReference>(std::move(name));
}

class NQCallOptionsWithTokensTest : public testing::Test {
protected:
    NQCallOptionsWithTokensTest() {
        NQDesignSystemToken::Values values;
        for (auto [name, text] : std::map<std::string, std::string>{{"enter", "nq_fade"},
                                                                    {"close", "nq_sideways"},
                                                                    {"kind", "Popup"},
                                                                    {"target", "side"},
                                                                    {"size", "custom"},
                                                                    {"width", "320"},
                                                                    {"height", "40%"},
                                                                    {"broken", "wide"}}) {
            values[name] = std::make_shared<NQDesignSystemTokenValue>(text);
        }
        _design->setTokens({std::make_shared<NQDesignSystemToken>(std::move(values), std::nullopt)});
    }

    NQScopedCurrentModel _current{NQModel::create(NQKBObjectsModel::create())};
    std::shared_ptr<NQDesignSystemObject> _design = std::make_shared<NQDesignSystemObject>("Brand");
    NQCallOptions _plain{Effect::Unset,
                         Effect::SlideUp,
                         NQCallOptionType::Unset,
                         "main",
                         NQCallOptionTargetSize::Small,
                         {10, NQLayoutDimensionUnit::Point},
                         {20, NQLayoutDimensionUnit::Point},
                         true};
};

TEST_F(NQCallOptionsWithTokensTest, PlainValuesStandAloneUntilResolved) {
    WithTokens::Tokens tokens;
    tokens.enterEffect = ref("enter");
    WithTokens options(NQCallOptions(), tokens);
    EXPECT_EQ(options.enterEffect(), Effect::Unset);
    EXPECT_FALSE(options.isEmpty()) << "options said by tokens alone are kept";
    WithTokens::Tokens sizeOnly;
    sizeOnly.targetSizeCustomWidth = ref("width");
    EXPECT_TRUE(WithTokens(NQCallOptions(), sizeOnly).isEmpty()) << "custom sizes are not looked at";
    EXPECT_TRUE(WithTokens(NQCallOptions(), {}).isEmpty());
    EXPECT_EQ(options.enterEffectToken()->tokenName(), "enter");
    auto resolved = options.resolvingTokenReferencesWith(*_design);
    EXPECT_EQ(resolved->enterEffect(), Effect::Fade);
    EXPECT_EQ(resolved->className(), "NQCallOptions");
    EXPECT_EQ(options.copy()->className(), "NQCallOptions");
    EXPECT_EQ(options.mutableCopy()->className(), "NQMutableCallOptions");
}

TEST_F(NQCallOptionsWithTokensTest, EachTokenResolvesAsItsOptionIsReadAndTheOthersKeepTheirPlainValues) {
    WithTokens every(_plain, {ref("enter"), ref("close"), ref("kind"), ref("target"), ref("size"),
                              ref("width"), ref("height")});
    auto resolved = every.resolvingTokenReferencesWith(*_design);
    EXPECT_EQ(resolved->enterEffect(), Effect::Fade);
    EXPECT_EQ(resolved->closeEffect(), Effect::Unrecognized);
    EXPECT_EQ(resolved->type(), NQCallOptionType::Popup);
    EXPECT_EQ(resolved->targetName(), "side");
    EXPECT_EQ(resolved->targetSize(), NQCallOptionTargetSize::Custom);
    EXPECT_EQ(resolved->targetSizeCustomWidth(), (_nqLayoutDimension{320, NQLayoutDimensionUnit::Point}));
    EXPECT_EQ(resolved->targetSizeCustomHeight(), (_nqLayoutDimension{40, NQLayoutDimensionUnit::Percent}));
    EXPECT_TRUE(resolved->hideTabs());

    WithTokens::Tokens unresolvableTokens;
    unresolvableTokens.enterEffect = ref("missing");
    unresolvableTokens.targetName = ref("missing");
    unresolvableTokens.targetSizeCustomWidth = ref("broken");
    WithTokens unresolvable(_plain, unresolvableTokens);
    auto kept = unresolvable.resolvingTokenReferencesWith(*_design);
    EXPECT_EQ(kept->enterEffect(), Effect::Unset);
    EXPECT_EQ(kept->closeEffect(), Effect::SlideUp);
    EXPECT_EQ(kept->targetName(), "main");
    EXPECT_EQ(kept->targetSize(), NQCallOptionTargetSize::Small);
    EXPECT_EQ(kept->targetSizeCustomWidth(), _nqLayoutDimension::zeroPoint()); // a text that is no dimension
    EXPECT_EQ(kept->targetSizeCustomHeight(), (_nqLayoutDimension{20, NQLayoutDimensionUnit::Point}));
}

TEST_F(NQCallOptionsWithTokensTest, TheArchiveKeepsEachTokenApartAndRefusesWhatIsNoReference) {
    WithTokens::Tokens tokens;
    tokens.type = ref("kind");
    tokens.targetSizeCustomWidth = ref("width");
    tokens.targetSizeCustomHeight = ref("height");
    auto decoded = nqtest::roundTrip<WithTokens>(std::make_shared<WithTokens>(_plain, tokens));
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(*decoded == _plain);
    EXPECT_EQ(decoded->typeToken()->tokenName(), "kind");
    EXPECT_EQ(decoded->targetSizeCustomWidthToken()->tokenName(), "width");
    EXPECT_EQ(decoded->targetSizeCustomHeightToken()->tokenName(), "height");
    EXPECT_FALSE(decoded->enterEffectToken());
    EXPECT_EQ(decoded->resolvingTokenReferencesWith(*_design)->targetSizeCustomHeight(),
              (_nqLayoutDimension{40, NQLayoutDimensionUnit::Percent}));

    EXPECT_FALSE(nqtest::decodeImpostor<WithTokens>(
        [](NQKeyedArchiver& coder) { coder.encodeString("kind", "typeToken"); }));
}

} // namespace
