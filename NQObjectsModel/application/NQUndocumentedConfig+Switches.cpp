/*
 * Reads one Boolean bundle switch on first use and keeps the answer in a function-local slot,
 * which the reader and the reset share.
 */
#include "NQObjectsModel/application/NQUndocumentedConfig+Switches.h"

#include "NQFoundation/bundle/NQBundle.h"
#include "NQFoundation/threading/NQComputedOnce.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/application/NQApplication.h"

namespace {

NQComputedOnce<bool>& storeEmbeddedModelFilesInApplicationSupport() {
    static NQComputedOnce<bool> value;
    return value;
}

} // namespace

bool storeEmbeddedAppModelFilesInApplicationSupportDirectory() {
    return storeEmbeddedModelFilesInApplicationSupport().get([] {
        // The embedded application is tested first, so without one the key is not looked up and
        // the kept answer is false.
        return NQApplication::hasEmbeddedApp() &&
               NQUtilities::boolFromValue(NQBundle::mainBundle()->objectForInfoDictionaryKey(
                   "NQEmbeddedAppModelFilesInApplicationSupport"));
    });
}

void resetUndocumentedConfigLibrarySwitchesForTesting() {
    storeEmbeddedModelFilesInApplicationSupport().reset();
}
