#pragma once

#include "NQFoundation/calendar/NQTimeZone.h"
#include "NQObjectsModel/application/NQApplicationSettings.h"
#include "NQObjectsModel/model/NQApplicationModel.h"
#include "NQObjectsModel/model/NQModel.h"
#include "support/NQScopedLibraryState.h"
#include "support/NQScopedPlatformState.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace nqtest {

// An application model whose settings convert times from UTC, or not.
inline std::shared_ptr<NQModel> modelConvertingTimesFromUTC(bool convertTimesFromUTC) {
    auto settings = std::make_shared<NQApplicationSettings>(
        std::nullopt, std::nullopt, NQObjectType::None, std::nullopt, convertTimesFromUTC,
        NQInterfaceOrientation::Any, nullptr, std::vector<std::string>{}, std::nullopt);
    return NQModel::create(
        NQApplicationModel::create(std::nullopt, 12, std::nullopt, 1, 0, 0, nullptr, {}, nullptr, settings));
}

// The device in a fixed zone for one test, no current model; both put back afterwards.
class DeviceTimeZoneTest : public testing::Test {
protected:
    NQScopedCurrentModel currentModel;
    NQScopedTimeZone timeZone{NQTimeZone::timeZoneWithName("Asia/Kolkata")};
};

} // namespace nqtest
