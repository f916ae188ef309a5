#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQObjectsModel/model/NQKBObjectsModel.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/model/NQNamedModelObjectChild.h"
#include "NQObjectsModel/resources/NQResources.h"
#include "model/NQModelTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

using nqtest::decodeImpostor;
using nqtest::roundTrip;
using nqtest::ScopedCurrentModel;

TEST(NQResources, EmptyResourcesHaveTheDefaultLanguageEnglish) {
    NQResources resources;
    EXPECT_EQ(resources.defaultLanguageName(), "English");
    EXPECT_EQ(resources.translationType(), NQResourcesTranslationType::Unspecified);
    EXPECT_EQ(resources.translationForMessage("Customer"), "Customer");
    EXPECT_EQ(resources.translationForMessage(std::nullopt), std::nullopt);
}

TEST(NQResources, TranslationForAnswersTheTextWithoutCurrentLanguage) {
    {
        ScopedCurrentModel none(nullptr);
        EXPECT_EQ(NQResources::currentResources(), nullptr);
        EXPECT_EQ(NQResources::translationFor(" Save "), " Save ");
        EXPECT_EQ(NQResources::translationFor(std::nullopt), std::nullopt);
    }
    auto container = NQKBObjectsModel::create();
    ScopedCurrentModel scoped(NQModel::create(container));
    EXPECT_EQ(NQResources::currentResources(), container->resources());
    EXPECT_EQ(NQResources::translationFor("Save"), "Save");
}

TEST(NQResources, RoundTripsItsFields) {
    auto decoded = roundTrip<NQResources>(std::make_shared<NQResources>());
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->defaultLanguageName(), "English");
    EXPECT_EQ(decoded->translationType(), NQResourcesTranslationType::Unspecified);
}

void encodeResourcesKeys(NQKeyedArchiver& coder, std::string_view omitted) {
    const std::unordered_map<std::string, std::shared_ptr<NQNamedModelObjectChild>> languages;
    const std::vector<std::shared_ptr<NQNamedModelObjectChild>> images;
    if (omitted != "l.nq") {
        coder.encodeObjectDictionary(languages, "l.nq");
    }
    if (omitted != "i.nq") {
        coder.encodeObjectArray(images, "i.nq");
    }
    if (omitted != "dln.nq") {
        coder.encodeString("Spanish", "dln.nq");
    }
    if (omitted != "tt.nq") {
        coder.encodeInteger(2, "tt.nq");
    }
}

TEST(NQResources, DecodingNeedsLanguagesImagesAndDefaultLanguage) {
    auto complete = decodeImpostor<NQResources>(
        "NQResources", [](NQKeyedArchiver& coder) { encodeResourcesKeys(coder, ""); });
    ASSERT_NE(complete, nullptr);
    EXPECT_EQ(complete->defaultLanguageName(), "Spanish");
    EXPECT_EQ(complete->translationType(), NQResourcesTranslationType::RunTime);

    auto withoutType = decodeImpostor<NQResources>(
        "NQResources", [](NQKeyedArchiver& coder) { encodeResourcesKeys(coder, "tt.nq"); });
    ASSERT_NE(withoutType, nullptr);
    EXPECT_EQ(withoutType->translationType(), NQResourcesTranslationType::Unspecified);

    for (std::string_view key : {"l.nq", "i.nq", "dln.nq"}) {
        EXPECT_EQ(decodeImpostor<NQResources>(
                      "NQResources", [key](NQKeyedArchiver& coder) { encodeResourcesKeys(coder, key); }),
                  nullptr)
            << key;
    }
    EXPECT_EQ(decodeImpostor<NQResources>("NQResources",
                                          [](NQKeyedArchiver& coder) {
                                              encodeResourcesKeys(coder, "tt.nq");
                                              coder.encodeInteger(300, "tt.nq");
                                          }),
              nullptr);
}

} // namespace
