/*
 * Connects a panel with the level above it and the sections below it, and answers lookups of data
 * providers across both the panel and its sections. The panel shares ownership of its sections but
 * holds its level weakly, so whatever needs the level returns none once that is gone. Both links
 * are archived along with the base's fields.
 */
#include "NQObjectsModel/panels/NQWorkWithDetail.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"
#include "NQObjectsModel/panels/NQPanelDescriptions.h"
#include "NQObjectsModel/panels/NQWorkWithData.h"
#include "NQObjectsModel/panels/NQWorkWithLevel.h"
#include "NQObjectsModel/panels/NQWorkWithSection.h"
#include "NQObjectsModel/panels/NQWorkWithSections.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithDetail)

namespace {
constexpr std::string_view workWithLevelKey = "wwLevel.nq";
constexpr std::string_view sectionsKey = "sections.nq";
} // namespace

NQWorkWithDetail::NQWorkWithDetail(Fields fields, std::shared_ptr<NQWorkWithSections> sections)
    : NQWorkWithPanelBase(std::move(fields)), _sections(std::move(sections)) {}

std::shared_ptr<NQWorkWithDetail> NQWorkWithDetail::make(Fields fields,
                                                         std::shared_ptr<NQWorkWithSections> sections) {
    auto detail = std::make_shared<NQWorkWithDetail>(std::move(fields), std::move(sections));
    // The children need a shared pointer to the panel as their parent, which exists only after
    // make_shared; a panel made with the constructor alone lacks these links.
    detail->adoptChildren();
    // Sections may be none, and the other methods allow for that as well.
    if (detail->_sections) {
        detail->_sections->setWorkWithDetail(detail);
    }
    return detail;
}

std::shared_ptr<NQWorkWithModel> NQWorkWithDetail::workWithModel() const {
    std::shared_ptr<NQWorkWithLevel> level = workWithLevel();
    return level ? level->workWithModel() : nullptr;
}

// Searches the panel's own data providers and not those of its sections; none both when no
// provider has the main name and when that provider has no business component.
std::optional<std::string> NQWorkWithDetail::bcName() const {
    std::shared_ptr<NQWorkWithData> main =
        NQWorkWithData::workWithDataForDataProviderName(dataProviderName(), data());
    return main ? main->bcName() : std::nullopt;
}

std::shared_ptr<NQWorkWithData> NQWorkWithDetail::workWithDataForName(const std::optional<std::string>& name,
                                                                      bool lookInSections) const {
    // The panel's own providers come first: if the panel and a section both have a provider P, the
    // panel's is returned. Sections are then asked in their order, and the first answer ends the
    // search.
    if (auto own = NQWorkWithData::workWithDataForDataProviderName(name, data())) {
        return own;
    }
    if (!lookInSections || !_sections) {
        return nullptr;
    }
    for (const auto& section : _sections->sections()) {
        if (auto found = section->workWithDataForName(name)) {
            return found;
        }
    }
    return nullptr;
}

std::string NQWorkWithDetail::description() const {
    return NQWorkWithPanelBase::description() + ": \n\tsections: " + NQPanelObjectDescription(_sections);
}

void NQWorkWithDetail::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQWorkWithPanelBase::encodeWithCoder(coder);
    // The level may be none at this point, either because it was not set or because it no longer
    // exists.
    coder.encodeConditionalObject(_workWithLevel.lock(), workWithLevelKey);
    coder.encodeObject(_sections, sectionsKey);
}

bool NQWorkWithDetail::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQWorkWithPanelBase::initWithCoder(coder)) {
        return false;
    }
    // The test is on the optional result and not on the pointer inside it. An empty result fails
    // the decoding, while a null pointer inside is accepted, as a panel can be encoded without
    // sections.
    auto sections = NQDecodeOptionalObject<NQWorkWithSections>(coder, sectionsKey);
    if (!sections) {
        return false;
    }
    // The panel's own members are assigned after both checks, so a failed decoding leaves them as
    // they were, though the base's fields may already be filled.
    _workWithLevel = coder.decodeWeakObjectOfClass<NQWorkWithLevel>(workWithLevelKey);
    _sections = std::move(*sections);
    return true;
}
