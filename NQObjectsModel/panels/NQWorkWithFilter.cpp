/*
 * Builds a filter from its metadata as two independent parts, search and advanced, and writes and
 * restores it through keyed archives. Reading passes each given part to that part's own reader,
 * together with the data elements that variables are resolved against, and an error in either part
 * ends the whole reading. A finished filter may hold null for one part or both, and archiving
 * keeps to the same rule.
 */
#include "NQObjectsModel/panels/NQWorkWithFilter.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"
#include "NQObjectsModel/model/NQReadContext.h"
#include "NQObjectsModel/panels/NQWorkWithFilterAdvanced.h"
#include "NQObjectsModel/panels/NQWorkWithFilterSearch.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithFilter)

namespace {

constexpr std::string_view searchKey = "search.nq";
constexpr std::string_view advancedKey = "advanced.nq";

// Present and not JSON null.
bool isGiven(const NQValue& value) {
    return !value.isAbsent() && !value.isNull();
}

} // namespace

NQWorkWithFilter::NQWorkWithFilter(std::optional<std::string> name,
                                   std::shared_ptr<NQWorkWithFilterSearch> search,
                                   std::shared_ptr<NQWorkWithFilterAdvanced> advanced)
    : NQNamedElement(std::move(name)), _search(std::move(search)), _advanced(std::move(advanced)) {}

NQResult<std::shared_ptr<NQWorkWithFilter>>
NQWorkWithFilter::workWithFilterFromMetadata(NQReadContext& context, const NQValue& metadata,
                                             const NQDataElementsByName* dataElementsByName) {
    if (metadata.isNull()) {
        return nullptr;
    }
    if (!metadata.isDictionary()) {
        return NQFailure(context.error(metadata, "Expected filter metadata to be a JSON object."));
    }
    std::shared_ptr<NQWorkWithFilterSearch> search;
    if (const NQValue& part = metadata["search"]; isGiven(part)) {
        // The named local keeps the path entered until the end of this block, so errors in the
        // part are reported under "search" and "advanced" is entered beside it, not beneath it.
        auto inSearch = context.at("search");
        search = NQ_TRY(
            NQWorkWithFilterSearch::workWithFilterSearchFromMetadata(context, part, dataElementsByName));
    }
    std::shared_ptr<NQWorkWithFilterAdvanced> advanced;
    if (const NQValue& part = metadata["advanced"]; isGiven(part)) {
        auto inAdvanced = context.at("advanced");
        // This may be null even though "advanced" was given: its reader returns none when no field
        // is of a known kind.
        advanced = NQ_TRY(
            NQWorkWithFilterAdvanced::workWithFilterAdvancedFromMetadata(context, part, dataElementsByName));
    }
    return std::make_shared<NQWorkWithFilter>(NQUtilities::nonEmptyStringFromObject(metadata["@Name"]),
                                              std::move(search), std::move(advanced));
}

void NQWorkWithFilter::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQNamedElement::encodeWithCoder(coder);
    coder.encodeObject(_search, searchKey);
    coder.encodeObject(_advanced, advancedKey);
}

bool NQWorkWithFilter::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQNamedElement::initWithCoder(coder)) {
        return false;
    }
    // Each result has two levels: an empty outer one means that decoding failed, while a null
    // pointer inside it stands for a filter without that part.
    auto search = NQDecodeOptionalObject<NQWorkWithFilterSearch>(coder, searchKey);
    auto advanced = NQDecodeOptionalObject<NQWorkWithFilterAdvanced>(coder, advancedKey);
    if (!search || !advanced) {
        return false;
    }
    // Assigned only once both parts have decoded, so a failure in either leaves both members as
    // they were.
    _search = std::move(*search);
    _advanced = std::move(*advanced);
    return true;
}
