// Translatable literals follow the current language on every read: string
// expressions and constant parameters.

#include "actions/NQExpressionTestSupport.h"
#include "resources/NQResourcesTestSupport.h"

#include "NQObjectsModel/actions/NQActionParameter.h"
#include "NQObjectsModel/actions/NQActionParameterConstant.h"
#include "NQObjectsModel/actions/NQExpressionString.h"

#include <gtest/gtest.h>

namespace {

// Gives each test its own sample resources with English as the starting language. They are kept in
// a member because the tests switch the language through them after the expression or parameter
// has been made.
class NQTranslatedConstants : public nqtest::CurrentLanguageTest {
protected:
    void SetUp() override {
        CurrentLanguageTest::SetUp();
        resources =
            NQResources::create(nqtest::sampleLanguages(), {}, "English", NQResourcesTranslationType::Static);
        // The call after this one takes no resources argument, so the sample resources have to be
        // current before it runs.
        makeCurrent(resources);
        NQResources::updateCurrentLanguageLocaleForceLayoutDirection();
    }
    std::shared_ptr<NQResources> resources;
};

} // namespace

// A "!" before the quoted literal marks it as not translatable, so it reads "Customer" in Spanish
// too.
TEST_F(NQTranslatedConstants, AStringExpressionIsTranslatedOnEveryRead) {
    auto translated = std::dynamic_pointer_cast<NQExpressionString>(
        nqtest::expression(R"({"@exprType": "string", "@exprValue": "'Customer'"})"));
    auto kept = std::dynamic_pointer_cast<NQExpressionString>(
        nqtest::expression(R"({"@exprType": "string", "@exprValue": "!'Customer'"})"));
    EXPECT_EQ(translated->expressionConstantValue(), NQValue::string("Customer"));
    ASSERT_TRUE(resources->setCurrentLanguageNamed("Spanish"));
    // The same node answered "Customer" a moment ago, so a translation must not be cached in it.
    EXPECT_EQ(translated->expressionConstantValue(), NQValue::string("Cliente"));
    // The string accessor returns the source text whatever the language is.
    EXPECT_EQ(translated->expressionConstantValueString(), "Customer");
    EXPECT_EQ(kept->expressionConstantValue(), NQValue::string("Customer"));
}

// The flag passed to the factory decides on translation.
TEST_F(NQTranslatedConstants, ATranslatableConstantParameterIsTranslatedOnEveryRead) {
    auto translatable = NQActionParameter::actionParameterVarcharWithConstantValue("Customer", true);
    auto plain = NQActionParameter::actionParameterVarcharWithConstantValue("Customer", false);
    ASSERT_TRUE(resources->setCurrentLanguageNamed("Spanish"));
    EXPECT_EQ(translatable->actionParameterConstantValue(), NQValue::string("Cliente"));
    EXPECT_EQ(plain->actionParameterConstantValue(), NQValue::string("Customer"));
    // Switching back has to restore the English text, so the parameter must keep its source text
    // and not overwrite it with "Cliente".
    ASSERT_TRUE(resources->setCurrentLanguageNamed("English"));
    EXPECT_EQ(translatable->actionParameterConstantValue(), NQValue::string("Customer"));
}
