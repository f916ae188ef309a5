/*
 * Reads the optional "parameters" member of an element, with the panel's data elements in force
 * while the reading is done.
 */
#include "NQObjectsModel/panels/NQWorkWithLayoutElementParameters.h"

#include "NQFoundation/core/NQValue.h"
#include "NQObjectsModel/actions/NQActionParameters.h"
#include "NQObjectsModel/model/NQReadContext.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutModelLoadContext.h"

NQResult<std::shared_ptr<NQActionParameters>>
NQWorkWithLayoutElementParametersFromMetadata(NQReadContext& reading, const NQValue& metadata,
                                              const NQWorkWithLayoutModelLoadContext* context) {
    const NQValue& parameters = metadata["parameters"];
    if (parameters.isAbsent() || parameters.isNull()) {
        // A null pointer here is a success meaning no parameters, not a failure.
        return std::shared_ptr<NQActionParameters>();
    }
    // Both this and the path entry below are held in locals so that they last through the call
    // that reads the parameters.
    auto elements = reading.usingDataElements(context ? &context->dataElementsByName() : nullptr);
    auto inParameters = reading.at("parameters");
    return NQActionParameters::actionParametersFromMetadata(reading, parameters);
}
