/*
 * Holds a design system's tokens, default options and imports beside the style classes of its
 * base, and resolves token references against them. Imports are kept in search order, the reverse
 * of the document's; one shared walk over them gathers tokens and options from this design system
 * first and then from those it reaches. A resolved value is cached in the reference itself until a
 * token option changes or the tokens are replaced. Instances come from make() or from an archive,
 * and both paths end by starting to observe option changes.
 */
#include "NQObjectsModel/styles/NQDesignSystemObject.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/enums/NQObjectType.h"
#include "NQFoundation/text/NQString.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/model/NQKBObjectsTables.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/model/NQRegistration.h"
#include "NQObjectsModel/resources/NQImageVariant.h"
#include "NQObjectsModel/styles/NQDesignSystemObjectMetadataLoader.h"
#include "NQObjectsModel/styles/NQDesignSystemStyleClass.h"
#include "NQObjectsModel/styles/NQDesignSystemToken.h"
#include "NQObjectsModel/styles/NQDesignSystemTokenReference.h"
#include "NQObjectsModel/styles/NQStyleObjectMetadataLoadInfo.h"

#include <set>

NQ_REGISTER_CODING_CLASS(NQDesignSystemObject)

NQ_REGISTRATION(DesignSystemTable) {
    NQKBObjectsTables::registerKind<NQDesignSystemObject>(std::string(NQObjectTypeIdentifierDesignSystem),
                                                          "designSystemsByName.nq");
}

namespace {

// Used for both writing and reading an archive. Reading accepts a missing key, so a key changed on
// one side would drop that field without an error.
constexpr std::string_view tokensKey = "tokens";
constexpr std::string_view defaultOptionsKey = "defaultOptions";
constexpr std::string_view importsKey = "imports";

NQError wrongStyleClassError() {
    return NQError::defaultNQErrorWithDeveloperDescription(
        "NQDesignSystemObject style class must be NQDesignSystemStyleClass");
}

// Null passes, so the callers have to test for it before they use the class; the base class gets
// it as it is.
bool isDesignSystemStyleClass(const std::shared_ptr<NQStyleClass>& styleClass) {
    return !styleClass || std::dynamic_pointer_cast<NQDesignSystemStyleClass>(styleClass);
}

// An entry's value as the import messages print it.
std::string printed(const NQValue& value) {
    return value.isAbsent() ? "nil" : value.description();
}

} // namespace

NQDesignSystemObject::NQDesignSystemObject(std::string name) : NQStyleKBObject(std::move(name), {}, {}, {}) {}

NQDesignSystemObject::NQDesignSystemObject(
    std::string name, const std::vector<std::shared_ptr<NQStyleClass>>& styleClasses,
    const std::vector<std::shared_ptr<NQTransformation>>& transformations,
    std::vector<std::shared_ptr<NQStyleCustomFont>> customFonts)
    : NQStyleKBObject(std::move(name), styleClasses, transformations, std::move(customFonts)) {}

std::shared_ptr<NQDesignSystemObject>
NQDesignSystemObject::make(std::string name, const std::vector<std::shared_ptr<NQStyleClass>>& styleClasses,
                           const std::vector<std::shared_ptr<NQTransformation>>& transformations,
                           std::vector<std::shared_ptr<NQStyleCustomFont>> customFonts, Tokens tokens,
                           std::optional<NQDesignSystemTokenOptions> tokensDefaultOptions,
                           const Imports& importsInDocumentOrder) {
    std::shared_ptr<NQDesignSystemObject> designSystem(
        new NQDesignSystemObject(std::move(name), styleClasses, transformations, std::move(customFonts)));
    // The owner can be set only now, when a shared pointer to the design system exists.
    for (const auto& styleClass : styleClasses) {
        if (styleClass) {
            styleClass->setParentMember(designSystem);
        }
    }
    designSystem->_tokens = std::move(tokens);
    designSystem->_tokensDefaultOptions = std::move(tokensDefaultOptions);
    // Document order is turned round, so a later import is searched before an earlier one: A, B, C
    // is kept as C, B, A.
    designSystem->_imports.assign(importsInDocumentOrder.rbegin(), importsInDocumentOrder.rend());
    designSystem->startObservingTokenOptionChanges();
    return designSystem;
}

void NQDesignSystemObject::startObservingTokenOptionChanges() {
    // The observer is added at most once per object, however often this is called. It needs an
    // object already owned by a shared pointer, which is why the constructors do not call it. The
    // callback holds the design system weakly, so the notification center does not keep it alive.
    std::call_once(_observingOnce, [this] {
        std::weak_ptr<NQDesignSystemObject> weakSelf = sharedAs<NQDesignSystemObject>();
        _tokenOptionChangedObserver = NQNotificationCenter::defaultCenter()->addObserver(
            NQDesignSystemTokenOptionChangedInternal, nullptr, [weakSelf](const NQNotification&) {
                if (auto self = weakSelf.lock()) {
                    self->clearTokenReferenceCaches();
                }
            });
    });
}

