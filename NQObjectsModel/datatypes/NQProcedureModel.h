#pragma once

#include "NQFoundation/core/NQResult.h"
#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/enums/NQConnectivitySupportType.h"
#include "NQObjectsModel/model/NQNamedModelObjectChild.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class NQReadContext;
class NQProcedureParameter;

// A server-side procedure the runtime can call: its name, its type (1 a data
// provider, else 0), its connectivity support and its ordered parameters.
class NQProcedureModel : public NQNamedModelObjectChild {
    struct ConstructionKey {
        explicit ConstructionKey() = default;
    };

public:
    NQ_OBJECT_CLASS(NQProcedureModel)

    using Parameters = std::vector<std::shared_ptr<NQProcedureParameter>>;

    // A procedure read from its metadata object ("n", "t", "p",
    // "idConnectivitySupport"), or the error of the first thing wrong in it.
    static NQResult<std::shared_ptr<NQProcedureModel>> procedureModelFromMetadata(const NQValue& metadata);
    // The same, with the path inside the document kept by the context.
    static NQResult<std::shared_ptr<NQProcedureModel>> procedureModelFromMetadata(NQReadContext& context,
                                                                                  const NQValue& metadata);

    // Makes the procedure the parent of every parameter.
    static std::shared_ptr<NQProcedureModel> create(std::string name, uint8_t type,
                                                    std::optional<Parameters> parameters,
                                                    NQConnectivitySupportType connectivitySupport);

    NQProcedureModel(ConstructionKey, std::string name, uint8_t type, std::optional<Parameters> parameters,
                     NQConnectivitySupportType connectivitySupport);
    // The empty object that an archive fills.
    NQProcedureModel() = default;

    uint8_t procType() const { return _procType; }
    // None when the metadata gives no parameters.
    const std::optional<Parameters>& parameters() const { return _parameters; }
    NQConnectivitySupportType connectivitySupport() const { return _connectivitySupport; }

    // The parameter of that name, compared exactly.
    std::shared_ptr<NQProcedureParameter> parameterForName(std::string_view name) const;

    // The base's fields, "procType.nq", "params.nq" (may be absent) and
    // "connSupport.nq"; no object without a name, with parameters that are
    // not a list of parameters, or a code outside 0...255.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    uint8_t _procType = 0;
    std::optional<Parameters> _parameters;
    NQConnectivitySupportType _connectivitySupport = NQConnectivitySupportType::Inherit;
};
