/*
 * Builds, searches and archives a work-with object with its levels and notification events. Both
 * make overloads end in the same place, where the levels receive their link back to the model once
 * a shared pointer holds it. The constructor alone leaves that link unset. Lookups go through the
 * levels in their stored order, so that order decides both the root and which of two equal names
 * is found.
 */
#include "NQObjectsModel/panels/NQWorkWithModel.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/text/NQString.h"
#include "NQObjectsModel/actions/NQWorkWithActions.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"
#include "NQObjectsModel/panels/NQPanelDescriptions.h"
#include "NQObjectsModel/panels/NQWorkWithLevel.h"

#include <algorithm>

NQ_REGISTER_CODING_CLASS(NQWorkWithModel)

namespace {
constexpr std::string_view businessComponentKey = "businessComponent.nq";
constexpr std::string_view levelsKey = "levels.nq";
constexpr std::string_view notificationsKey = "notifications.nq";
} // namespace

NQWorkWithModel::NQWorkWithModel(std::string name, std::optional<std::string> businessComponent,
                                 Levels levels, std::shared_ptr<NQWorkWithActions> notifications,
                                 const NQValue& instanceProperties)
    : NQQVObjectModel(std::move(name), instanceProperties), _businessComponent(std::move(businessComponent)),
      _levels(std::move(levels)), _notifications(std::move(notifications)) {}

std::shared_ptr<NQWorkWithModel>
NQWorkWithModel::make(std::string name, std::optional<std::string> businessComponent, Levels levels,
                      std::shared_ptr<NQWorkWithActions> notifications, const NQValue& instanceProperties) {
    auto model =
        std::make_shared<NQWorkWithModel>(std::move(name), std::move(businessComponent), std::move(levels),
                                          std::move(notifications), instanceProperties);
    // Levels must not be null: they are used unchecked here and in workWithLevelForName. Each
    // level keeps only a weak link, so the caller has to hold the returned model.
    for (const auto& level : model->_levels) {
        level->setWorkWithModel(model);
    }
    return model;
}

std::shared_ptr<NQWorkWithModel> NQWorkWithModel::make(std::string name, const NQValue& instanceProperties) {
    return make(std::move(name), std::nullopt, {}, nullptr, instanceProperties);
}

std::shared_ptr<NQWorkWithLevel> NQWorkWithModel::workWithLevelRoot() const {
    return _levels.empty() ? nullptr : _levels.front();
}

std::shared_ptr<NQWorkWithLevel>
NQWorkWithModel::workWithLevelForName(std::optional<std::string_view> name) const {
    if (!name) {
        return nullptr;
    }
    // Unnamed levels never match. A search for "ROOT" finds a level named "Root", and the first
    // match wins.
    auto found = std::ranges::find_if(_levels, [&name](const auto& level) {
        return level->name() && NQString::equalsIgnoringCase(*level->name(), *name);
    });
    return found == _levels.end() ? nullptr : *found;
}

std::string NQWorkWithModel::description() const {
    return NQQVObjectModel::description() + ": \n\tbc: " + NQDescriptionText(_businessComponent) +
           "\n\tlevels: " + NQPanelListDescription(_levels) +
           "\n\tnotifications: " + NQPanelObjectDescription(_notifications);
}

void NQWorkWithModel::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQQVObjectModel::encodeWithCoder(coder);
    coder.encodeString(_businessComponent, businessComponentKey);
    // Levels are stored in full and in order, while each level stores its link to this model only
    // conditionally.
    coder.encodeObjectArray(_levels, levelsKey);
    coder.encodeObject(_notifications, notificationsKey);
}

bool NQWorkWithModel::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQQVObjectModel::initWithCoder(coder)) {
        return false;
    }
    auto businessComponent = NQDecodeNullableString(coder, businessComponentKey);
    auto levels = coder.decodeObjectArray<NQWorkWithLevel>(levelsKey);
    auto notifications = NQDecodeOptionalObject<NQWorkWithActions>(coder, notificationsKey);
    // An absent business component or null notifications is a valid value inside its result; an
    // empty outer result is a failed decode. This class's fields change only once all three are
    // good, but the base has been read by then, so an object that returned false should be
    // discarded.
    if (!businessComponent || !levels || !notifications) {
        return false;
    }
    _businessComponent = std::move(*businessComponent);
    _levels = std::move(*levels);
    _notifications = std::move(*notifications);
    return true;
}
