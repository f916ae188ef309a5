#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQObjectsModel/styles/NQStyleKBObject.h"
#include "NQObjectsModel/themes/NQTheme.h"
#include "model/NQModelTestSupport.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <optional>
#include <vector>

namespace {

using nqtest::decodeImpostor;
using nqtest::roundTrip;

TEST(NQTheme, DefaultThemeIsOneUnnamedThemeWithoutDarkTheme) {
    std::vector<std::future<std::shared_ptr<NQTheme>>> askers;
    for (int i = 0; i < 4; ++i) {
        askers.push_back(std::async(std::launch::async, [] { return NQTheme::defaultTheme(); }));
    }
    auto theme = NQTheme::defaultTheme();
    ASSERT_NE(theme, nullptr);
    for (auto& asker : askers) {
        EXPECT_EQ(asker.get(), theme);
    }
    EXPECT_EQ(theme->name(), "");
    EXPECT_EQ(theme->darkThemeName(), std::nullopt);
}

TEST(NQTheme, RoundTripsItsDarkThemeName) {
    auto dark = roundTrip<NQTheme>(std::make_shared<NQTheme>("Carmine", "CarmineDark"));
    ASSERT_NE(dark, nullptr);
    EXPECT_EQ(dark->name(), "Carmine");
    EXPECT_EQ(dark->darkThemeName(), "CarmineDark");

    auto light = roundTrip<NQStyleKBObject>(std::make_shared<NQTheme>("Carmine", std::nullopt));
    ASSERT_NE(std::dynamic_pointer_cast<NQTheme>(light), nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<NQTheme>(light)->darkThemeName(), std::nullopt);
}

TEST(NQTheme, DecodingRefusesADarkThemeNameThatIsNoTextAndAThemeWithoutName) {
    EXPECT_EQ(decodeImpostor<NQTheme>("NQTheme",
                                      [](NQKeyedArchiver& coder) {
                                          coder.encodeString("Carmine", "name.nq");
                                          coder.encodeInteger(7, "darkThemeName.nq");
                                      }),
              nullptr);
    EXPECT_EQ(
        decodeImpostor<NQTheme>(
            "NQTheme", [](NQKeyedArchiver& coder) { coder.encodeString("CarmineDark", "darkThemeName.nq"); }),
        nullptr);
}

} // namespace