void NQDesignSystemObject::clearTokenReferenceCaches() const {
    for (const auto& [key, styleClass] : styleClassesByName()) {
        const auto designSystemClass = std::dynamic_pointer_cast<NQDesignSystemStyleClass>(styleClass);
        // Classes without a token reference are skipped before their properties are gone through.
        if (!designSystemClass || !designSystemClass->hasTokenReference()) {
            continue;
        }
        for (const auto& [name, value] : styleClass->propertiesValuesByName()) {
            if (auto reference = value.asObjectOf<NQDesignSystemTokenReference>()) {
                // No value means not resolved yet. That differs from a cached null pointer, which
                // means resolved without a result and would be returned as the answer.
                reference->setResolvedCachedValue(std::nullopt);
            }
        }
    }
}

std::unique_ptr<NQStyleKBObject::MetadataLoader>
NQDesignSystemObject::metadataLoader(std::string name,
                                     std::vector<std::shared_ptr<NQStyleKBObject>> loadedStyleObjects) {
    return std::make_unique<NQDesignSystemObjectMetadataLoader>(std::move(name),
                                                                std::move(loadedStyleObjects));
}

NQResult<std::optional<std::vector<NQDesignSystemObject::ImportEntry>>>
NQDesignSystemObject::importEntriesFromMetadata(NQReadContext& context, const NQValue& metadata) {
    const NQValue elements = NQUtilities::arrayFromObject(metadata["Imports"]);
    // Missing or empty imports are no error; the result then holds no list at all, as opposed to
    // an empty list when entries were present but none was taken.
    if (elements.empty()) {
        return std::optional<std::vector<ImportEntry>>();
    }
    std::vector<ImportEntry> entries;
    auto inImports = context.at("Imports");
    NQ_TRY_VOID(context.forEach(elements, [&](const NQValue& element) -> std::optional<NQError> {
        if (!element.isDictionary()) {
            return NQError::defaultNQErrorWithDeveloperDescription(
                "Design System import metadata is invalid: " + printed(element));
        }
        // Entries of another type are skipped before 'Name' and 'Part' are looked at, so they may
        // lack both.
        if (element["Type"].asString() != "DSO") {
            return std::nullopt;
        }
        const NQValue& name = element["Name"];
        if (!name.isString()) {
            return NQError::defaultNQErrorWithDeveloperDescription(
                "Design System import metadata 'Name' is invalid: " + printed(name));
        }
        const NQValue& part = element["Part"];
        if (!part.isString()) {
            return NQError::defaultNQErrorWithDeveloperDescription(
                "Design System import metadata 'Part' is invalid: " + printed(part));
        }
        // A 'Part' that is a string but names no import type drops the entry without an error; one
        // that is no string has failed above.
        if (auto type = Import::importTypeFromPart(part.stringView())) {
            entries.push_back({std::string(name.stringView()), *type});
        }
        return std::nullopt;
    }));
    return std::optional(std::move(entries));
}

NQResult<std::optional<std::vector<NQDesignSystemObject::ImportEntry>>>
NQDesignSystemObject::importEntriesFromMetadata(const NQValue& metadata) {
    NQReadContext context;
    return importEntriesFromMetadata(context, metadata);
}

std::optional<std::vector<std::string>>
NQDesignSystemObject::importsDesignSystemNamesFromMetadata(const NQValue& metadata) {
    auto entries = importEntriesFromMetadata(metadata);
    // Invalid metadata and metadata without imports give the same answer here, and the error is
    // lost; a caller who needs it uses importEntriesFromMetadata().
    if (!entries || !*entries) {
        return std::nullopt;
    }
    std::vector<std::string> names;
    std::set<std::string> seen;
    for (const ImportEntry& entry : **entries) {
        // A design system can be listed more than once, for instance once for each part taken from
        // it. Its first place counts: A, B, A gives A, B.
        if (seen.insert(entry.name).second) {
            names.push_back(entry.name);
        }
    }
    return names;
}

