// The load's mode conversions, which speak in the work-with modes of panels.

#include "NQObjectsModel/model/NQApplicationModelLoadOperation.h"

#include "NQObjectsModel/panels/NQWorkWithMode.h"

uint8_t NQApplicationModelLoadOperation::wwModeFromValue(const NQValue& value) {
    return static_cast<uint8_t>(NQWorkWithModeFromString(value.asString()));
}

NQMode NQApplicationModelLoadOperation::modeFromValue(const NQValue& value) {
    return NQModeFromWorkWithMode(NQWorkWithModeFromString(value.asString()));
}
