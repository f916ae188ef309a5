#include "NQObjectsModel/datatypes/NQProcedureModel.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/datatypes/NQProcedureParameter.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"
#include "NQObjectsModel/model/NQReadContext.h"

#include <algorithm>

NQ_REGISTER_CODING_CLASS(NQProcedureModel)

namespace {

constexpr std::string_view procTypeKey = "procType.nq";
constexpr std::string_view parametersKey = "params.nq";
constexpr std::string_view connectivitySupportKey = "connSupport.nq";

NQError procedureError(const std::string& description) {
    return NQError::errorWithDomain(NQModelErrorDomain, 0, description);
}

} // namespace

NQResult<std::shared_ptr<NQProcedureModel>>
NQProcedureModel::procedureModelFromMetadata(const NQValue& metadata) {
    NQReadContext context;
    return procedureModelFromMetadata(context, metadata);
}

NQResult<std::shared_ptr<NQProcedureModel>>
NQProcedureModel::procedureModelFromMetadata(NQReadContext& context, const NQValue& metadata) {
    if (!metadata.isDictionary()) {
        return NQFailure(procedureError("Procedure metadata is not valid"));
    }
    const NQConnectivitySupportType connectivitySupport =
        NQUtilities::connectivitySupportFromValue(metadata["idConnectivitySupport"]);
    auto name = NQUtilities::nonEmptyStringFromObject(metadata["n"]);
    if (!name) {
        return NQFailure(procedureError("Procedure must have name"));
    }
    const NQValue& type = metadata["t"];
    const uint8_t procType = type.isString() && type.stringView() == "D" ? 1 : 0;
    std::optional<Parameters> parameters;
    const NQValue parametersMetadata = NQUtilities::arrayFromObject(metadata["p"]);
    if (!parametersMetadata.empty()) {
        parameters.emplace();
        parameters->reserve(parametersMetadata.size());
        auto inParameters = context.at("p");
        NQ_TRY_VOID(context.forEach(parametersMetadata, [&](const NQValue& entry) -> std::optional<NQError> {
            parameters->push_back(NQ_TRY(NQProcedureParameter::parameterFromMetadata(context, entry, *name)));
            return std::nullopt;
        }));
    }
    return create(std::move(*name), procType, std::move(parameters), connectivitySupport);
}

std::shared_ptr<NQProcedureModel> NQProcedureModel::create(std::string name, uint8_t type,
                                                           std::optional<Parameters> parameters,
                                                           NQConnectivitySupportType connectivitySupport) {
    auto procedure = std::make_shared<NQProcedureModel>(ConstructionKey(), std::move(name), type,
                                                        std::move(parameters), connectivitySupport);
    if (procedure->_parameters) {
        for (const auto& parameter : *procedure->_parameters) {
            parameter->assignParentModelObject(procedure);
        }
    }
    return procedure;
}

NQProcedureModel::NQProcedureModel(ConstructionKey, std::string name, uint8_t type,
                                   std::optional<Parameters> parameters,
                                   NQConnectivitySupportType connectivitySupport)
    : NQNamedModelObjectChild(std::move(name)), _procType(type), _parameters(std::move(parameters)),
      _connectivitySupport(connectivitySupport) {}

std::shared_ptr<NQProcedureParameter> NQProcedureModel::parameterForName(std::string_view name) const {
    if (!_parameters) {
        return nullptr;
    }
    auto found =
        std::ranges::find_if(*_parameters, [&](const auto& parameter) { return parameter->name() == name; });
    return found == _parameters->end() ? nullptr : *found;
}

void NQProcedureModel::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQNamedModelObjectChild::encodeWithCoder(coder);
    coder.encodeInteger(_procType, procTypeKey);
    if (_parameters) {
        coder.encodeObjectArray(*_parameters, parametersKey);
    }
    coder.encodeInteger(static_cast<uint8_t>(_connectivitySupport), connectivitySupportKey);
}

bool NQProcedureModel::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQNamedModelObjectChild::initWithCoder(coder) || !name()) {
        return false;
    }
    auto procType = NQDecodeOptionalUInt8(coder, procTypeKey);
    auto connectivitySupport = NQDecodeOptionalUInt8(coder, connectivitySupportKey);
    if (!procType || !connectivitySupport) {
        return false;
    }
    if (coder.containsValueForKey(parametersKey)) {
        auto parameters = coder.decodeObjectArray<NQProcedureParameter>(parametersKey);
        if (!parameters) {
            return false;
        }
        _parameters = std::move(*parameters);
    }
    _procType = *procType;
    _connectivitySupport = static_cast<NQConnectivitySupportType>(*connectivitySupport);
    return true;
}
