#pragma once

#include "NQFoundation/archiving/NQCoding.h"
#include "NQFoundation/core/NQObject.h"
#include "NQFoundation/core/NQResult.h"
#include "NQObjectsModel/datatypes/NQDataElementsByName.h"

#include <memory>
#include <vector>

class NQReadContext;
class NQValue;
class NQWorkWithRule;

// The rules of a panel, in metadata order. Never changes after it is made.
class NQWorkWithRules : public NQObject, public NQCoding {
public:
    NQ_OBJECT_CLASS(NQWorkWithRules)

    using Rules = std::vector<std::shared_ptr<NQWorkWithRule>>;

    NQWorkWithRules() = default;
    explicit NQWorkWithRules(Rules rules);

    const Rules& rules() const { return _rules; }

    // The prompts under "prompt" (one object or a list), in order, with their
    // field names resolved against the data elements; no "prompt" gives no
    // rules. Metadata that is no dictionary is a bare model error; the first
    // prompt that fails ends the reading with its error.
    static NQResult<std::shared_ptr<NQWorkWithRules>>
    workWithRulesFromMetadata(const NQValue& metadata, const NQDataElementsByName* dataElementsByName);
    static NQResult<std::shared_ptr<NQWorkWithRules>> workWithRulesFromMetadata(NQReadContext& context,
                                                                                const NQValue& metadata);

    std::string description() const override;

    // "rules.nq" (required).
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    Rules _rules;
};
