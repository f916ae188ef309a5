#pragma once

#include "NQFoundation/core/NQResult.h"

#include <memory>

class NQActionParameters;
class NQReadContext;
class NQValue;
class NQWorkWithLayoutModelLoadContext;

// The parameters an element passes to what it shows ("parameters", a JSON
// null counting as none), with field names resolved against the panel's data
// elements; the reader's error says where it was met.
NQResult<std::shared_ptr<NQActionParameters>>
NQWorkWithLayoutElementParametersFromMetadata(NQReadContext& reading, const NQValue& metadata,
                                              const NQWorkWithLayoutModelLoadContext* context);
