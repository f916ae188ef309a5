/*
 * Holds the sections of a detail panel in order and joins them to the objects above. The list owns
 * its sections through shared pointers, while the links back up, from section to list and from
 * list to detail, are weak, so they keep nothing alive.
 */
#include "NQObjectsModel/panels/NQWorkWithSections.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/panels/NQWorkWithDetail.h"
#include "NQObjectsModel/panels/NQWorkWithSection.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithSections)

namespace {
constexpr std::string_view sectionsKey = "sections.nq";
constexpr std::string_view workWithDetailKey = "wwDetail.nq";
} // namespace

NQWorkWithSections::NQWorkWithSections(Sections sections) : _sections(std::move(sections)) {}

std::shared_ptr<NQWorkWithSections> NQWorkWithSections::make(Sections sections) {
    auto list = std::make_shared<NQWorkWithSections>(std::move(sections));
    // The sections can be given their list only once a shared_ptr owns it, so this is done here
    // and not in the constructor. No entry may be null, as each one is dereferenced.
    for (const auto& section : list->_sections) {
        section->setWorkWithSections(list);
    }
    return list;
}

std::shared_ptr<NQWorkWithModel> NQWorkWithSections::workWithModel() const {
    std::shared_ptr<NQWorkWithDetail> detail = workWithDetail();
    return detail ? detail->workWithModel() : nullptr;
}

std::shared_ptr<NQWorkWithLevel> NQWorkWithSections::workWithLevel() const {
    std::shared_ptr<NQWorkWithDetail> detail = workWithDetail();
    return detail ? detail->workWithLevel() : nullptr;
}

void NQWorkWithSections::encodeWithCoder(NQKeyedArchiver& coder) const {
    coder.encodeObjectArray(_sections, sectionsKey);
    coder.encodeConditionalObject(_workWithDetail.lock(), workWithDetailKey);
}

bool NQWorkWithSections::initWithCoder(NQKeyedUnarchiver& coder) {
    auto sections = coder.decodeObjectArray<NQWorkWithSection>(sectionsKey);
    if (!sections) {
        return false;
    }
    _sections = std::move(*sections);
    // May come back empty without failing the read; workWithDetail(), workWithModel() and
    // workWithLevel() then give null.
    _workWithDetail = coder.decodeWeakObjectOfClass<NQWorkWithDetail>(workWithDetailKey);
    return true;
}
