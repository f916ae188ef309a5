/*
 * Checks that an attribute's description follows the run-time language, both in a freshly built
 * container and in one read back from an archive. One helper builds the container and another
 * walks it through Spanish, Arabic and back to no choice, so the same expectations run before and
 * after archiving. The helper makes the container's model current first and ends with the language
 * choice cleared.
 */
#include "NQFoundation/appearance/NQAppearance.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/enums/NQObjectType.h"
#include "NQObjectsModel/datatypes/NQAttributeInfo.h"
#include "NQObjectsModel/model/NQKBObjectsModel.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/resources/NQResources.h"
#include "model/NQModelTestSupport.h"
#include "resources/NQResourcesTestSupport.h"
#include "support/NQScopedLibraryState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class NQDescriptionTranslation : public nqtest::CurrentLanguageTest {};

std::shared_ptr<NQKBObjectsModel> containerWithCustomerAttribute() {
    auto attribute = std::make_shared<NQAttributeInfo>("CustomerName", NQDataType::Character, "  Customer ", NQValue());
    auto resources = NQResources::create(nqtest::sampleLanguages(), {}, "English", NQResourcesTranslationType::Static);
    // The key is the attribute's name in lowercase; the lookup for "CUSTOMERNAME" finds the
    // attribute through it.
    return NQKBObjectsModel::create({{std::string(NQObjectTypeIdentifierAttribute), {{"customername", attribute}}}},
                                    resources);
}

void expectDescriptionsFollowTheLanguage(const std::shared_ptr<NQKBObjectsModel>& container) {
    NQScopedCurrentModel current(NQModel::create(container));
    NQResources::updateCurrentLanguageLocaleForceLayoutDirection();
    auto attribute = container->attributeInfoForName("CUSTOMERNAME");
    ASSERT_NE(attribute, nullptr);
    auto& resources = *container->resources();

    EXPECT_EQ(attribute->desc(), "  Customer ");
    EXPECT_TRUE(resources.setCurrentLanguageNamed("Spanish"));
    EXPECT_EQ(attribute->desc(), "  Cliente ");
    EXPECT_TRUE(resources.setCurrentLanguageNamed("Arabic"));
    // Only the text between the blanks is translated: the two leading spaces and the one trailing
    // space stay in each language.
    EXPECT_EQ(attribute->desc(), "  " + nqtest::arabicCustomer + " ");
    EXPECT_EQ(NQAppearance::viewSemanticContentAttribute(), NQSemanticContentAttribute::ForceRightToLeft);
    // No name takes back the choice, so the base text returns and the forced right-to-left
    // direction goes with it.
    EXPECT_TRUE(resources.setCurrentLanguageNamed(std::nullopt));
    EXPECT_EQ(attribute->desc(), "  Customer ");
    EXPECT_EQ(NQAppearance::viewSemanticContentAttribute(), NQSemanticContentAttribute::Unspecified);
}

TEST_F(NQDescriptionTranslation, SwitchingTheLanguageChangesDescriptionsAndSurvivesTheCache) {
    auto container = containerWithCustomerAttribute();
    expectDescriptionsFollowTheLanguage(container);
    // The helper left no language chosen. Choosing Spanish here gives the archive something it
    // could wrongly keep, so the check for an empty runtimeLanguageName() below means something.
    EXPECT_TRUE(container->resources()->setCurrentLanguageNamed("Spanish"));

    nqtest::TemporaryFolder folder;
    const auto file = folder.path() / "model.appm";
    ASSERT_EQ(NQKeyedArchiver::archiveRootObjectToFile(container, file), std::nullopt);
    auto decoded = NQKeyedUnarchiver::unarchivedObjectOfClassFromFile<NQKBObjectsModel>(file);
    ASSERT_TRUE(decoded.has_value()) << decoded.error().description();
    ASSERT_NE(*decoded, nullptr);
    // The run-time choice is not part of the cache.
    EXPECT_EQ((*decoded)->resources()->runtimeLanguageName(), std::nullopt);
    expectDescriptionsFollowTheLanguage(*decoded);
}

} // namespace
