#pragma once

#include "NQFoundation/core/NQResult.h"
#include "NQFoundation/core/NQValue.h"
#include "NQObjectsModel/datatypes/NQDataElementsByName.h"
#include "NQObjectsModel/model/NQNamedElement.h"

#include <memory>
#include <optional>
#include <string>

class NQReadContext;
class NQWorkWithFilterAdvanced;
class NQWorkWithFilterSearch;

// The filter of a data provider: an optional name, a search part and an
// advanced part, either of which may be absent.
class NQWorkWithFilter : public NQNamedElement {
public:
    NQ_OBJECT_CLASS(NQWorkWithFilter)

    explicit NQWorkWithFilter(std::optional<std::string> name = std::nullopt,
                              std::shared_ptr<NQWorkWithFilterSearch> search = nullptr,
                              std::shared_ptr<NQWorkWithFilterAdvanced> advanced = nullptr);

    // The filter of a data item's "filter" metadata ("@Name", "search",
    // "advanced"), resolving variables against the item's data elements
    // (possibly none); none, without an error, for JSON null.
    static NQResult<std::shared_ptr<NQWorkWithFilter>>
    workWithFilterFromMetadata(NQReadContext& context, const NQValue& metadata,
                               const NQDataElementsByName* dataElementsByName);

    const std::shared_ptr<NQWorkWithFilterSearch>& search() const { return _search; }
    const std::shared_ptr<NQWorkWithFilterAdvanced>& advanced() const { return _advanced; }

    // The base's fields, "search.nq" and "advanced.nq".
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::shared_ptr<NQWorkWithFilterSearch> _search;
    std::shared_ptr<NQWorkWithFilterAdvanced> _advanced;
};
