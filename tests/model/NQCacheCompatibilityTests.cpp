// A model cache written before the knowledge-base tables were registered by
// their subsystems decodes to the same model; when the tables this build
// registers are not all in it, it is a clean miss.

#include "model/NQKBObjectsModelTestSupport.h"

#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/application/NQApplicationEntryPoint.h"
#include "NQObjectsModel/application/NQApplicationSettings.h"
#include "NQObjectsModel/model/NQApplicationModel.h"
#include "NQObjectsModel/model/NQNamedModelObjectChild.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::filesystem::path archiveBeforeRegisteredTables() {
    return std::filesystem::path(NQ_SOURCE_DIR) / "tests" / "fixtures" / "cache" /
           "application-model-before-registered-tables.archive";
}

template <typename T> std::vector<std::string> namesAndClasses(const NQKBTable<T>& table) {
    std::vector<std::string> entries;
    for (const auto& [key, object] : table) {
        entries.push_back(key + ":" + *object->name() + ":" + std::string(object->className()));
    }
    std::ranges::sort(entries);
    return entries;
}

TEST(NQCacheCompatibility, AnArchiveFromBeforeRegisteredTablesDecodesToTheSameModel) {
    auto decoded = NQKeyedUnarchiver::unarchivedObjectOfClassFromFile<NQApplicationModel>(
        archiveBeforeRegisteredTables());
    ASSERT_TRUE(decoded) << decoded.error().description();
    const std::shared_ptr<NQApplicationModel>& model = *decoded;
    ASSERT_NE(model, nullptr);

    EXPECT_EQ(model->uuid(), "2b9f1c3e-7a4d-4c61-9e2f-5d8a0b6c4e17");
    EXPECT_EQ(model->serverType(), 15);
    EXPECT_EQ(model->version(), 3u);
    ASSERT_NE(model->mainEntryPoint(), nullptr);
    EXPECT_EQ(model->mainEntryPoint()->appEntryPointName(), "MainMenu");
    ASSERT_NE(model->settings(), nullptr);
    EXPECT_EQ(model->settings()->styleObjectName(), "Carmine");
    EXPECT_NE(model->resources(), nullptr);

    EXPECT_EQ(namesAndClasses(model->attributeInfoByName()),
              (std::vector<std::string>{"customername:CustomerName:NQAttributeInfo"}));
    EXPECT_EQ(namesAndClasses(model->businessComponentsByName()),
              (std::vector<std::string>{"customer:Customer:NQBusinessComponentModel"}));
    EXPECT_EQ(namesAndClasses(model->dashboardsByName()),
              (std::vector<std::string>{"mainmenu:MainMenu:NQQVObjectModel"}));
    EXPECT_EQ(namesAndClasses(model->designSystemsByName()),
              (std::vector<std::string>{"unanimo:Unanimo:NQDesignSystemObject"}));
    EXPECT_EQ(namesAndClasses(model->domainInfoByName()),
              (std::vector<std::string>{"email:Email:NQDomainInfo"}));
    EXPECT_EQ(namesAndClasses(model->proceduresByName()),
              (std::vector<std::string>{"sendinvoice:SendInvoice:NQProcedureModel"}));
    EXPECT_EQ(namesAndClasses(model->sdtInfoByName()),
              (std::vector<std::string>{"address:Address:NQStructureDataTypeInfo"}));
    EXPECT_EQ(namesAndClasses(model->themesByName()), (std::vector<std::string>{"carmine:Carmine:NQTheme"}));
    EXPECT_EQ(namesAndClasses(model->workWithsByName()),
              (std::vector<std::string>{"login:Login:NQQVObjectModel",
                                        "workwithcustomer:WorkWithCustomer:NQQVObjectModel"}));
    // Every decoded object finds its container again.
    EXPECT_EQ(model->themeForName("Carmine")->parentModelObject(), model);
    EXPECT_EQ(model->mainEntryPointObjectModel(), model->dashboardForName("mainmenu"));
}

TEST(NQCacheCompatibility, AnArchiveWithoutATableThisBuildRegistersIsACleanMiss) {
    NQRegistry<NQKBObjectsTables::Kind>::Scoped gadgets(
        NQKBObjectsTables::kinds(), "gadgets",
        {"gadgetsByName.nq", [] { return std::make_unique<NQKBObjectsTable<NQNamedModelObjectChild>>(); }});
    auto decoded = NQKeyedUnarchiver::unarchivedObjectOfClassFromFile<NQApplicationModel>(
        archiveBeforeRegisteredTables());
    EXPECT_TRUE(!decoded || *decoded == nullptr);
}

} // namespace
