/*
 * Checks that model classes survive archiving by name. Each sample pairs a class name with a
 * factory, and the parameterized test takes it through the shared coding registry, then through an
 * archive and back, comparing class name and description. A second test walks the names the
 * registry itself reports, so it also reaches classes that have no sample. Both tests call
 * NQObjectsModelInitialize before touching the registry, so either can run alone.
 */
#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQObjectsModel/NQObjectsModelInitialize.h"
#include "NQObjectsModel/model/NQDescriptionElement.h"
#include "NQObjectsModel/model/NQDescriptionModelObjectChild.h"
#include "NQObjectsModel/model/NQKBObjectsModel.h"
#include "NQObjectsModel/model/NQModelObjectChild.h"
#include "NQObjectsModel/model/NQNamedElement.h"
#include "NQObjectsModel/model/NQNamedModelObjectChild.h"
#include "NQObjectsModel/panels/NQQVObjectModel.h"
#include "NQObjectsModel/resources/NQResources.h"
#include "NQObjectsModel/styles/NQDesignSystemObject.h"
#include "NQObjectsModel/themes/NQTheme.h"
#include "NQObjectsModel/themes/NQThemeClass.h"
#include "model/NQModelTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// One archivable object of each class of these folders.
struct ArchivableSample {
    // Serves as registry key, expected className() and test name suffix, so it must be unique
    // among the samples and hold only characters GoogleTest accepts in a test name.
    std::string className;
    // A factory, not an object: the list is built before any test body has called
    // NQObjectsModelInitialize.
    std::function<std::shared_ptr<NQObject>()> make;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ArchivableSample.
void PrintTo(const ArchivableSample& sample, std::ostream* stream) {
    *stream << sample.className;
}

std::vector<ArchivableSample> archivableSamples() {
    return {
        {"NQNamedElement", [] { return std::make_shared<NQNamedElement>("Customer"); }},
        {"NQDescriptionElement",
         [] { return std::make_shared<NQDescriptionElement>("Customer", "The customer"); }},
        {"NQModelObjectChild", [] { return std::make_shared<NQModelObjectChild>(); }},
        {"NQNamedModelObjectChild", [] { return std::make_shared<NQNamedModelObjectChild>("Customer"); }},
        {"NQDescriptionModelObjectChild",
         [] { return std::make_shared<NQDescriptionModelObjectChild>("Customer", "The customer"); }},
        {"NQKBObjectsModel", [] { return NQKBObjectsModel::create(); }},
        {"NQQVObjectModel", [] { return std::make_shared<NQQVObjectModel>("WorkWithCustomer"); }},
        {"NQResources", [] { return std::make_shared<NQResources>(); }},
        {"NQDesignSystemObject", [] { return std::make_shared<NQDesignSystemObject>("Unanimo"); }},
        {"NQThemeClass",
         [] {
             // Carries a property and a nested class, so more than a bare name goes through the
             // archive.
             return NQThemeClass::create("Attribute", {{"caption", NQValue::string("Name")}},
                                         {NQThemeClass::make<NQThemeClass>("Bold", NQValue())});
         }},
        {"NQTheme", [] { return NQTheme::create("Carmine", {}, {}, std::nullopt, "CarmineDark"); }},
    };
}

class NQCodingClasses : public testing::TestWithParam<ArchivableSample> {};

TEST_P(NQCodingClasses, IsRegisteredAndRoundTrips) {
    NQObjectsModelInitialize();
    const ArchivableSample& sample = GetParam();
    ASSERT_TRUE(NQCodingRegistry::shared().isRegistered(sample.className));

    // The registry makes this instance from the name alone; its className() must lead back to the
    // same key.
    auto empty = NQCodingRegistry::shared().makeInstance(sample.className);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->className(), sample.className);

    auto object = sample.make();
    // Stops here if the factory and the name disagree, since the checks below would then speak of
    // another class.
    ASSERT_EQ(object->className(), sample.className);
    auto decoded = nqtest::roundTrip<NQObject>(object);
    ASSERT_NE(decoded, nullptr);
    // A different pointer shows that decoding built a new object.
    EXPECT_NE(decoded, object);
    EXPECT_EQ(decoded->className(), sample.className);
    // Contents are compared only through description().
    EXPECT_EQ(decoded->description(), object->description());
}

INSTANTIATE_TEST_SUITE_P(ModelCore, NQCodingClasses, testing::ValuesIn(archivableSamples()),
                         [](const testing::TestParamInfo<ArchivableSample>& info) {
                             // Names the cases by class, as in
                             // ModelCore/NQCodingClasses.IsRegisteredAndRoundTrips/NQTheme.
                             return info.param.className;
                         });

TEST(NQCodingClasses, EveryRegisteredClassMakesAnInstanceOfItsName) {
    NQObjectsModelInitialize();
    for (const std::string& name : NQCodingRegistry::shared().registeredClassNames()) {
        auto instance = NQCodingRegistry::shared().makeInstance(name);
        ASSERT_NE(instance, nullptr) << name;
        EXPECT_EQ(instance->className(), name);
    }
}

} // namespace
