#pragma once

#include "NQObjectsModel/model/NQMetadataReaders.h"
#include "support/NQScopedState.h"

// How many threads read the listed objects at once, for the scope.
using NQScopedReadingWidth =
    NQScopedSetting<&NQMetadataReaders::readingWidth, &NQMetadataReaders::setReadingWidth>;
