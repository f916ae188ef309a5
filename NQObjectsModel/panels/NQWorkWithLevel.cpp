/*
 * Builds and archives a level, which owns an optional list panel and an optional detail panel.
 * Ownership runs downwards from model to level to panels, and the level's link back to its model
 * is weak, so the two do not keep each other alive. Use make for a new level, since it also gives
 * the panels their link to it, which the constructor does not.
 */
#include "NQObjectsModel/panels/NQWorkWithLevel.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"
#include "NQObjectsModel/panels/NQWorkWithDetail.h"
#include "NQObjectsModel/panels/NQWorkWithModel.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithLevel)

namespace {
constexpr std::string_view workWithModelKey = "wwModel.nq";
constexpr std::string_view listKey = "list.nq";
constexpr std::string_view detailKey = "detail.nq";
} // namespace

NQWorkWithLevel::NQWorkWithLevel(std::optional<std::string> name, std::optional<std::string> description,
                                 std::shared_ptr<NQWorkWithDetail> list,
                                 std::shared_ptr<NQWorkWithDetail> detail)
    : NQDescriptionElement(std::move(name), std::move(description)), _list(std::move(list)),
      _detail(std::move(detail)) {}

std::shared_ptr<NQWorkWithLevel> NQWorkWithLevel::make(std::optional<std::string> name,
                                                       std::optional<std::string> description,
                                                       std::shared_ptr<NQWorkWithDetail> list,
                                                       std::shared_ptr<NQWorkWithDetail> detail) {
    // The level must already be held by a shared pointer before the panels can be given it, so
    // this cannot move into the constructor.
    auto level = std::make_shared<NQWorkWithLevel>(std::move(name), std::move(description), std::move(list),
                                                   std::move(detail));
    for (const auto& panel : {level->_list, level->_detail}) {
        if (panel) {
            panel->setWorkWithLevel(level);
        }
    }
    return level;
}

void NQWorkWithLevel::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQDescriptionElement::encodeWithCoder(coder);
    // Conditional because this link points up to the owner; it is null when the model is gone or
    // was never set.
    coder.encodeConditionalObject(_workWithModel.lock(), workWithModelKey);
    coder.encodeObject(_list, listKey);
    coder.encodeObject(_detail, detailKey);
}

bool NQWorkWithLevel::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQDescriptionElement::initWithCoder(coder)) {
        return false;
    }
    auto list = NQDecodeOptionalObject<NQWorkWithDetail>(coder, listKey);
    auto detail = NQDecodeOptionalObject<NQWorkWithDetail>(coder, detailKey);
    // A missing panel is valid and arrives as a null inside the result; only a failed decode stops
    // here, before any field of this class changes.
    if (!list || !detail) {
        return false;
    }
    _workWithModel = coder.decodeWeakObjectOfClass<NQWorkWithModel>(workWithModelKey);
    _list = std::move(*list);
    _detail = std::move(*detail);
    return true;
}
