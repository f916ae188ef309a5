/*
 * Adds one auto-grow flag to a section content, read from metadata or an archive after the base
 * class has handled its own values. In both routes a missing flag counts as true.
 */
#include "NQObjectsModel/panels/NQWorkWithLayoutElementContentWithAutoGrow.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementMetadataHelper.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithLayoutElementContentWithAutoGrow)

namespace {
constexpr std::string_view autoGrowKey = "autoGrow.nq";
}

std::optional<NQError> NQWorkWithLayoutElementContentWithAutoGrow::initalizeWithMetadataDictionary(
    NQReadContext& reading, const NQLayoutElementMetadata& metadata, const Context* context) {
    // The content is read first, and its error returns at once with the flag still at its default.
    NQ_TRY_VOID(NQWorkWithLayoutElementContent::initalizeWithMetadataDictionary(reading, metadata, context));
    // The last argument is the fallback, true for inline contents.
    _autoGrow =
        NQWorkWithLayoutElementMetadataHelper::workWithLayoutElementAutoGrowFromMetadata(metadata, true);
    return std::nullopt;
}

void NQWorkWithLayoutElementContentWithAutoGrow::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQWorkWithLayoutElementContent::encodeWithCoder(coder);
    coder.encodeBool(_autoGrow, autoGrowKey);
}

bool NQWorkWithLayoutElementContentWithAutoGrow::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQWorkWithLayoutElementContent::initWithCoder(coder)) {
        return false;
    }
    // An archive without the key still loads and grows; this fallback should stay equal to the one
    // used for metadata.
    _autoGrow = coder.decodeBool(autoGrowKey).value_or(true);
    return true;
}
