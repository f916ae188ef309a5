/*
 * Helpers for the data type tests: one turns JSON text into the value the metadata readers take,
 * one records fatal-error messages while it is in scope, and one builds a container of attributes
 * and domains that can serve as a model's content.
 */
#pragma once

#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/enums/NQObjectType.h"
#include "NQFoundation/json/NQJSON.h"
#include "NQFoundation/text/NQString.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/datatypes/NQAttributeInfo.h"
#include "NQObjectsModel/datatypes/NQDomainInfo.h"
#include "NQObjectsModel/model/NQKBObjectsModel.h"
#include "support/NQScopedPlatformState.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace nqtest {

// A JSON text as the value the readers receive.
inline NQValue json(std::string_view text) {
    auto value = NQJSON::parse(text, "test");
    // EXPECT marks the test as failed but lets it run on with a default value; ASSERT cannot be
    // used in a function that returns a value.
    EXPECT_TRUE(value.has_value()) << text;
    return value ? *value : NQValue();
}

// Collects what the recoverable fatal-error hook is told while it lives.
class FatalErrorReports {
public:
    std::vector<std::string> messages() const {
        std::scoped_lock lock(_mutex);
        return _messages;
    }

private:
    void report(std::string_view message) {
        std::scoped_lock lock(_mutex);
        _messages.emplace_back(message);
    }

    mutable std::mutex _mutex;
    std::vector<std::string> _messages;
    // Declared last so that it is created after, and destroyed before, the mutex and the list its
    // callback uses.
    NQScopedFatalErrorHandler _handler{[this](std::string_view message) { report(message); }};
};

// A container holding the given attributes and domains, each under its lower-cased name.
template <typename Attributes, typename Domains>
std::shared_ptr<NQKBObjectsModel> knowledgeBase(const Attributes& attributes, const Domains& domains) {
    NQKBObjectsModel::ObjectModelsById byId;
    auto& attributeTable = byId[std::string(NQObjectTypeIdentifierAttribute)];
    for (const auto& attribute : attributes) {
        // Names must be set, as they are dereferenced. With two equal names, emplace keeps the
        // first.
        attributeTable.emplace(NQString::lowercase(*attribute->name()), attribute);
    }
    auto& domainTable = byId[std::string(NQObjectTypeIdentifierDomain)];
    for (const auto& domain : domains) {
        domainTable.emplace(NQString::lowercase(*domain->name()), domain);
    }
    return NQKBObjectsModel::create(byId);
}

} // namespace nqtest