// Visits this design system and those reachable through imports, each once even when imports are
// shared or circular. The walk goes depth first with its own stack instead of recursion.
template <typename Visit> void NQDesignSystemObject::forEachReachedDesignSystem(Visit&& visit) const {
    std::set<const NQDesignSystemObject*> visited;
    std::vector<const NQDesignSystemObject*> pending{this};
    while (!pending.empty()) {
        const NQDesignSystemObject* designSystem = pending.back();
        pending.pop_back();
        if (!visited.insert(designSystem).second) {
            continue;
        }
        visit(*designSystem);
        // Pushed in reverse because the last one pushed is taken first. With imports B, A the
        // stack gets A, then B, so B and what it reaches are visited before A.
        for (auto import = designSystem->_imports.rbegin(); import != designSystem->_imports.rend();
             ++import) {
            if (*import && (*import)->sourceDesignSystem()) {
                pending.push_back((*import)->sourceDesignSystem().get());
            }
        }
    }
}

// Expects the imports in search order and keeps them as they are, while make() takes document
// order and reverses it. An error leaves the present imports in place, as the assignment comes
// last.
std::optional<NQError> NQDesignSystemObject::setImports(Imports imports) {
    // Holds the imported design systems and those behind them, so that the name check sees more
    // than the direct imports. One reached through two imports is listed twice.
    std::vector<std::shared_ptr<NQStyleKBObject>> reached;
    std::vector<std::string> importNames;
    for (const auto& import : imports) {
        if (!import || !import->sourceDesignSystem()) {
            return NQError::defaultNQErrorWithDeveloperDescription("Design System '" + name().value_or("") +
                                                                   "' import has no design system");
        }
        importNames.push_back(import->sourceDesignSystem()->name().value_or(""));
        import->sourceDesignSystem()->forEachReachedDesignSystem([&](const NQDesignSystemObject& designSystem) {
            reached.push_back(
                std::const_pointer_cast<NQDesignSystemObject>(designSystem.sharedAs<NQDesignSystemObject>()));
    });
}
NQ_TRY_VOID(NQStyleObjectMetadataLoadInfo::validateStyleObjectName(name().value_or(""),
                                                                   NQObjectType::DesignSystem, importNames,
                                                                   reached));
_imports = std::move(imports);
return std::nullopt;
}

NQDesignSystemObject::Imports NQDesignSystemObject::importsForStyleClasses() const {
    Imports imports;
    for (const auto& import : _imports) {
        if (import && import->takesStyleClasses()) {
            imports.push_back(import);
        }
    }
    return imports;
}

std::optional<NQDesignSystemTokenOptions> NQDesignSystemObject::allTokensDefaultOptions() const {
    std::optional<NQDesignSystemTokenOptions> all;
    forEachReachedDesignSystem([&](const NQDesignSystemObject& designSystem) {
        if (designSystem._tokensDefaultOptions) {
            if (!all) {
                all.emplace();
            }
            // Inserting does not overwrite, so the design system visited first wins. Own options
            // theme=dark with imported theme=light and size=small give theme=dark and size=small.
            all->insert(designSystem._tokensDefaultOptions->begin(),
                        designSystem._tokensDefaultOptions->end());
        }
    });
    return all;
}

// Own tokens come first, then those of the imports in the order of the walk. Tokens that match in
// name or options are all kept; choosing among them is left to the caller.
NQDesignSystemObject::Tokens NQDesignSystemObject::allTokens() const {
    Tokens all;
    forEachReachedDesignSystem([&](const NQDesignSystemObject& designSystem) {
        all.insert(all.end(), designSystem._tokens.begin(), designSystem._tokens.end());
    });
    return all;
}

std::optional<NQError> NQDesignSystemObject::addStyleClass(const std::shared_ptr<NQStyleClass>& styleClass) {
    // The type is checked before the owner is set, so a refused class keeps the owner it had.
    if (!isDesignSystemStyleClass(styleClass)) {
        return wrongStyleClassError();
    }
    if (styleClass) {
        styleClass->setParentMember(sharedAs<NQDesignSystemObject>());
    }
    return NQStyleKBObject::addStyleClass(styleClass);
}

std::optional<NQError>
NQDesignSystemObject::replaceStyleClasses(const std::vector<std::shared_ptr<NQStyleClass>>& styleClasses) {
    // A separate pass before any owner is set: one class of the wrong type refuses the whole list
    // and leaves the owner of each class unchanged.
    for (const auto& styleClass : styleClasses) {
        if (!isDesignSystemStyleClass(styleClass)) {
            return wrongStyleClassError();
        }
    }
    for (const auto& styleClass : styleClasses) {
        if (styleClass) {
            styleClass->setParentMember(sharedAs<NQDesignSystemObject>());
        }
    }
    return NQStyleKBObject::replaceStyleClasses(styleClasses);
}

