#include "NQObjectsModel/actions/NQCallOptions.h"

#include "NQObjectsModel/actions/NQMutableCallOptions.h"

#include <gtest/gtest.h>

namespace {

using Effect = NQCallOptionEffect;

TEST(NQCallOptions, FreshOptionsSayNothing) {
    NQCallOptions options;
    EXPECT_EQ(options.enterEffect(), Effect::Unset);
    EXPECT_EQ(options.closeEffect(), Effect::Unset);
    EXPECT_EQ(options.type(), NQCallOptionType::Unset);
    EXPECT_FALSE(options.targetName());
    EXPECT_FALSE(options.isTargetBlank());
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
}

} // namespace
