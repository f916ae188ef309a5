/*
 * Holds the parts that panels have in common and moves them to and from a keyed archive. The parts
 * arrive through the Fields constructor, after which adoptChildren() must run on the shared
 * object, or through initWithCoder(), which replaces them only once every key has decoded. The
 * owner lookups raise here, and nqModel() depends on workWithModel(), so a subclass must override
 * that one before its model can be asked for.
 */
#include "NQObjectsModel/panels/NQWorkWithPanelBase.h"

#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/core/NQException.h"
#include "NQObjectsModel/actions/NQWorkWithActions.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"
#include "NQObjectsModel/model/NQModelObjectChild.h"
#include "NQObjectsModel/model/NQNamedElement.h"
#include "NQObjectsModel/panels/NQPanelDescriptions.h"
#include "NQObjectsModel/panels/NQWorkWithData.h"
#include "NQObjectsModel/panels/NQWorkWithModel.h"
#include "NQObjectsModel/panels/NQWorkWithParameters.h"
#include "NQObjectsModel/panels/NQWorkWithRules.h"
#include "NQObjectsModel/resources/NQResources.h"

namespace {
// Both coding methods use these keys, so renaming one stops the code finding that field in
// archives already written.
constexpr std::string_view captionKey = "caption.nq";
constexpr std::string_view dataProviderNameKey = "dpName.nq";
constexpr std::string_view dataKey = "data.nq";
constexpr std::string_view parametersKey = "parameters.nq";
constexpr std::string_view layoutsManagerKey = "layoutsManager.nq";
constexpr std::string_view actionsKey = "actions.nq";
constexpr std::string_view rulesKey = "rules.nq";
} // namespace

NQWorkWithPanelBase::NQWorkWithPanelBase(Fields fields)
    : _caption(std::move(fields.caption)), _dataProviderName(std::move(fields.dataProviderName)),
      _data(std::move(fields.data)), _parameters(std::move(fields.parameters)),
      _layoutsManager(std::move(fields.layoutsManager)), _actions(std::move(fields.actions)),
      _rules(std::move(fields.rules)) {}

void NQWorkWithPanelBase::adoptChildren() {
    // The children receive a shared pointer to this panel, which does not exist while the
    // constructor runs; hence the separate step after construction.
    auto self = sharedAs<NQWorkWithPanelBase>();
    for (const auto& data : _data) {
        data->assignParentModelObject(self);
    }
    // The parameters may be none. The data providers above are called without such a check, so the
    // list must hold no null entry.
    if (_parameters) {
        _parameters->assignParentModelObject(self);
    }
}

std::optional<std::string> NQWorkWithPanelBase::caption() const {
    // Without a stored caption no translation is looked up.
    return _caption ? NQResources::translationFor(_caption) : std::nullopt;
}

void NQWorkWithPanelBase::createEmptyActionsIfNeeded() {
    if (!_actions) {
        _actions = std::make_shared<NQWorkWithActions>();
    }
}

std::shared_ptr<NQWorkWithModel> NQWorkWithPanelBase::workWithModel() const {
    throw NQException::mustOverride("-[NQWorkWithPanelBase workWithModel]");
}

std::shared_ptr<NQWorkWithLevel> NQWorkWithPanelBase::workWithLevel() const {
    throw NQException::mustOverride("-[NQWorkWithPanelBase workWithLevel]");
}

std::shared_ptr<NQModel> NQWorkWithPanelBase::nqModel() const {
    // On a plain panel this call raises, so nqModel() raises too. A subclass may answer no model;
    // the helper then gets null together with this panel and settles the fallback.
    std::shared_ptr<NQWorkWithModel> model = workWithModel();
    return NQModelObjectChild::nqModelFromModelObject(model ? model->nqModel() : nullptr, this);
}

std::string NQWorkWithPanelBase::description() const {
    return "<" + NQObject::description() + "\n\tcaption: " + NQDescriptionText(_caption) +
           "\n\tdataProviderName: " + NQDescriptionText(_dataProviderName) +
           "\n\tdata: " + NQPanelListDescription(_data) +
           "\n\tparameters: " + NQPanelObjectDescription(_parameters) +
           "\n\tlayoutsManager: " + NQPanelObjectDescription(_layoutsManager) +
           "\n\tactions: " + NQPanelObjectDescription(_actions) +
           "\n\trules: " + NQPanelObjectDescription(_rules) + ">";
}

void NQWorkWithPanelBase::encodeWithCoder(NQKeyedArchiver& coder) const {
    coder.encodeString(_caption, captionKey);
    coder.encodeString(_dataProviderName, dataProviderNameKey);
    coder.encodeObjectArray(_data, dataKey);
    coder.encodeObject(_parameters, parametersKey);
    coder.encodeObject(_layoutsManager, layoutsManagerKey);
    coder.encodeObject(_actions, actionsKey);
    coder.encodeObject(_rules, rulesKey);
}

bool NQWorkWithPanelBase::initWithCoder(NQKeyedUnarchiver& coder) {
    auto caption = NQDecodeNullableString(coder, captionKey);
    auto dataProviderName = NQDecodeNullableString(coder, dataProviderNameKey);
    auto data = coder.decodeObjectArray<NQWorkWithData>(dataKey);
    auto parameters = NQDecodeOptionalObject<NQWorkWithParameters>(coder, parametersKey);
    auto layoutsManager = NQDecodeOptionalObject<NQObject>(coder, layoutsManagerKey);
    auto actions = NQDecodeOptionalObject<NQWorkWithActions>(coder, actionsKey);
    auto rules = NQDecodeOptionalObject<NQWorkWithRules>(coder, rulesKey);
    // Except for the required data list, each result has two levels: an empty outer value means
    // that decoding failed, an empty inner one that the panel has no such part. A caption decoded
    // as none therefore passes this check and is stored as none, while a failed one refuses the
    // panel.
    if (!caption || !dataProviderName || !data || !parameters || !layoutsManager || !actions || !rules) {
        return false;
    }
    // Nothing is assigned before this point, so a refused archive leaves the fields of this class
    // as they were.
    _caption = std::move(*caption);
    _dataProviderName = std::move(*dataProviderName);
    _data = std::move(*data);
    _parameters = std::move(*parameters);
    _layoutsManager = std::move(*layoutsManager);
    _actions = std::move(*actions);
    _rules = std::move(*rules);
    return true;
}
