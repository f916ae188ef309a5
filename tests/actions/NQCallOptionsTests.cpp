#include "NQObjectsModel/actions/NQCallOptions.h"

#include "NQObjectsModel/actions/NQMutableCallOptions.h"
#include "support/NQArchiveTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Effect = NQCallOptionEffect;

TEST(NQCallOptions, FreshOptionsSayNothing) {
    NQCallOptions options;
    EXPECT_EQ(options.enterEffect(), Effect::Unset);
    EXPECT_EQ(options.closeEffect(), Effect::Unset);
    EXPECT_EQ(options.type(), NQCallOptionType::Unset);
    EXPECT_FALSE(options.targetName());
    EXPECT_FALSE(options.isTargetBlank());
    EXPECT_EQ(options.targetSize(), NQCallOptionTargetSize::Default);
    EXPECT_EQ(options.targetSizeCustomWidth(), _nqLayoutDimension::zeroPoint());
    EXPECT_FALSE(options.hideTabs());
    EXPECT_TRUE(options.isEmpty());
}

TEST(NQCallOptions, AnyValueSaidMakesOptionsNotEmptyButCustomSizesAlone) {
    auto emptyAfter = [](auto change) {
        NQMutableCallOptions options;
        change(options);
        return options.isEmpty();
    };
    EXPECT_FALSE(emptyAfter([](NQMutableCallOptions& o) { o.setTargetName(""); }));
    EXPECT_FALSE(emptyAfter([](NQMutableCallOptions& o) { o.setEnterEffect(Effect::Default); }));
    EXPECT_FALSE(emptyAfter([](NQMutableCallOptions& o) { o.setCloseEffect(Effect::Unrecognized); }));
    EXPECT_FALSE(emptyAfter([](NQMutableCallOptions& o) { o.setType(NQCallOptionType::Push); }));
    EXPECT_FALSE(emptyAfter([](NQMutableCallOptions& o) { o.setTargetSize(NQCallOptionTargetSize::Small); }));
    EXPECT_FALSE(emptyAfter([](NQMutableCallOptions& o) { o.setHideTabs(true); }));
    EXPECT_TRUE(emptyAfter([](NQMutableCallOptions& o) { o.setTargetSizeCustomWidth({320, {}}); }));
}

TEST(NQCallOptions, MetadataNamesBecomeOptionValues) {
    struct EffectCase {
        std::optional<std::string_view> name;
        Effect effect;
    };
    const std::vector<EffectCase> effects = {
        {std::nullopt, Effect::Default},     {"", Effect::Default},
        {"nq_default", Effect::Default},     {"nq_none", Effect::None},
        {"NQ_NONE", Effect::Unrecognized},   {"nq_fade", Effect::Fade},
        {"nq_push_right", Effect::PushRight}, {"slide", Effect::Unrecognized},
    };
    for (const EffectCase& c : effects) {
        EXPECT_EQ(NQCallOptionEffectFromName(c.name), c.effect) << c.name.value_or("(absent)");
    }
    EXPECT_EQ(NQCallOptionTypeFromName("PopUp"), NQCallOptionType::Popup);
    EXPECT_EQ(NQCallOptionTypeFromName("replace"), NQCallOptionType::Replace);
    EXPECT_EQ(NQCallOptionTypeFromName("push"), NQCallOptionType::Push);
    EXPECT_EQ(NQCallOptionTypeFromName("Callout"), NQCallOptionType::Callout);
    EXPECT_EQ(NQCallOptionTypeFromName(std::nullopt), NQCallOptionType::Unset);
    EXPECT_EQ(NQCallOptionTypeFromName("modal"), NQCallOptionType::Unset);
    EXPECT_EQ(NQCallOptionTargetSizeFromName("Custom"), NQCallOptionTargetSize::Custom);
    EXPECT_EQ(NQCallOptionTargetSizeFromName("LARGE"), NQCallOptionTargetSize::Large);
    EXPECT_EQ(NQCallOptionTargetSizeFromName("small"), NQCallOptionTargetSize::Small);
    EXPECT_EQ(NQCallOptionTargetSizeFromName("medium"), NQCallOptionTargetSize::Medium);
    EXPECT_EQ(NQCallOptionTargetSizeFromName("huge"), NQCallOptionTargetSize::Default);
    EXPECT_EQ(NQCallOptionTargetSizeFromName(""), NQCallOptionTargetSize::Default);
}

