/*
 * Supplies the container tests with one ready set of application objects and the map from which a
 * container is built. The objects are created along with the struct and held by shared pointers,
 * so a test can compare what a container returns with the very object that went in. A test can
 * change the map before creating a container from it, or have the container made directly.
 */
#pragma once

#include "NQFoundation/enums/NQDataType.h"
#include "NQFoundation/enums/NQObjectType.h"
#include "NQFoundation/core/NQNotFound.h"
#include "NQObjectsModel/datatypes/NQAttributeInfo.h"
#include "NQObjectsModel/datatypes/NQBusinessComponentModel.h"
#include "NQObjectsModel/datatypes/NQBusinessComponentRootLevel.h"
#include "NQObjectsModel/datatypes/NQDomainInfo.h"
#include "NQObjectsModel/datatypes/NQProcedureModel.h"
#include "NQObjectsModel/datatypes/NQStructureDataTypeInfo.h"
#include "NQObjectsModel/model/NQKBObjectsModel.h"
#include "NQObjectsModel/panels/NQQVObjectModel.h"
#include "NQObjectsModel/resources/NQResources.h"
#include "NQObjectsModel/styles/NQDesignSystemObject.h"
#include "NQObjectsModel/themes/NQTheme.h"

#include <memory>
#include <string>

namespace nqtest {

// A container with one object of every kind, each under its lower-cased name,
// as the load operation builds it; the objects are kept for the test to compare.
struct SampleKnowledgeBase {
    // The names are in mixed case while the map below uses lower-case keys, so a lookup by the
    // name as written succeeds only if the container folds the case.
    std::shared_ptr<NQAttributeInfo> attribute =
        std::make_shared<NQAttributeInfo>("CustomerName", NQDataType::Character, "Customer name", NQValue());
    std::shared_ptr<NQBusinessComponentModel> businessComponent = NQBusinessComponentModel::create(
        "Customer", NQConnectivitySupportType::Inherit,
        NQBusinessComponentLevel::create<NQBusinessComponentRootLevel>("Customer", "Customer", "Customer", {}, {},
                                                                       {}, NQNotFound));
    std::shared_ptr<NQQVObjectModel> dashboard = std::make_shared<NQQVObjectModel>("MainMenu");
    std::shared_ptr<NQDesignSystemObject> designSystem = std::make_shared<NQDesignSystemObject>("Unanimo");
    std::shared_ptr<NQDomainInfo> domain =
        std::make_shared<NQDomainInfo>("Email", NQDataType::Character, "E-mail", NQValue());
    std::shared_ptr<NQProcedureModel> procedure =
        NQProcedureModel::create("SendInvoice", 0, std::nullopt, NQConnectivitySupportType::Inherit);
    // Built from metadata, unlike the other objects; the "Name" entry has to agree with the key
    // "address" used in the map.
    std::shared_ptr<NQStructureDataTypeInfo> sdt = NQStructureDataTypeInfo::fromMetadata(
        NQValue::dictionary({{"Name", NQValue::string("Address")}, {"Description", NQValue::string("Address")}}));
    // The dark theme name is there so that a round trip has something besides the name to compare.
    std::shared_ptr<NQTheme> theme = NQTheme::create("Carmine", {}, {}, std::nullopt, "CarmineDark");
    std::shared_ptr<NQQVObjectModel> workWith = std::make_shared<NQQVObjectModel>("WorkWithCustomer");
    // A panel is an object of the same class as the work-with object and goes into the same table,
    // which is why that table has two entries.
    std::shared_ptr<NQQVObjectModel> panel = std::make_shared<NQQVObjectModel>("Login");
    std::shared_ptr<NQResources> resources = std::make_shared<NQResources>();

    // Each call builds a new map around the same objects. Tests may therefore add or erase entries
    // without changing the sample, but anything done to an object itself is seen through every
    // map.
    NQKBObjectsModel::ObjectModelsById objectModelsById() const {
        return {
            {std::string(NQObjectTypeIdentifierAttribute), {{"customername", attribute}}},
            {std::string(NQObjectTypeIdentifierBusinessComponent), {{"customer", businessComponent}}},
            {std::string(NQObjectTypeIdentifierDashboard), {{"mainmenu", dashboard}}},
            {std::string(NQObjectTypeIdentifierDesignSystem), {{"unanimo", designSystem}}},
            {std::string(NQObjectTypeIdentifierDomain), {{"email", domain}}},
            {std::string(NQObjectTypeIdentifierProcedure), {{"sendinvoice", procedure}}},
            {std::string(NQObjectTypeIdentifierStructuredDataType), {{"address", sdt}}},
            {std::string(NQObjectTypeIdentifierTheme), {{"carmine", theme}}},
            {std::string(NQObjectTypeIdentifierWorkWith), {{"workwithcustomer", workWith}, {"login", panel}}},
        };
    }

    // The objects refer to their container only weakly, so the caller has to keep the returned
    // pointer for as long as it asks them for their parent.
    std::shared_ptr<NQKBObjectsModel> make() const {
        return NQKBObjectsModel::create(objectModelsById(), resources);
    }
};

} // namespace nqtest
