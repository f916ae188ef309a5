#include "NQFoundation/bundle/NQUndocumentedConfig.h"

#include "NQFoundation/bundle/NQBundle.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/application/NQApplication.h"
#include "NQObjectsModel/application/NQComputedOnce.h"

namespace {

using NameSet = std::optional<std::set<std::string>>;

NQComputedOnce<NameSet>& disabledGridRowIdMatchingNames() {
    static NQComputedOnce<NameSet> value;
    return value;
}

NQComputedOnce<bool>& storeEmbeddedModelFilesInApplicationSupport() {
    static NQComputedOnce<bool> value;
    return value;
}

} // namespace

std::optional<std::set<std::string>> NQUndocumentedConfig::disabledGridRowIdMatchingByIndexDPNames() {
    NameSet names = disabledGridRowIdMatchingNames().get([]() -> NameSet {
        if (NQUtilities::isZMWApp()) {
            return std::nullopt;
        }
        NQValue list = NQUtilities::arrayFromObject(
            NQBundle::mainBundle()->objectForInfoDictionaryKey("NQDisabledGridRowIdMatchingByIndexDPNames"));
        std::set<std::string> names;
        for (const NQValue& item : list.items()) {
            if (auto name = NQUtilities::stringFromObject(item)) {
                names.insert(std::move(*name));
            }
        }
        return names.empty() ? NameSet() : NameSet(std::move(names));
    });
    return NQUtilities::isZMW() ? std::nullopt : names;
}

bool NQUndocumentedConfig::storeEmbeddedAppModelFilesInApplicationSupportDirectory() {
    return storeEmbeddedModelFilesInApplicationSupport().get([] {
        return NQApplication::hasEmbeddedApp() &&
               NQUtilities::boolFromValue(
                   NQBundle::mainBundle()->objectForInfoDictionaryKey("NQEmbeddedAppModelFilesInApplicationSupport"));
    });
}

void NQUndocumentedConfig::resetLibrarySwitchesForTesting() {
    disabledGridRowIdMatchingNames().reset();
    storeEmbeddedModelFilesInApplicationSupport().reset();
}