// Scores how well a candidate fits the requested options: the number of its options if all of them
// are requested with the same value, or none if it does not fit. For a request of theme=dark and
// size=large, theme=Dark scores 1, theme=light does not fit, and a candidate without options
// scores 0, a match of the lowest rank.
std::optional<std::size_t>
NQDesignSystemObject::points(const std::optional<NQDesignSystemTokenOptions>& candidateOptions,
                             const NQDesignSystemTokenOptions& requested) {
    if (!candidateOptions) {
        return 0;
    }
    // Names are unique within a set of options, so a larger set must hold one that was not
    // requested.
    if (candidateOptions->size() > requested.size()) {
        return std::nullopt;
    }
    for (const auto& [name, value] : *candidateOptions) {
        const auto found = requested.find(name);
        // The values are compared without regard to case.
        if (found == requested.end() || !NQString::equalsIgnoringCase(found->second, value)) {
            return std::nullopt;
        }
    }
    return candidateOptions->size();
}

std::shared_ptr<NQImageVariant> NQDesignSystemObject::resolveBestMatchingImageVariant(
    const NQDesignSystemTokenOptions& designSystemTokenOptions,
    const std::vector<std::shared_ptr<NQImageVariant>>& variants) {
    return resolveBestMatching(
               designSystemTokenOptions, variants,
               [](const std::shared_ptr<NQImageVariant>& variant) { return variant->options(); })
        .value_or(nullptr);
}

std::shared_ptr<NQDesignSystemTokenValue>
NQDesignSystemObject::resolveTokenReferenceValue(NQDesignSystemTokenReference& reference) {
    // A cached null pointer also counts as resolved, so a token that was not found is not searched
    // for on each call.
    if (auto resolved = reference.resolvedCachedValue()) {
        return *resolved;
    }
    const auto model = NQModel::currentModel();
    // Nothing is cached here, so the reference can still be resolved once there is a current
    // model.
    if (!model) {
        return nullptr;
    }
    const auto requested = model->designSystemTokenOptions(sharedAs<NQDesignSystemObject>());
    const std::string& tokenName = reference.tokenName();
    // The candidates include the tokens of imported design systems. A token without a value for
    // this name yields none instead of a null pointer, so it does not pass for a result.
    const auto best = resolveBestMatching(
        requested, allTokens(),
        [](const std::shared_ptr<NQDesignSystemToken>& token) { return token->options(); },
        [&tokenName](const std::shared_ptr<NQDesignSystemToken>& token) {
            auto value = token->valueForTokenName(tokenName);
            return value ? std::optional(std::move(value)) : std::nullopt;
        });
    std::shared_ptr<NQDesignSystemTokenValue> value = best ? best->second : nullptr;
    // Kept even when null. clearTokenReferenceCaches() has to run whenever tokens or options
    // change, or the old value stays.
    reference.setResolvedCachedValue(value);
    return value;
}

void NQDesignSystemObject::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQStyleKBObject::encodeWithCoder(coder);
    coder.encodeObjectArray(_tokens, tokensKey);
    // Left out when unset, which reading turns back into unset.
    if (_tokensDefaultOptions) {
        coder.encodeValue(NQValueFromDesignSystemTokenOptions(*_tokensDefaultOptions), defaultOptionsKey);
    }
    // Written in search order as kept, so initWithCoder() takes the list over without reversing
    // it, unlike make().
    coder.encodeObjectArray(_imports, importsKey);
}

// Keys that are missing leave their fields empty, while a value that is there but cannot be
// decoded fails the whole object. After a failure the fields read so far stay filled, so the
// object should be discarded.
bool NQDesignSystemObject::initWithCoder(NQKeyedUnarchiver& coder) {
    if (coder.containsValueForKey(tokensKey)) {
        auto tokens = coder.decodeObjectArray<NQDesignSystemToken>(tokensKey);
        if (!tokens) {
            return false;
        }
        _tokens = std::move(*tokens);
    }
    if (coder.containsValueForKey(importsKey)) {
        auto imports = coder.decodeObjectArray<NQDesignSystemObjectImport>(importsKey);
        if (!imports) {
            return false;
        }
        _imports = std::move(*imports);
    }
    const NQValue options = coder.decodeValue(defaultOptionsKey);
    // An absent or null entry means no default options; any other value must convert, or the
    // reading fails.
    if (!options.isAbsent() && !options.isNull()) {
        _tokensDefaultOptions = NQDesignSystemTokenOptionsFromValue(options);
        if (!_tokensDefaultOptions) {
            return false;
        }
    }
    if (!NQStyleKBObject::initWithCoder(coder)) {
        return false;
    }
    // Started only after everything has been read, so an object that failed to load does not
    // listen for option changes.
    startObservingTokenOptionChanges();
    return true;
}
