#include "NQObjectsModel/NQObjectsModelInitialize.h"
#include "NQObjectsModel/styles/NQDesignSystemTokenValue.h"
#include "NQObjectsModel/styles/NQStyleClassHelper.h"
#include "styles/NQStyleTestSupport.h"
#include "support/NQArchiveTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A metadata value for every property of the registered helpers (JSON text),
// by internal name. A helper that registers a row adds its sample here.
const std::map<std::string, std::string, std::less<>> samples = {
    {"backColor", R"("#336699")"},
    {"hBackColor", R"("#FFFFFF80")"},
    {"bgimage", R"("9fb193d9-64a4-4d30-b129-ff7c76830f7e-Paper")"},
    {"highlightedBgimage", R"("9fb193d9-64a4-4d30-b129-ff7c76830f7e-PaperPressed")"},
    {"bgimagemode", R"("tile")"},
    {"borderRadius", R"("8")"},
    {"bRadiusTL", R"("1")"},
    {"bRadiusTR", R"("2")"},
    {"bRadiusBL", R"("3")"},
    {"bRadiusBR", R"("4")"},
    {"borderStyle", R"("dashed")"},
    {"borderWidth", R"("2px")"},
    {"borderColor", R"("#000")"},
};

struct HelperRow {
    std::string helper;
    const NQStyleClassHelper* helperObject;
    NQStylePropertyRow row;
};

void PrintTo(const HelperRow& row, std::ostream* stream) {
    *stream << row.helper << "." << row.row.name;
}

// Read when the tests are listed, before main() initialises the library.
std::vector<HelperRow> registeredRows() {
    NQObjectsModelInitialize();
    std::vector<HelperRow> rows;
    for (const auto& [name, helper] : NQStyleClassHelper::registry().entries()) {
        for (const NQStylePropertyRow& row : helper->rows()) {
            rows.push_back({name, helper, row});
        }
    }
    return rows;
}

class NQStylePropertyHelpers : public testing::TestWithParam<HelperRow> {
protected:
    NQValue sample() const {
        const auto found = samples.find(GetParam().row.name);
        EXPECT_NE(found, samples.end()) << "no sample for " << GetParam().row.name;
        return found == samples.end() ? NQValue() : nqtest::json(found->second);
    }

    // The class the helper loads from the row's key alone.
    std::shared_ptr<NQStyleClass> loaded(const NQValue& value, NQObjectType type) const {
        NQStyleClassPropertyValues values;
        const NQValue metadata = NQValue::dictionary({{std::string(GetParam().row.metadataKey), value}});
        GetParam().helperObject->loadPropertiesValuesByName(values, metadata, type);
        return std::make_shared<NQStyleClass>("Sample", std::move(values));
    }
};

TEST_P(NQStylePropertyHelpers, LoadResolveDefaultAndArchive) {
    const NQStylePropertyRow& row = GetParam().row;
    auto styleClass = loaded(sample(), NQObjectType::Theme);
    const NQValue stored = styleClass->propertyValueForName(row.name);
    ASSERT_FALSE(stored.isAbsent()) << "the row's key alone stores nothing";
    EXPECT_EQ(styleClass->propertiesValuesByName().size(), 1u);

    // Resolved from the class, before the default; from the default without a value.
    auto defaults = nqtest::table({{std::string(row.name), NQValue::string("default")}});
    EXPECT_TRUE(nqtest::sameStyleValue(NQStyleClassHelper::property(row.name, styleClass, defaults), stored));
    auto bare = std::make_shared<NQStyleClass>("Bare");
    EXPECT_EQ(NQStyleClassHelper::property(row.name, bare, defaults), NQValue::string("default"));
    EXPECT_TRUE(NQStyleClassHelper::property(row.name, bare, nullptr).isAbsent());

    auto decoded = nqtest::roundTrip<NQStyleClass>(styleClass);
    ASSERT_NE(decoded, nullptr);
    EXPECT_TRUE(nqtest::sameStyleValue(decoded->propertyValueForName(row.name), stored));

    // Nothing for an absent key; the metadata of another key is not this row's.
    EXPECT_TRUE(loaded(NQValue(), NQObjectType::Theme)->hasAllPropertiesDefault());
}

TEST_P(NQStylePropertyHelpers, TokenReferencesAndTheirConversion) {
    const NQStylePropertyRow& row = GetParam().row;
    auto designClass = loaded(NQValue::string("$token"), NQObjectType::DesignSystem);
    const NQValue reference = designClass->propertyValueForName(row.name);
    const bool convertible = GetParam().helperObject->convertibleStyleClassPropertyNames().contains(row.name);
    EXPECT_EQ(convertible, row.convertToken != nullptr);
    if (!convertible) {
        return;
    }
    EXPECT_TRUE(nqtest::sameStyleValue(reference, nqtest::tokenReference("token")));
    // A token's text converts to what the metadata's text loads to.
    const NQValue text = sample();
    const NQValue converted = GetParam().helperObject->convertDesignSystemTokenValue(
        NQDesignSystemTokenValue(std::string(text.stringView())), row.name);
    EXPECT_TRUE(nqtest::sameStyleValue(
        converted, loaded(text, NQObjectType::DesignSystem)->propertyValueForName(row.name)))
        << converted.description();
}

INSTANTIATE_TEST_SUITE_P(Registered, NQStylePropertyHelpers, testing::ValuesIn(registeredRows()),
                         [](const testing::TestParamInfo<HelperRow>& info) {
                             return info.param.helper + "_" + std::string(info.param.row.name);
                         });

TEST(NQStylePropertyHelpersRegistry, HoldsTheLibrarysHelpersInOrder) {
    const std::vector<std::string> names = NQStyleClassHelper::registry().names();
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[0], "NQStyleClassWithBackgroundHelper");
    EXPECT_EQ(names[1], "NQStyleClassWithBorderHelper");
}

} // namespace
