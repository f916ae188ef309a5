// The kind "call": a call of a knowledge-base object, of an external object
// or of an object of another kind, told by the object-type identifier of the
// called object's reference.

#include "NQFoundation/services/NQLog.h"
#include "NQFoundation/utilities/NQObjectHelper.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/actions/NQActionCallBusinessComponentDescriptor.h"
#include "NQObjectsModel/actions/NQActionCallExternalObjectDescriptor.h"
#include "NQObjectsModel/actions/NQActionCallObjectDescriptorWithType.h"
#include "NQObjectsModel/actions/NQActionCallProcedureDescriptor.h"
#include "NQObjectsModel/actions/NQActionCallWorkWithDescriptor.h"
#include "NQObjectsModel/actions/NQActionKinds.h"
#include "NQObjectsModel/actions/NQActionParameters.h"
#include "NQObjectsModel/actions/NQMultilineActionProperties.h"
#include "NQObjectsModel/actions/NQWorkWithExpressionFactory.h"
#include "NQObjectsModel/datatypes/NQEntityHelper.h"
#include "NQObjectsModel/model/NQReadContext.h"
#include "NQObjectsModel/model/NQRegistration.h"
#include "NQObjectsModel/panels/NQWorkWithMode.h"

#include <utility>

namespace {

using Build = NQResult<std::shared_ptr<NQActionDescriptorBase>>;
using Actions = NQActionDescriptor::Actions;

constexpr std::pair<std::string_view, NQActionCallObjectType> callObjectTypes[] = {
    {"1db606f2-af09-4cf9-a3b5-b481519d28f6", NQActionCallObjectType::BusinessComponent},
    {"84a12160-f59b-4ad7-a683-ea4481ac23e9", NQActionCallObjectType::Procedure},
    {"15cf49b5-fc38-4899-91b5-395d02d79889", NQActionCallObjectType::WorkWith},
    {"d82625fd-5892-40b0-99c9-5c8559c197fc", NQActionCallObjectType::WorkWith},
    {"c163e562-42c6-4158-ad83-5b21a14cf30e", NQActionCallObjectType::ExternalObject},
    {"c9584656-94b6-4ccd-890f-332d11fc2c25", NQActionCallObjectType::Kind4},
    {"9bdcc055-174e-4af6-96cb-a2ceef6c5f09", NQActionCallObjectType::Menu},
    {"00000000-0000-0000-0000-000000000000", NQActionCallObjectType::Kind6},
    {"2a9e9aba-d2de-4801-ae7f-5e3819222daf", NQActionCallObjectType::Kind7},
};

NQActionCallObjectType callObjectTypeOf(std::string_view objectType) {
    for (const auto& [identifier, type] : callObjectTypes) {
        if (identifier == objectType) {
            return type;
        }
    }
    return NQActionCallObjectType::Unknown;
}

NQResult<std::shared_ptr<NQEntityDataFieldDescriptor>>
businessComponentVariable(const NQActionReading& reading) {
    std::optional<std::string> variable =
        NQUtilities::nonEmptyStringFromObject(reading.metadata["@bcVariable"]);
    if (!variable) {
        return nullptr;
    }
    auto descriptor =
        NQEntityHelper::dataFieldDescriptorFromValueExpression(variable, reading.dataElementsByName());
    if (!descriptor) {
        auto inVariable = reading.context.at("@bcVariable");
        return NQFailure(reading.context.located(descriptor.error()));
    }
    return *descriptor;
}

Build externalObjectCall(const NQActionReading& reading, std::string name,
                         std::shared_ptr<NQActionParameters> parameters, Actions components) {
    const NQValue& metadata = reading.metadata;
    std::optional<std::string> method = NQUtilities::nonEmptyStringFromObject(metadata["@exoMethod"]);
    if (!method) {
        return NQFailure(reading.context.error(metadata, "External object's method name is required."));
    }
    std::shared_ptr<NQExpression> returnValueExpression;
    if (metadata.contains("assignExpression")) {
        auto inExpression = reading.context.at("assignExpression");
        returnValueExpression = NQ_TRY(
            NQWorkWithExpressionFactory::workWithExpression(reading.context, metadata["assignExpression"]));
    }
    reading.context.flags().externalObjectCalled(name, *method);
    return NQActionDescriptorBase::create<NQActionCallExternalObjectDescriptor>(
        std::move(name), std::move(parameters), std::move(components), std::move(*method),
        NQUtilities::nonEmptyStringFromObject(metadata["@returnValue"]), std::move(returnValueExpression),
        NQUtilities::boolFromValue(metadata["@isEvent"], false));
}

Build callObject(const NQActionReading& reading) {
    const NQValue& metadata = reading.metadata;
    const NQValue& call = metadata.contains("@call") ? metadata["@call"] : metadata["@Data"];
    std::optional<NQObjectTypeAndName> reference = NQObjectHelper::parseObjectTypeAndName(call);
    if (!reference) {
        // Dropped from its parent's actions, as the runtime would skip it.
        NQLog::logMessage(
            NQLog::messageWithFormat("Action dropped: its call %@ is no object reference, at %@",
                                     {call.description(), reading.context.path()}),
            0, 2, true);
        return nullptr;
    }
    const NQActionCallObjectType type = callObjectTypeOf(reference->objectType);
    std::string& name = reference->objectName;
    if (type == NQActionCallObjectType::Unknown) {
        return NQActionDescriptorBase::create<NQActionCallObjectDescriptorWithType>(std::move(name), type,
                                                                                    nullptr, Actions());
    }
    std::shared_ptr<NQActionParameters> parameters = NQ_TRY(reading.callParameters());
    Actions components = NQ_TRY(reading.componentActions());
    const NQWorkWithMode mode =
        NQWorkWithModeFromString(NQUtilities::nonEmptyStringFromObject(metadata["@bcMode"]));
    switch (type) {
    case NQActionCallObjectType::BusinessComponent: {
        auto variable = NQ_TRY(businessComponentVariable(reading));
        return NQActionDescriptorBase::create<NQActionCallBusinessComponentDescriptor>(
            std::move(name), std::move(parameters), std::move(components),
            static_cast<uint8_t>(NQModeFromWorkWithMode(mode)),
            NQUtilities::boolFromValue(metadata["@bcBatch"], true), std::move(variable));
    }
    case NQActionCallObjectType::Procedure: {
        auto multiline = NQMultilineActionProperties::multilineActionPropertiesWithMetadata(metadata);
        if (!multiline) {
            return NQFailure(reading.context.located(multiline.error()));
        }
        return NQActionDescriptorBase::create<NQActionCallProcedureDescriptor>(
            std::move(name), std::move(parameters), std::move(components), std::move(*multiline));
    }
    case NQActionCallObjectType::WorkWith: {
        auto variable = NQ_TRY(businessComponentVariable(reading));
        return NQActionDescriptorBase::create<NQActionCallWorkWithDescriptor>(
            std::move(name), std::move(parameters), std::move(components),
            NQUtilities::nonEmptyStringFromObject(metadata["@instanceComponent"]), static_cast<uint8_t>(mode),
            NQUtilities::boolFromValue(metadata["@selfEdit"]), std::move(variable));
    }
    case NQActionCallObjectType::ExternalObject:
        return externalObjectCall(reading, std::move(name), std::move(parameters), std::move(components));
    default:
        return NQActionDescriptorBase::create<NQActionCallObjectDescriptorWithType>(
            std::move(name), type, std::move(parameters), std::move(components));
    }
}

} // namespace

NQ_REGISTRATION(ActionCalls) {
    NQActionKinds::registry().add("call", NQActionKinds::Build::concurrent(&callObject));
}
