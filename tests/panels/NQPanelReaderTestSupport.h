#pragma once

#include "NQFoundation/enums/NQObjectType.h"
#include "NQFoundation/text/NQString.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/datatypes/NQAttributeInfo.h"
#include "NQObjectsModel/model/NQReadContext.h"
#include "datatypes/NQDataTypesTestSupport.h"
#include "support/NQScopedPlatformState.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

namespace nqtest {

// A read context of elements in memory that knows the given attributes, with
// metadata errors carrying their texts.
class PanelReaderTest : public testing::Test {
protected:
    PanelReaderTest() {
        NQUtilities::setShowDeveloperInfo(true);
        addAttributes({"CustomerId", "CustomerName", "Total"});
    }

    void addAttributes(std::initializer_list<std::string_view> names) {
        auto& table = context.tables().mutableTable<NQAttributeInfo>(NQObjectTypeIdentifierAttribute);
        for (std::string_view name : names) {
            table.insert_or_assign(NQString::lowercase(name),
                                   NQAttributeInfo::fromMetadata(json(R"({"Name": ")" + std::string(name) +
                                                                      R"(", "Type": "Numeric"})")));
        }
    }

    // The error's text and where it was met: "text at path".
    static std::string said(const NQError& error) {
        return error.localizedDescription() + " at " + NQReadContext::pathOfError(error).value_or("");
    }

    NQScopedUtilitiesSwitches switches;
    NQReadContext context;
};

// An attribute entry's reference to the attribute of that name.
inline std::string attributeReference(std::string_view name) {
    return std::string(NQObjectTypeIdentifierAttribute) + "-" + std::string(name);
}

} // namespace nqtest
