#pragma once

#include "NQFoundation/core/NQException.h"
#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/enums/NQObjectType.h"
#include "NQFoundation/json/NQJSON.h"
#include "NQObjectsModel/datatypes/NQDataElementsByName.h"
#include "NQObjectsModel/datatypes/NQTypedObjectInfo.h"
#include "NQObjectsModel/model/NQReadContext.h"
#include "NQObjectsModel/panels/NQWorkWithDataElementAttribute.h"
#include "NQObjectsModel/panels/NQWorkWithDataElementVariable.h"
#include "datatypes/NQDataTypesTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>

namespace nqtest {

// The data elements of the customers data item of tests/fixtures/panels:
// attributes CustomerId, CustomerName, CustomerCountry, CustomerCity and
// variables Filter (character), Status (numeric), FromDate (date).
inline const NQDataElementsByName& customerDataElements() {
    static const NQDataElementsByName elements = [] {
        NQDataElementsByName byName;
        for (const char* name : {"CustomerId", "CustomerName", "CustomerCountry", "CustomerCity"}) {
            byName.emplace(name, std::make_shared<NQWorkWithDataElementAttribute>(name));
        }
        const std::pair<const char*, NQDataType> variables[] = {{"Filter", NQDataType::Character},
                                                                {"Status", NQDataType::Numeric},
                                                                {"FromDate", NQDataType::Date}};
        for (const auto& [name, dataType] : variables) {
            byName.emplace(name, NQWorkWithDataElementVariable::make(std::make_shared<NQTypedObjectInfo>(
                                     name, dataType, std::nullopt, NQValue())));
        }
        return byName;
    }();
    return elements;
}

inline std::shared_ptr<NQTypedObjectInfo> typedInfoOfVariable(std::string_view name) {
    auto found = customerDataElements().find(name);
    auto variable = found == customerDataElements().end()
                        ? nullptr
                        : std::dynamic_pointer_cast<NQWorkWithDataElementVariable>(found->second);
    return variable ? variable->typedObjectInfo() : nullptr;
}

// An attribute reference to the name.
inline std::string attributeReference(std::string_view name) {
    return std::string(NQObjectTypeIdentifierAttribute) + "-" + std::string(name);
}

inline NQValue panelFixture(std::string_view name) {
    std::ifstream file(std::filesystem::path(NQ_SOURCE_DIR) / "tests" / "fixtures" / "panels" / name);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto value = NQJSON::parse(text, std::string(name));
    EXPECT_TRUE(value.has_value()) << name;
    return value ? *value : NQValue();
}

// A malformed entry of a data item's key: its metadata (JSON text), the
// error's text and where the error says it was met.
struct MalformedEntry {
    std::string metadata;
    std::string message;
    std::string path;
};

// Reads the entry under the key of a data item with the reader (called as
// read(context, metadata, dataElementsByName)), which must fail as the entry says.
template <typename Read> void expectMalformed(std::string_view key, const MalformedEntry& entry, Read read) {
    SCOPED_TRACE(entry.metadata);
    auto parsed = NQJSON::parse(entry.metadata, "entry");
    ASSERT_TRUE(parsed.has_value());
    NQReadContext context;
    auto inKey = context.at(key);
    auto result = read(context, *parsed, &customerDataElements());
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().localizedDescription(), entry.message);
    EXPECT_TRUE(result.error().isModelError());
    EXPECT_EQ(NQReadContext::pathOfError(result.error()), entry.path);
}

// A call of an operation that only subclasses answer, and the reason of the
// invalid-argument exception it raises.
struct MustOverrideCall {
    std::function<void()> call;
    std::string reason;
};

inline void expectMustOverride(std::initializer_list<MustOverrideCall> calls) {
    for (const auto& c : calls) {
        try {
            c.call();
            ADD_FAILURE() << c.reason;
        } catch (const NQException& exception) {
            EXPECT_EQ(exception.name(), "NSInvalidArgumentException");
            EXPECT_EQ(std::string(exception.what()), c.reason);
        }
    }
}

} // namespace nqtest
