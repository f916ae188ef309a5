#pragma once

#include "NQFoundation/core/NQError.h"
#include "NQFoundation/core/NQResult.h"
#include "NQFoundation/core/NQValue.h"
#include "NQObjectsModel/panels/NQLayoutElementMetadata.h"
#include "NQObjectsModel/panels/NQLayoutElementWithText.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class NQCodingPropertiesObject;
class NQReadContext;

// What the leaves of a layout read alike: the format of their text and the
// custom properties of the host's controls.
class NQWorkWithLayoutElementLeafHelper {
public:
    NQWorkWithLayoutElementLeafHelper() = delete;

    // HTML exactly when "@format" is "HTML".
    static NQLayoutElementTextFormat textFormatFromMetadata(const NQLayoutElementMetadata& metadata);
    // "CustomProperties": absent for none (JSON null included); the error
    // `invalidError` makes, located at the member, for anything but a
    // dictionary (made only then: most elements have valid properties).
    static NQResult<NQValue> customPropertiesFromMetadata(NQReadContext& reading,
                                                          const NQLayoutElementMetadata& metadata,
                                                          const std::function<NQError()>& invalidError);
    // The properties to keep: for a control type, as the host's control
    // model rewrites them (a setup error of the host's when it registered none).
    static std::shared_ptr<NQCodingPropertiesObject>
    customPropertiesForControlType(const std::optional<std::string>& controlType,
                                   const NQValue& customProperties);
};
