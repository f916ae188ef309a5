// The kinds of actions that call nothing: links, loops, composite blocks,
// and the actions the library does not read.

#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/actions/NQActionCompositeDescriptor.h"
#include "NQObjectsModel/actions/NQActionForEachLineDescriptor.h"
#include "NQObjectsModel/actions/NQActionForInLoopDescriptor.h"
#include "NQObjectsModel/actions/NQActionKinds.h"
#include "NQObjectsModel/actions/NQActionLinkDescriptor.h"
#include "NQObjectsModel/actions/NQActionReader.h"
#include "NQObjectsModel/actions/NQActionUnsupportedDescriptor.h"
#include "NQObjectsModel/actions/NQMultilineActionProperties.h"
#include "NQObjectsModel/actions/NQWorkWithExpressionFactory.h"
#include "NQObjectsModel/datatypes/NQEntityHelper.h"
#include "NQObjectsModel/model/NQReadContext.h"
#include "NQObjectsModel/model/NQRegistration.h"

namespace {

using Build = NQResult<std::shared_ptr<NQActionDescriptorBase>>;
using Actions = NQActionDescriptor::Actions;

Build link(const NQActionReading& reading) {
    std::optional<std::string> text = NQUtilities::nonEmptyStringFromObject(reading.values.front());
    std::optional<NQURL> url = text ? NQUtilities::urlFromMaybeEscapedURLString(*text) : std::nullopt;
    if (!url) {
        auto inLink = reading.context.at("@Link");
        return NQFailure(reading.context.error(reading.metadata));
    }
    Actions components = NQ_TRY(reading.componentActions());
    return NQActionDescriptorBase::create<NQActionLinkDescriptor>(*url, nullptr, std::move(components));
}

// The body of a loop under the key.
Build loopBody(const NQActionReading& reading, std::string_view key) {
    auto inBody = reading.context.at(key);
    return NQActionReader::forBlockActionDescriptorFromMetadata(reading.context, reading.metadata[key],
                                                                reading.resolver);
}

Build forIn(const NQActionReading& reading) {
    NQReadContext& context = reading.context;
    const NQValue& metadata = reading.metadata;
    std::shared_ptr<NQEntityDataFieldDescriptor> variable;
    if (const NQValue& name = metadata["@ForInVariable"]; !name.isAbsent()) {
        auto inVariable = context.at("@ForInVariable");
        auto found = NQEntityHelper::dataFieldDescriptorFromValueExpression(
            NQUtilities::stringFromObject(name), reading.dataElementsByName());
        if (!found) {
            return NQFailure(context.located(found.error()));
        }
        if (!*found) {
            return NQFailure(context.error(metadata));
        }
        variable = std::move(*found);
    }
    std::shared_ptr<NQExpression> collection;
    {
        const NQValue& expression = metadata["ForInCollectionExpression"];
        auto inCollection = context.at("ForInCollectionExpression");
        if (expression.isDictionary()) {
            collection = NQ_TRY(NQWorkWithExpressionFactory::workWithExpression(context, expression));
        }
        if (!collection) {
            return NQFailure(context.error(metadata));
        }
    }
    std::shared_ptr<NQActionDescriptorBase> body = NQ_TRY(loopBody(reading, "ForInStatementBlock"));
    Actions components = NQ_TRY(reading.componentActions());
    return NQActionDescriptorBase::create<NQActionForInLoopDescriptor>(
        std::move(variable), std::move(collection), std::move(body), std::move(components));
}

Build forEachLine(const NQActionReading& reading) {
    std::shared_ptr<NQActionDescriptorBase> body = NQ_TRY(loopBody(reading, "ForEachLineStatementBlock"));
    auto multiline = NQMultilineActionProperties::multilineActionPropertiesWithMetadata(reading.metadata);
    if (!multiline) {
        return NQFailure(reading.context.located(multiline.error()));
    }
    Actions components = NQ_TRY(reading.componentActions());
    return NQActionDescriptorBase::create<NQActionForEachLineDescriptor>(
        std::move(body), std::move(*multiline), std::move(components));
}

// The block's sequence is under "block"; the actions of the sequence find
// their own components as every action does.
Build composite(const NQActionReading& reading) {
    static const NQActionComponentResolver block =
        NQActionReader::componentActionsMetadataResolverWithKeyPath({"block"});
    Actions sequence = NQ_TRY(NQActionReader::componentActionDescriptorsFromMetadata(
        reading.context, reading.metadata, block, &reading.resolver));
    return NQActionDescriptorBase::create<NQActionCompositeDescriptor>(std::move(sequence));
}

Build unsupported(const NQActionReading&) {
    return std::make_shared<NQActionUnsupportedDescriptor>();
}

} // namespace

NQ_REGISTRATION(ActionStatements) {
    NQActionKinds::registry().add("link", NQActionKinds::Build::concurrent(&link));
    NQActionKinds::registry().add("forIn", NQActionKinds::Build::concurrent(&forIn));
    NQActionKinds::registry().add("forEachLine", NQActionKinds::Build::concurrent(&forEachLine));
    NQActionKinds::registry().add("composite", NQActionKinds::Build::concurrent(&composite));
    NQActionKinds::registry().add("unsupported", NQActionKinds::Build::concurrent(&unsupported));
}
