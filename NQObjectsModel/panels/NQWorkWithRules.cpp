/*
 * Reads a panel's prompt rules from metadata into an ordered list and archives that list as a
 * whole. The overload that takes data elements makes a read context of its own and hands over to
 * the one that takes a context, where the reading is done. Reading stops at the first failure and
 * then gives no partial list.
 */
#include "NQObjectsModel/panels/NQWorkWithRules.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/model/NQReadContext.h"
#include "NQObjectsModel/panels/NQPanelDescriptions.h"
#include "NQObjectsModel/panels/NQWorkWithRulePrompt.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithRules)

namespace {
constexpr std::string_view rulesKey = "rules.nq";
constexpr std::string_view promptKey = "prompt";
} // namespace

NQWorkWithRules::NQWorkWithRules(Rules rules) : _rules(std::move(rules)) {}

NQResult<std::shared_ptr<NQWorkWithRules>>
NQWorkWithRules::workWithRulesFromMetadata(const NQValue& metadata,
                                           const NQDataElementsByName* dataElementsByName) {
    NQReadContext context;
    auto elements = context.usingDataElements(dataElementsByName);
    return workWithRulesFromMetadata(context, metadata);
}

NQResult<std::shared_ptr<NQWorkWithRules>>
NQWorkWithRules::workWithRulesFromMetadata(NQReadContext& context, const NQValue& metadata) {
    if (!metadata.isDictionary()) {
        return NQFailure(context.located(NQError(NQModelErrorDomain, 0)));
    }
    const NQValue& value = metadata[promptKey];
    Rules rules;
    auto readOne = [&](const NQValue& entry) -> std::optional<NQError> {
        // NQ_TRY returns a failure from this lambda, which ends the reading; std::nullopt below
        // means the entry went well and the next one may follow.
        if (auto prompt = NQ_TRY(NQWorkWithRulePrompt::workWithRulePromptFromMetadata(context, entry))) {
            rules.push_back(std::move(prompt));
        }
        return std::nullopt;
    };
    auto inPrompts = context.at(promptKey);
    // A single prompt object stands for a list of one: it has no index.
    if (value.isArray()) {
        NQ_TRY_VOID(context.forEach(value, readOne));
    } else if (!value.isAbsent() && !value.isNull()) {
        // Reached by a string or a number too: it is no dictionary, so the prompt reader fails and
        // the whole list with it.
        NQ_TRY_VOID(readOne(value));
    }
    return std::make_shared<NQWorkWithRules>(std::move(rules));
}

std::string NQWorkWithRules::description() const {
    return NQObject::description() + ":\n\trules: " + NQPanelListDescription(_rules);
}

void NQWorkWithRules::encodeWithCoder(NQKeyedArchiver& coder) const {
    coder.encodeObjectArray(_rules, rulesKey);
}

bool NQWorkWithRules::initWithCoder(NQKeyedUnarchiver& coder) {
    auto rules = coder.decodeObjectArray<NQWorkWithRule>(rulesKey);
    // _rules is assigned only after the whole array was decoded, so a failure leaves it as it was.
    if (!rules) {
        return false;
    }
    _rules = std::move(*rules);
    return true;
}
