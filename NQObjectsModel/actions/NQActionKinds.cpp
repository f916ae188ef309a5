#include "NQObjectsModel/actions/NQActionKinds.h"

#include "NQObjectsModel/actions/NQActionDescriptorBase.h"
#include "NQObjectsModel/actions/NQActionParameters.h"
#include "NQObjectsModel/actions/NQActionReader.h"
#include "NQObjectsModel/model/NQReadContext.h"

NQResult<NQActionDescriptor::Actions> NQActionReading::componentActions() const {
    return NQActionReader::componentActionDescriptorsFromMetadata(context, metadata, resolver);
}

NQResult<std::shared_ptr<NQActionParameters>> NQActionReading::callParameters() const {
    std::string_view key = metadata.contains("parameters") ? "parameters" : "Parameters";
    const NQValue& parameters = metadata[key];
    if (parameters.isAbsent() || parameters.isNull()) {
        return nullptr;
    }
    auto inParameters = context.at(key);
    return NQActionParameters::actionParametersFromMetadata(context, parameters);
}

const NQDataElementsByName* NQActionReading::dataElementsByName() const {
    return context.dataElementsByName();
}

NQRegistry<NQActionKinds::Build>& NQActionKinds::registry() {
    static NQRegistry<Build> kinds;
    return kinds;
}

NQResult<std::shared_ptr<NQActionDescriptorBase>> NQActionKinds::read(std::string_view kind,
                                                                      const NQActionReading& reading) {
    std::optional<Build> build = registry().find(kind);
    if (!build) {
        return NQFailure(
            reading.context.error(reading.metadata, "Unknown action kind '" + std::string(kind) + "'"));
    }
    return (*build)(reading);
}