TEST(NQCallOptions, MergingFillsOnlyWhatIsUnset) {
    NQMutableCallOptions fresh;
    fresh.mergeWithOptions(NQCallOptions(Effect::Unrecognized, Effect::Fade, NQCallOptionType::Popup, "side",
                                         NQCallOptionTargetSize::Large, {}, {}, true));
    EXPECT_EQ(fresh.enterEffect(), Effect::Unrecognized);
    EXPECT_EQ(fresh.closeEffect(), Effect::Fade);
    EXPECT_EQ(fresh.type(), NQCallOptionType::Popup);
    EXPECT_EQ(fresh.targetName(), "side");
    EXPECT_EQ(fresh.targetSize(), NQCallOptionTargetSize::Large);
    EXPECT_TRUE(fresh.hideTabs());

    NQMutableCallOptions said(Effect::Unrecognized, Effect::None, NQCallOptionType::Push, "",
                              NQCallOptionTargetSize::Small);
    said.mergeWithOptions(NQCallOptions());
    EXPECT_EQ(said.enterEffect(), Effect::Unrecognized);
    EXPECT_EQ(said.targetName(), std::nullopt); // an empty name is taken over, even by none

    // A custom size lends its dimensions, not its size, to options that have a size.
    NQMutableCallOptions sized(Effect::Unset, Effect::Unset, NQCallOptionType::Unset, std::nullopt,
                               NQCallOptionTargetSize::Small, {0, NQLayoutDimensionUnit::Point},
                               {40, NQLayoutDimensionUnit::Percent});
    sized.mergeWithOptions(NQCallOptions(Effect::Unset, Effect::Unset, NQCallOptionType::Unset, std::nullopt,
                                         NQCallOptionTargetSize::Custom, {320, NQLayoutDimensionUnit::Point},
                                         {480, NQLayoutDimensionUnit::Point}));
    EXPECT_EQ(sized.targetSize(), NQCallOptionTargetSize::Small);
    EXPECT_EQ(sized.targetSizeCustomWidth(), (_nqLayoutDimension{320, NQLayoutDimensionUnit::Point}));
    EXPECT_EQ(sized.targetSizeCustomHeight(), (_nqLayoutDimension{40, NQLayoutDimensionUnit::Percent}));

    NQMutableCallOptions notCustom;
    notCustom.mergeWithOptions(NQCallOptions(Effect::Unset, Effect::Unset, NQCallOptionType::Unset, std::nullopt,
                                             NQCallOptionTargetSize::Large, {320, {}}, {480, {}}));
    EXPECT_EQ(notCustom.targetSizeCustomWidth(), _nqLayoutDimension::zeroPoint());
}

TEST(NQCallOptions, OppositeEffectsSwapInPairsAndTheOthersStay) {
    const std::pair<Effect, Effect> pairs[] = {
        {Effect::CurlUp, Effect::CurlDown},   {Effect::FlipFromLeft, Effect::FlipFromRight},
        {Effect::SlideDown, Effect::SlideUp}, {Effect::SlideLeft, Effect::SlideRight},
        {Effect::PushDown, Effect::PushUp},   {Effect::PushLeft, Effect::PushRight}};
    for (auto [one, other] : pairs) {
        EXPECT_EQ(NQCallOptionEffectOposite(one), other);
        EXPECT_EQ(NQCallOptionEffectOposite(other), one);
    }
    for (Effect same : {Effect::Default, Effect::Fade, Effect::None, Effect::Unset, Effect::Unrecognized}) {
        EXPECT_EQ(NQCallOptionEffectOposite(same), same);
    }
}

TEST(NQCallOptions, AnUnsetOrDefaultCloseEffectResolvesToTheOppositeOfTheEnterEffect) {
    auto resolved = [](Effect enter, Effect close) {
        return NQCallOptions(enter, close, NQCallOptionType::Push, std::nullopt).closeEffectResolvedDefault();
    };
    EXPECT_EQ(resolved(Effect::CurlUp, Effect::Default), Effect::CurlDown);
    EXPECT_EQ(resolved(Effect::None, Effect::Unset), Effect::None);
    EXPECT_EQ(resolved(Effect::Unset, Effect::Unset), Effect::Unset);
    EXPECT_EQ(resolved(Effect::CurlUp, Effect::SlideLeft), Effect::SlideLeft);
    EXPECT_EQ(resolved(Effect::CurlUp, Effect::Unrecognized), Effect::Unrecognized);
}

