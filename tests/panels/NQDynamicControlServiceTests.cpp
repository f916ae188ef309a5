// The dynamic-data service of a data field: its server path, the offline
// class and method derived from the service string, the method found among
// the classes the host registers, and its archive.

#include "NQObjectsModel/actions/NQActionParameter.h"
#include "NQObjectsModel/actions/NQActionParameterConstant.h"
#include "NQObjectsModel/model/NQApplicationModel.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/panels/NQDynamicControlService.h"
#include "NQObjectsModel/panels/NQLocalDynamicDataServiceClasses.h"
#include "model/manager/NQModelManagerTestSupport.h"
#include "support/NQArchiveTestSupport.h"
#include "support/NQScopedLibraryState.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// The values are "p0", "p1" and so on. The tests here depend on how many parameters there are, not
// on what they hold.
std::vector<std::shared_ptr<NQActionParameter>> parameters(std::size_t count) {
    std::vector<std::shared_ptr<NQActionParameter>> list;
    for (std::size_t index = 0; index < count; ++index) {
        list.push_back(
            NQActionParameter::actionParameterVarcharWithConstantValue("p" + std::to_string(index), false));
    }
    return list;
}

// The name is fixed to "Customer", so that the cases vary in the service string and the number of
// parameters alone.
NQDynamicControlService service(std::string serviceString, std::size_t parameterCount) {
    return {"Customer", std::move(serviceString), parameters(parameterCount)};
}

// The path is "rest/" and the service string with its dots turned into slashes, plus "?" when
// there are parameters. The part after the last slash names the method, behind "dyn_". What comes
// before it, lower-cased and with "_" for "/", names the offline class, where a dot stays:
// "Sales.Customers/List" gives "sales.customers". Without a slash the whole string is the class
// and the method is a bare "dyn_".
TEST(NQDynamicControlService, DerivesThePathTheOfflineClassAndTheMethodFromTheServiceString) {
    const struct {
        std::string serviceString;
        std::size_t parameterCount;
        std::string path;
        std::string offlineClassName;
        std::string methodName;
    } cases[] = {
        {"Sales/Customers/List", 2, "rest/Sales/Customers/List?", "sales_customers", "dyn_List"},
        {"Sales/Customers/List", 0, "rest/Sales/Customers/List", "sales_customers", "dyn_List"},
        {"Sales.Customers/List", 1, "rest/Sales/Customers/List?", "sales.customers", "dyn_List"},
        {"Customers", 1, "rest/Customers?", "customers", "dyn_"},
        // A name holding "?", "#" or "%" stays inside its segment.
        {"Sales/Find?all=1#top", 0, "rest/Sales/Find%3Fall%3D1%23top", "sales", "dyn_Find?all=1#top"},
    };
    // The name and the parameters come back as given, whatever the service string holds.
    for (const auto& c : cases) {
        const NQDynamicControlService control = service(c.serviceString, c.parameterCount);
        EXPECT_EQ(control.dynamicDataServiceUrlString(), c.path) << c.serviceString;
        EXPECT_EQ(control.dynamicDataServiceOfflineClassName(), c.offlineClassName) << c.serviceString;
        EXPECT_EQ(control.dynamicDataServiceMethodName(), c.methodName) << c.serviceString;
        EXPECT_EQ(control.dynamicDataServiceName(), "Customer");
        EXPECT_EQ(control.dynamicDataServiceParameters().size(), c.parameterCount);
    }
}

