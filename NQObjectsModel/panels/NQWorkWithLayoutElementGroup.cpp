/*
 * Fills a group either from layout metadata or from an archive, and writes it back under matching
 * keys. On both routes the base goes first and its failure ends the work before a group member is
 * touched. The caption is held and archived as the untranslated text and is translated only when
 * asked for, while the table is a required child on either route.
 */
#include "NQObjectsModel/panels/NQWorkWithLayoutElementGroup.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementMetadataHelper.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementTable.h"
#include "NQObjectsModel/resources/NQResources.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithLayoutElementGroup)
NQ_REGISTER_LAYOUT_ELEMENT_KIND(NQWorkWithLayoutElementGroup, "group")

namespace {

// These names are the archive format, shared by the two coder methods: rename one and archives
// written earlier no longer supply that member.
constexpr std::string_view captionKey = "caption.nq";
constexpr std::string_view groupElementKey = "groupElement.nq";
constexpr std::string_view autoGrowKey = "autoGrow.nq";

} // namespace

std::optional<NQError> NQWorkWithLayoutElementGroup::initalizeWithMetadataDictionary(
    NQReadContext& reading, const NQLayoutElementMetadata& metadata, const Context* context) {
    NQ_TRY_VOID(NQWorkWithLayoutElement::initalizeWithMetadataDictionary(reading, metadata, context));
    {
        // Keeps "table" on the reading path until the block closes, so errors met inside the table
        // are located there and the attributes below are read at the group's own level.
        auto inTable = reading.at("table");
        _groupElement = std::static_pointer_cast<NQWorkWithLayoutElementTable>(
            NQ_TRY(workWithLayoutElementFromMentadata<NQWorkWithLayoutElementTable>(
                reading, metadata["table"], context)));
    }
    _caption = NQUtilities::nonEmptyStringFromObject(metadata["@caption"]);
    _autoGrow =
        NQWorkWithLayoutElementMetadataHelper::workWithLayoutElementAutoGrowFromMetadata(metadata, true);
    return std::nullopt;
}

std::optional<std::string> NQWorkWithLayoutElementGroup::layoutElementGroupCaption() const {
    // A group without a caption answers none and skips the lookup.
    return _caption ? NQResources::translationFor(_caption) : std::nullopt;
}

std::shared_ptr<NQLayoutElementTable> NQWorkWithLayoutElementGroup::layoutElementGroupElement() const {
    return _groupElement;
}

void NQWorkWithLayoutElementGroup::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQWorkWithLayoutElement::encodeWithCoder(coder);
    coder.encodeString(_caption, captionKey);
    coder.encodeObject(_groupElement, groupElementKey);
    coder.encodeBool(_autoGrow, autoGrowKey);
}

bool NQWorkWithLayoutElementGroup::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQWorkWithLayoutElement::initWithCoder(coder)) {
        return false;
    }
    auto caption = NQDecodeNullableString(coder, captionKey);
    auto groupElement = coder.decodeObjectOfClass<NQWorkWithLayoutElementTable>(groupElementKey);
    // The caption is optional twice over: an empty outer value is a failed decode, an empty inner
    // one is a group that simply has no caption.
    if (!caption || !groupElement) {
        return false;
    }
    _caption = std::move(*caption);
    _groupElement = std::move(groupElement);
    // A missing flag falls back to true, the default the metadata reader passes as well.
    _autoGrow = coder.decodeBool(autoGrowKey).value_or(true);
    return true;
}