TEST(NQCallOptions, TheBlankTargetIsNamedInAnyLetterCase) {
    for (const char* name : {"blank", "BLANK", "Blank"}) {
        EXPECT_TRUE(
            NQCallOptions(Effect::Unset, Effect::Unset, NQCallOptionType::Unset, name).isTargetBlank());
    }
    for (const char* name : {"", "blank ", "_blank"}) {
        EXPECT_FALSE(
            NQCallOptions(Effect::Unset, Effect::Unset, NQCallOptionType::Unset, name).isTargetBlank());
    }
}

TEST(NQCallOptions, AMutableCopyHasTheSameValuesAndChangesAlone) {
    NQCallOptions original(Effect::Fade, Effect::None, NQCallOptionType::Callout, "side");
    auto copy = original.mutableCopy();
    EXPECT_EQ(copy->enterEffect(), Effect::Fade);
    EXPECT_EQ(copy->closeEffect(), Effect::None);
    EXPECT_EQ(copy->type(), NQCallOptionType::Callout);
    EXPECT_EQ(copy->targetName(), "side");
    copy->setType(NQCallOptionType::Popup);
    copy->setTargetName(std::nullopt);
    EXPECT_EQ(original.type(), NQCallOptionType::Callout);
    EXPECT_EQ(original.targetName(), "side");
    EXPECT_EQ(copy->mutableCopy()->type(), NQCallOptionType::Popup);
    auto immutable = copy->copy();
    EXPECT_EQ(immutable->className(), "NQCallOptions");
    EXPECT_TRUE(*immutable == *copy);
}

TEST(NQCallOptions, TheArchiveKeepsEveryValueWithTheUnitsOfBothSizes) {
    NQMutableCallOptions options(Effect::SlideLeft, Effect::Unrecognized, NQCallOptionType::Callout, "side",
                                 NQCallOptionTargetSize::Custom, {320.5, NQLayoutDimensionUnit::Point},
                                 {40, NQLayoutDimensionUnit::Percent}, true);
    auto asMutable = nqtest::roundTrip<NQMutableCallOptions>(options.mutableCopy());
    ASSERT_TRUE(asMutable);
    EXPECT_TRUE(*asMutable == options);
    auto asImmutable = nqtest::roundTrip<NQCallOptions>(options.copy());
    ASSERT_TRUE(asImmutable);
    EXPECT_EQ(asImmutable->className(), "NQCallOptions");
    EXPECT_TRUE(*asImmutable == options);
}

TEST(NQCallOptions, AnArchivedSizeBlockMustBeSixteenBytesWithAKnownUnit) {
    auto decodedWithWidth = [](std::vector<uint8_t> block) {
        return nqtest::decodeImpostor<NQCallOptions>(
            [block](NQKeyedArchiver& coder) { coder.encodeValue(NQValue::data(block), "customWidth.nq"); });
    };
    std::vector<uint8_t> block(16, 0);
    block[6] = 0x74; // 320.0 as a little-endian double
    block[7] = 0x40;
    block[8] = 1;
    auto decoded = decodedWithWidth(block);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->targetSizeCustomWidth(), (_nqLayoutDimension{320, NQLayoutDimensionUnit::Point}));
    EXPECT_EQ(decoded->targetSizeCustomHeight(), _nqLayoutDimension::zeroPoint()); // missing: zero points

    std::vector<uint8_t> unknownUnit = block;
    unknownUnit[8] = 7;
    std::vector<uint8_t> shorter(block.begin(), block.begin() + 12);
    for (const auto& refused : {unknownUnit, shorter, std::vector<uint8_t>(32, 0)}) {
        EXPECT_FALSE(decodedWithWidth(refused));
    }
    EXPECT_FALSE(nqtest::decodeImpostor<NQCallOptions>(
        [](NQKeyedArchiver& coder) { coder.encodeInteger(300, "enterEffect.nq"); }));
}

TEST(NQCallOptions, TheDescriptionListsTheCodes) {
    NQCallOptions options(Effect::Fade, Effect::None, NQCallOptionType::Popup, std::nullopt,
                          NQCallOptionTargetSize::Medium);
    EXPECT_EQ(options.description(),
              options.NQObject::description() + "\n closeEffect:14\nenterEffect:13\ntype:2\ntargetSize:2\ntargetName:(null)");
}

} // namespace
