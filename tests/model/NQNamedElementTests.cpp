/*
 * Checks elements that carry an optional name and an optional description. A missing value has to
 * stay distinct from a text in the getters, in the printed form and after archiving. The
 * description getter passes its text through the current model's translation, while the printed
 * form shows the stored text, so the tests that read descriptions depend on which model is
 * current.
 */
#include "NQObjectsModel/model/NQDescriptionElement.h"
#include "NQObjectsModel/model/NQDescriptionModelObjectChild.h"
#include "NQObjectsModel/model/NQKBObjectsModel.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/model/NQNamedElement.h"
#include "model/NQModelTestSupport.h"
#include "support/NQScopedLibraryState.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

using nqtest::roundTrip;

TEST(NQNamedElement, KeepsItsNameOrNone) {
    EXPECT_EQ(NQNamedElement("Customer").name(), "Customer");
    EXPECT_EQ(NQNamedElement().name(), std::nullopt);
    EXPECT_EQ(NQDescriptionElement("Customer").desc(), std::nullopt);
}

TEST(NQNamedElement, DescriptionsShowNameAndUntranslatedDescription) {
    EXPECT_EQ(NQNamedElement("Customer").description(), "<NQNamedElement>\n\tname: Customer");
    EXPECT_EQ(NQDescriptionElement("Customer", "The customer").description(),
              "<NQDescriptionElement>\n\tname: Customer\n\tdesc: The customer");
    // A missing value is printed as "(null)" and its line is kept, so the layout is the same for
    // filled and empty elements.
    EXPECT_EQ(NQDescriptionElement().description(), "<NQDescriptionElement>\n\tname: (null)\n\tdesc: (null)");
}

TEST(NQDescriptionElement, DescReadsThroughTheTranslationOfTheCurrentModel) {
    // The blanks around the text are intentional: the getter must hand them back unchanged, with
    // and without a model.
    NQDescriptionElement element("Customer", "  Customer name ");
    {
        NQScopedCurrentModel none(nullptr);
        EXPECT_EQ(element.desc(), "  Customer name ");
    }
    // Resources without languages translate a text as itself.
    NQScopedCurrentModel scoped(NQModel::create(NQKBObjectsModel::create()));
    EXPECT_EQ(element.desc(), "  Customer name ");
    // A missing description stays none even with a model set; it is not turned into an empty text
    // on its way through the translation.
    EXPECT_EQ(NQDescriptionElement("Customer").desc(), std::nullopt);
}

TEST(NQNamedElement, ArchivesNameAndDescription) {
    auto named = roundTrip<NQNamedElement>(std::make_shared<NQNamedElement>("Customer"));
    ASSERT_NE(named, nullptr);
    // The class name shows that the archive brings back the class itself and not merely an object
    // with the same name.
    EXPECT_EQ(named->className(), "NQNamedElement");
    EXPECT_EQ(named->name(), "Customer");

    auto unnamed = roundTrip<NQNamedElement>(std::make_shared<NQNamedElement>());
    ASSERT_NE(unnamed, nullptr);
    // An absent name has to come back as absent, not as an empty string.
    EXPECT_EQ(unnamed->name(), std::nullopt);

    auto described =
        roundTrip<NQDescriptionElement>(std::make_shared<NQDescriptionElement>("Customer", "The customer"));
    ASSERT_NE(described, nullptr);
    EXPECT_EQ(described->name(), "Customer");
    EXPECT_EQ(described->desc(), "The customer");

    auto child = roundTrip<NQDescriptionModelObjectChild>(
        std::make_shared<NQDescriptionModelObjectChild>("CustomerName", "Customer name"));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->name(), "CustomerName");
    EXPECT_EQ(child->desc(), "Customer name");
    // The child was archived without a parent, and reading it back must not invent one.
    EXPECT_EQ(child->parentModelObject(), nullptr);
}

} // namespace