// With no parameter or one, the selector is formed from the method name and needs no registered
// class: "Customers" with one gives "dyn_:". From two on, a registered method must match in name
// and in count. "dyn_Lister:with:" comes first in the list to show that sharing the start of the
// name is not enough. Two methods fit "dyn_List" with two parameters, and the one listed first,
// "dyn_List:from:", is expected.
TEST(NQDynamicControlService, FindsTheMethodOfTwoOrMoreParametersAmongTheRegisteredClassesOnly) {
    NQRegistry<NQLocalDynamicDataServiceClass>::Scoped registered(NQLocalDynamicDataServiceClasses::classes(),
                                                                  "sales_customers",
                                                                  {{{"dyn_Lister:with:", 2},
                                                                    {"dyn_List:", 1},
                                                                    {"dyn_List:from:to:", 3},
                                                                    {"dyn_List:from:", 2},
                                                                    {"dyn_List:to:", 2}}});
    const struct {
        std::string serviceString;
        std::size_t parameterCount;
        std::optional<std::string> selector;
    } cases[] = {
        {"Sales/Customers/List", 0, "dyn_List"},       {"Sales/Customers/List", 1, "dyn_List:"},
        {"Sales/Customers/List", 2, "dyn_List:from:"}, {"Sales/Customers/List", 3, "dyn_List:from:to:"},
        {"Sales/Customers/List", 4, std::nullopt},     {"Sales/Customers/Find", 2, std::nullopt},
        {"Sales/Other/List", 2, std::nullopt},         {"Customers", 1, "dyn_:"},
    };
    // The selector is compared as an optional, so a case without a method expects an empty one and
    // not an empty text.
    for (const auto& c : cases) {
        EXPECT_EQ(service(c.serviceString, c.parameterCount).dynamicDataServiceSelector(), c.selector)
            << c.serviceString << " with " << c.parameterCount;
    }
}

// The path is appended to the base address, whose own "FieldNotes" part stays. A service string
// that climbs with ".." or starts with a slash gives no URL at all. With one parameter the path
// string would end in "?", but the URL does not.
TEST(NQDynamicControlService, TheServiceURLStaysOnTheServersOwnOrigin) {
    nqtest::ApplicationModelSpec spec;
    spec.serverBaseUrl = "https://apps.example.com/FieldNotes/";
    // The service is given no server address; it comes from the current model, which has to stay
    // in place until the last case has been read.
    NQScopedCurrentModel current(NQModel::create(nullptr, nqtest::makeApplicationModel(spec), NQValue()));
    const struct {
        std::string serviceString;
        std::optional<std::string> url;
    } cases[] = {
        {"Sales.Customers/List Open", "https://apps.example.com/FieldNotes/rest/Sales/Customers/List%20Open"},
        {"Sales/Find?x=1", "https://apps.example.com/FieldNotes/rest/Sales/Find%3Fx%3D1"},
        {"Sales/../../Other", std::nullopt},
        {"/evil.example.net/List", std::nullopt},
    };
    for (const auto& c : cases) {
        std::optional<NQURL> url = service(c.serviceString, 1).dynamicDataServiceURL();
        // Turned into an optional text, so that a missing URL and a wrong one are compared in the
        // same way.
        EXPECT_EQ(url ? std::optional(url->absoluteString()) : std::nullopt, c.url) << c.serviceString;
    }
}

// First a full round trip, then archives written by hand with one of the keys left out in turn.
TEST(NQDynamicControlService, ArchivesItsNameServiceStringAndParameters) {
    auto decoded = nqtest::roundTrip<NQDynamicControlService>(
        std::make_shared<NQDynamicControlService>("Customer", "Sales/Customers/List", parameters(2)));
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->name(), "Customer");
    EXPECT_EQ(decoded->serviceUrlString(), "Sales/Customers/List");
    EXPECT_EQ(decoded->dynamicDataServiceParameters().size(), 2u);
    // The path is derived and not among the three archived keys. Its closing "?" shows that it was
    // worked out again from the restored string and parameters.
    EXPECT_EQ(decoded->dynamicDataServiceUrlString(), "rest/Sales/Customers/List?");

    // Without any of its three keys there is no service.
    const std::vector<std::string_view> keys = {"name.nq", "objectName.nq", "parameters.nq"};
    // Each turn leaves out one key and writes the other two with valid values, so the refusal can
    // only come from the missing one.
    for (std::string_view left : keys) {
        auto partial = nqtest::decodeImpostor<NQDynamicControlService>([&](NQKeyedArchiver& coder) {
            if (left != "name.nq") {
                coder.encodeString("Customer", "name.nq");
            }
            if (left != "objectName.nq") {
                coder.encodeString("Sales/List", "objectName.nq");
            }
            if (left != "parameters.nq") {
                coder.encodeObjectArray(parameters(1), "parameters.nq");
            }
        });
        EXPECT_EQ(partial, nullptr) << "without " << left;
    }
}

} // namespace
