// Replacing the styles or the tokens of a loaded design system from a new document.

#include "NQObjectsModel/styles/NQDesignSystemObject.h"

#include "NQFoundation/threading/NQMainQueue.h"
#include "NQObjectsModel/model/NQKBObjectsModel.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/model/NQReadContext.h"
#include "NQObjectsModel/styles/NQDesignSystemObjectMetadataLoader.h"
#include "NQObjectsModel/styles/NQStyleObjectMetadataLoadInfo.h"
#include "NQObjectsModel/styles/NQTransformation.h"

#include <algorithm>

namespace {

// The style objects of the current model's application; none without a current model.
std::vector<std::shared_ptr<NQStyleKBObject>> currentModelStyleObjects() {
    const auto model = NQModel::currentModel();
    const auto container = model ? model->appModel() : nullptr;
    return container ? container->styleKBObjects() : std::vector<std::shared_ptr<NQStyleKBObject>>();
}

// The answer of `run`, run on the main thread while the caller waits.
std::optional<NQError> onMainThread(const std::function<std::optional<NQError>()>& run) {
    std::optional<NQError> error;
    nq_dispatch_sync_on_main_queue([&] { error = run(); });
    return error;
}

} // namespace

// Takes over the style classes, transformations and imports of the document; tokens it may hold
// are left aside. The document is read and its imports are checked before the first change, so an
// error in either leaves the design system as it was.
std::optional<NQError> NQDesignSystemObject::replaceStylesDefinitionWithMetadata(const NQValue& metadata) {
    return onMainThread([&]() -> std::optional<NQError> {
        std::vector<std::shared_ptr<NQStyleKBObject>> others = currentModelStyleObjects();
        const auto self = std::find(others.begin(), others.end(), sharedAs<NQStyleKBObject>());
        // The design system must not count among the others when its new definition is read and
        // checked. If it does not belong to the current model, no other style objects are offered
        // at all.
        if (self == others.end()) {
            others.clear();
        } else {
            others.erase(self);
        }
        NQDesignSystemObjectMetadataLoader loader(name().value_or(""), others);
        NQReadContext context;
        NQ_TRY_VOID(loader.loadStyleSections(context, metadata));
        if (const auto& imports = loader.imports()) {
            std::vector<std::string> importNames;
            for (const auto& import : *imports) {
                importNames.push_back(import->sourceDesignSystem()->name().value_or(""));
            }
            NQ_TRY_VOID(NQStyleObjectMetadataLoadInfo::validateStyleObjectName(
                name().value_or(""), NQObjectType::DesignSystem, importNames, others));
        }
        // This step can still fail, so it comes before the transformations and imports are
        // touched; nothing after it returns an error.
        NQ_TRY_VOID(replaceStyleClasses(loader.styles()));
        Transformations transformations;
        // Of two transformations with the same name the later one stays.
        for (const auto& transformation : loader.transformations()) {
            transformations.insert_or_assign(transformation->name(), transformation);
        }
        setTransformationsByName(transformations);
        const Imports imports = loader.imports().value_or(Imports());
        // The list is kept in the reverse of document order, so the last import is searched first:
        // A, B in the document becomes B, A. A document without imports leaves the list empty.
        _imports.assign(imports.rbegin(), imports.rend());
        // The classes the imports gave may be others now, here and in every
        // design system that imports this one.
        for (const auto& other : others) {
            if (auto designSystem = std::dynamic_pointer_cast<NQDesignSystemObject>(other)) {
                designSystem->forgetImportedStyleClasses();
            }
        }
        // This design system was erased from the others above, so its own cache is dropped
        // separately.
        forgetImportedStyleClasses();
        return std::nullopt;
    });
}

// Takes the tokens alone from the document; if it has none, the design system ends up with none.
// An error while reading leaves the old tokens in place.
std::optional<NQError> NQDesignSystemObject::replaceTokensDefinitionWithMetadata(const NQValue& metadata) {
    return onMainThread([&]() -> std::optional<NQError> {
        NQDesignSystemObjectMetadataLoader loader(name().value_or(""), {});
        NQReadContext context;
        NQ_TRY_VOID(loader.loadStyleSections(context, metadata));
        _tokens = loader.tokens().value_or(Tokens());
        bool clearedSelf = false;
        // The whole model is cleared, not just this design system: one that imports it resolves
        // references through allTokens(), which reaches these tokens too.
        for (const auto& styleObject : currentModelStyleObjects()) {
            if (auto designSystem = std::dynamic_pointer_cast<NQDesignSystemObject>(styleObject)) {
                designSystem->clearTokenReferenceCaches();
                clearedSelf = clearedSelf || designSystem.get() == this;
            }
        }
        // A design system outside the current model was not met in the loop.
        if (!clearedSelf) {
            clearTokenReferenceCaches();
        }
        return std::nullopt;
    });
}
