#pragma once

#include "NQFoundation/core/NQResult.h"
#include "NQFoundation/core/NQValue.h"

#include <functional>
#include <string_view>

// A host's addition to the reading of entry-point properties: given the
// metadata lookup (a metadata property name to its value, absent when
// missing), it answers a dictionary of internal keys to values (absent or
// empty for nothing), or an error that fails the reading.
class NQApplicationModelLoaderExtension {
public:
    using MetadataLoader = std::function<NQValue(std::string_view metadataPropertyName)>;

    virtual ~NQApplicationModelLoaderExtension() = default;

    virtual NQResult<NQValue>
    applicationEntryPointPropertiesFromMetadataLoaderBlock(const MetadataLoader& loader) = 0;
};
