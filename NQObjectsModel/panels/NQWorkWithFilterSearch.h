#pragma once

#include "NQFoundation/archiving/NQCoding.h"
#include "NQFoundation/core/NQObject.h"
#include "NQFoundation/core/NQResult.h"
#include "NQFoundation/core/NQValue.h"
#include "NQObjectsModel/datatypes/NQDataElementsByName.h"
#include "NQObjectsModel/panels/NQEntityListFilterSearch.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class NQReadContext;
class NQWorkWithFilterSearchField;

// The search part of a data provider's filter: a caption and the fields
// searched together, with the operator, case sensitivity, visibility and
// break-by options.
class NQWorkWithFilterSearch : public NQObject, public NQCoding, public NQEntityListFilterSearch {
public:
    NQ_OBJECT_CLASS(NQWorkWithFilterSearch)

    using Fields = std::vector<std::shared_ptr<NQWorkWithFilterSearchField>>;

    struct Options {
        std::optional<std::string> caption;
        bool allowIndividualFilter = false;
        // 1 for "Begins with", else 0.
        uint8_t filterOperator = 0;
        bool caseSensitive = false;
        bool alwaysVisible = false;
        // 1 for "Use order's break by", else 0.
        uint8_t breakByBehavior = 0;
    };

    // The empty object that an archive fills.
    NQWorkWithFilterSearch() = default;
    NQWorkWithFilterSearch(Fields fields, Options options);

    // The search part of a filter's "search" metadata; none, without an
    // error, when it names no field ("attribute" absent).
    static NQResult<std::shared_ptr<NQWorkWithFilterSearch>>
    workWithFilterSearchFromMetadata(NQReadContext& context, const NQValue& metadata,
                                     const NQDataElementsByName* dataElementsByName);

    const Fields& fields() const { return _fields; }
    // The caption as the metadata gives it, untranslated.
    const std::optional<std::string>& storedCaption() const { return _options.caption; }
    bool allowIndividualFilter() const { return _options.allowIndividualFilter; }
    uint8_t filterOperator() const { return _options.filterOperator; }
    bool caseSensitive() const { return _options.caseSensitive; }
    bool alwaysVisible() const { return _options.alwaysVisible; }
    uint8_t breakByBehavior() const { return _options.breakByBehavior; }

    std::vector<std::shared_ptr<NQEntityListFilterSearchField>> entityListFilterSearchFields() const override;
    uint8_t entityListFilterSearchOperator() const override { return _options.filterOperator; }
    bool entityListFilterSearchCaseSensitive() const override { return _options.caseSensitive; }
    // The caption in the current language.
    std::optional<std::string> entityListFilterSearchCaption() const override;
    bool entityListFilterSearchAllowIndividualField() const override {
        return _options.allowIndividualFilter;
    }
    bool entityListFilterSearchAlwaysVisible() const override { return _options.alwaysVisible; }
    uint8_t entityListFilterSearchBreakByBehavior() const override { return _options.breakByBehavior; }

    // "attributes.nq" (required), "caption.nq", "allowIndividualFilter.nq",
    // "filterOperator.nq", "caseSensitive.nq", "alwaysVisible.nq", "breakByBehavior.nq".
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    Fields _fields;
    Options _options;
};
