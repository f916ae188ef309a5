#pragma once

#include "NQFoundation/appearance/NQAppearance.h"
#include "NQFoundation/device/NQDevice.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/model/NQKBObjectsModel.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/resources/NQLanguage.h"
#include "NQObjectsModel/resources/NQResources.h"
#include "support/NQScopedLibraryState.h"
#include "support/NQScopedPlatformState.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nqtest {

// A language with codes and translations, as the reader makes it.
inline std::shared_ptr<NQLanguage> makeLanguage(std::string name, std::optional<std::string> languageCode,
                                                std::optional<std::string> countryCode,
                                                NQLanguage::Translations translations = {}) {
    return std::make_shared<NQLanguage>(std::move(name), std::move(translations), std::move(languageCode),
                                        std::move(countryCode), NQValue());
}

// English (en, US), Spanish (es, UY) and Arabic (ar, SA), each translating "Customer".
inline std::vector<std::shared_ptr<NQLanguage>> sampleLanguages() {
    return {
        makeLanguage("English", "en", "US", {{"Customer", "Customer"}}),
        makeLanguage("Spanish", "es", "UY", {{"Customer", "Cliente"}}),
        makeLanguage("Arabic", "ar", "SA", {{"Customer", "\xD8\xB9\xD9\x85\xD9\x8A\xD9\x84"}}),
    };
}

inline const std::string arabicCustomer = "\xD8\xB9\xD9\x85\xD9\x8A\xD9\x84";

// The process-wide state the current language depends on: the device (in
// American English), the appearance, the prototyping switch and the current
// model (none), each put back after the test.
class CurrentLanguageTest : public testing::Test {
protected:
    // Makes a model of these resources current; answers the model.
    static std::shared_ptr<NQModel> makeCurrent(const std::shared_ptr<NQResources>& resources) {
        auto model = NQModel::create(NQKBObjectsModel::create({}, resources));
        NQModel::setCurrentModel(model);
        return model;
    }

    static void setDevice(const std::string& localeIdentifier, std::vector<std::string> preferredLanguages) {
        NQDevice::setLocaleIdentifier(localeIdentifier);
        NQDevice::setPreferredLanguages(std::move(preferredLanguages));
    }

    NQScopedDeviceLanguage device{"en_US", {"en-US"}};
    NQScopedAppearance appearance;
    NQScopedUtilitiesSwitches switches;
    NQScopedCurrentModel currentModel;
};

} // namespace nqtest
