/*
 * Reads, builds and archives the description of how an action goes over grid lines. Metadata is
 * reduced to an iteration type and an optional grid name, and the factory turns the type into one
 * of two subclasses. The subclass itself carries the type, so the archive holds only the grid
 * name. Actions may hold a null pointer instead of properties; the two static accessors give such
 * a pointer its defaults.
 */
#include "NQObjectsModel/actions/NQMultilineActionProperties.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/core/NQError.h"
#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"
#include "NQObjectsModel/model/NQNamedElement.h"

// Both concrete classes are registered because the decoded class is what tells all lines from
// selected ones.
NQ_REGISTER_CODING_CLASS(NQMultilineActionPropertiesIterationAll)
NQ_REGISTER_CODING_CLASS(NQMultilineActionPropertiesIterationSelection)

namespace {

constexpr std::string_view gridControlNameKey = "gridControlName.nq";

} // namespace

std::shared_ptr<NQMultilineActionProperties>
NQMultilineActionProperties::multilineActionPropertiesWithIterationType(
    uint8_t iterationType, std::optional<std::string> gridControlName) {
    switch (iterationType) {
    case static_cast<uint8_t>(NQMultilineActionIterationType::All):
        return std::make_shared<NQMultilineActionPropertiesIterationAll>(std::move(gridControlName));
    case static_cast<uint8_t>(NQMultilineActionIterationType::Selection):
        return std::make_shared<NQMultilineActionPropertiesIterationSelection>(std::move(gridControlName));
    // Codes other than 0 and 1 give a null pointer, which the static accessors then read as all
    // lines.
    default:
        return nullptr;
    }
}

NQResult<std::shared_ptr<NQMultilineActionProperties>>
NQMultilineActionProperties::multilineActionPropertiesWithMetadata(const NQValue& metadata) {
    if (metadata.isAbsent()) {
        // Null here is a successful result meaning no iteration, unlike the failure below for
        // metadata of the wrong shape.
        return nullptr;
    }
    if (!metadata.isDictionary()) {
        return NQFailure(
            NQError::errorWithDomain(NQModelErrorDomain, 0, "Multline action properties invalid metadata."));
    }
    // A for-each-line statement names its iteration under keys of its own.
    std::optional<std::string> statementName =
        NQUtilities::nonEmptyStringFromObject(metadata["@statementName"]);
    // A prefix test, so any statement name beginning with "foreachline" in exactly this case uses
    // the "@ForEachLine..." keys.
    const bool forEachLine = statementName && statementName->starts_with("foreachline");
    std::optional<std::string> typeText =
        NQUtilities::nonEmptyStringFromObject(metadata[forEachLine ? "@ForEachLineType" : "@forEachLine"]);
    if (!typeText) {
        return nullptr;
    }
    // Only the exact text "selected" picks the selected lines; any other non-empty text means all.
    // For example, "@forEachLine" = "selected" with "@forEachGrid" = "Grid1" gives the selection
    // subclass holding "Grid1".
    const auto iterationType = *typeText == "selected" ? NQMultilineActionIterationType::Selection
                                                       : NQMultilineActionIterationType::All;
    return multilineActionPropertiesWithIterationType(
        static_cast<uint8_t>(iterationType),
        NQUtilities::nonEmptyStringFromObject(metadata[forEachLine ? "@ForEachLineGrid" : "@forEachGrid"]));
}

NQMultilineActionIterationType
NQMultilineActionProperties::iterationTypeOf(const std::shared_ptr<NQMultilineActionProperties>& properties) {
    return properties ? properties->iterationType() : NQMultilineActionIterationType::All;
}

std::optional<std::string> NQMultilineActionProperties::gridControlNameOf(
    const std::shared_ptr<NQMultilineActionProperties>& properties) {
    return properties ? properties->gridControlName() : std::nullopt;
}

std::string NQMultilineActionProperties::description() const {
    return NQObject::description() +
           ":\n\titerationType: " + std::to_string(static_cast<int>(iterationType())) +
           "\n\tgridControlName: " + NQDescriptionText(_gridControlName);
}

void NQMultilineActionProperties::encodeWithCoder(NQKeyedArchiver& coder) const {
    // The key is left out when there is no name, so decoding must accept its absence.
    if (_gridControlName) {
        coder.encodeString(_gridControlName, gridControlNameKey);
    }
}

bool NQMultilineActionProperties::initWithCoder(NQKeyedUnarchiver& coder) {
    auto gridControlName = NQDecodeNullableString(coder, gridControlNameKey);
    // The outer optional tells whether decoding worked, the inner one whether there is a name; a
    // missing name is therefore no failure.
    if (!gridControlName) {
        return false;
    }
    _gridControlName = std::move(*gridControlName);
    return true;
}
