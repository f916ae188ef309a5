#pragma once

#include "NQFoundation/bundle/NQBundle.h"
#include "NQFoundation/bundle/NQUndocumentedConfig.h"
#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/defaults/NQUserDefaults.h"
#include "NQFoundation/files/NQTemporaryFolder.h"
#include "NQObjectsModel/application/NQMiniProgramsHelper.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// For one test: a main bundle with the given information dictionary, user
// defaults in a fresh file, and every value computed once per process
// (bundle switches, embedded application, mini-program state) forgotten
// before and after.
class NQApplicationEnvironment {
public:
    explicit NQApplicationEnvironment(std::vector<std::pair<std::string, NQValue>> info = {})
        : _folder(makeFolder()) {
        NQBundle::setMainBundle(NQBundle::bundleWithInfoDictionary(_folder.path() / "App", NQValue::dictionary(std::move(info))));
        _userDefaults = std::make_shared<NQUserDefaults>(_folder.path() / "defaults.plist");
        NQUserDefaults::setStandardUserDefaults(_userDefaults);
        forgetComputedValues();
    }
    ~NQApplicationEnvironment() {
        NQBundle::setMainBundle(nullptr);
        NQUserDefaults::setStandardUserDefaults(nullptr);
        forgetComputedValues();
    }
    NQApplicationEnvironment(const NQApplicationEnvironment&) = delete;
    NQApplicationEnvironment& operator=(const NQApplicationEnvironment&) = delete;

    const std::filesystem::path& folder() const { return _folder.path(); }
    const std::shared_ptr<NQUserDefaults>& userDefaults() const { return _userDefaults; }

    static void forgetComputedValues() {
        NQUndocumentedConfig::resetForTesting();
        NQMiniProgramsHelper::resetForTesting();
    }

private:
    static NQTemporaryFolder makeFolder() {
        auto folder = NQTemporaryFolder::create("nq-application-test");
        if (!folder) {
            throw std::runtime_error(folder.error().description());
        }
        return std::move(*folder);
    }

    NQTemporaryFolder _folder;
    std::shared_ptr<NQUserDefaults> _userDefaults;
};
