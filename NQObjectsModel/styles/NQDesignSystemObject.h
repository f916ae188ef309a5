#pragma once

#include "NQFoundation/notifications/NQNotificationCenter.h"
#include "NQObjectsModel/styles/NQDesignSystemObjectImport.h"
#include "NQObjectsModel/styles/NQDesignSystemTokenOptions.h"
#include "NQObjectsModel/styles/NQStyleKBObject.h"

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class NQDesignSystemStyleClass;
class NQDesignSystemToken;
class NQDesignSystemTokenReference;
class NQDesignSystemTokenValue;
class NQImageVariant;
class NQStyleClass;
class NQStyleCustomFont;
class NQTransformation;

// The design-system kind of style object: besides the classes,
// transformations and fonts of every style object, its own token entries,
// default token options and the design systems it imports tokens and classes
// from. Its classes are design-system style classes, owned by it. Imports
// never form a cycle: the loader resolves them among the design systems
// loaded before, the setter refuses a chain that leads back, and an archive
// cannot hold one.
class NQDesignSystemObject : public NQStyleKBObject {
public:
    NQ_OBJECT_CLASS(NQDesignSystemObject)

    using Import = NQDesignSystemObjectImport;
    using Imports = std::vector<std::shared_ptr<NQDesignSystemObjectImport>>;
    using Tokens = std::vector<std::shared_ptr<NQDesignSystemToken>>;

    // An import entry of a document: the imported design system's name as
    // written and the part it takes.
    struct ImportEntry {
        std::string name;
        NQDesignSystemObjectImport::ImportType type;
    };

    explicit NQDesignSystemObject(std::string name);
    // The empty instance that an archive fills.
    NQDesignSystemObject() = default;

    // A design system owning the classes (none are left out), with the
    // imports given in document order; stored last first.
    static std::shared_ptr<NQDesignSystemObject>
    make(std::string name, const std::vector<std::shared_ptr<NQStyleClass>>& styleClasses,
         const std::vector<std::shared_ptr<NQTransformation>>& transformations,
         std::vector<std::shared_ptr<NQStyleCustomFont>> customFonts, Tokens tokens,
         std::optional<NQDesignSystemTokenOptions> tokensDefaultOptions,
         const Imports& importsInDocumentOrder);

    // The loader of a design-system document (NQStyleKBObject::styleKBObjectWithName).
    static std::unique_ptr<MetadataLoader>
    metadataLoader(std::string name, std::vector<std::shared_ptr<NQStyleKBObject>> loadedStyleObjects);

    // The import entries of a document's "Imports" (a list; one entry counts
    // as a list of one), in document order: entries whose "Type" is not
    // exactly "DSO", or whose "Part" is none of "all", "tokens", "styles",
    // are skipped; none when the document has no entries; an error for an
    // entry that is no JSON object or lacks a string "Name" or "Part".
    static NQResult<std::optional<std::vector<ImportEntry>>>
    importEntriesFromMetadata(const NQValue& metadata);
    // The same, the errors saying where in the document of the context they were met.
    static NQResult<std::optional<std::vector<ImportEntry>>>
    importEntriesFromMetadata(NQReadContext& context, const NQValue& metadata);
    // The distinct names of the design systems the document imports (an
    // empty list when every entry is skipped); none when it has no entries or
    // they cannot be read.
    static std::optional<std::vector<std::string>>
    importsDesignSystemNamesFromMetadata(const NQValue& metadata);

    // ---- Imports ----

    // The imports, the one written last first; every search over imports
    // goes in this order.
    const Imports& imports() const { return _imports; }
    // Stores the imports as given (in stored order). Refused, and nothing
    // changes, when an import has no design system or when the chain of
    // imports from one of them leads back to this design system.
    std::optional<NQError> setImports(Imports imports);
    // The imports that take style classes (all or styles), in stored order.
    Imports importsForStyleClasses() const;

    // ---- Tokens and default options ----

    // The design system's own default token options, or none.
    const std::optional<NQDesignSystemTokenOptions>& tokensDefaultOptions() const {
        return _tokensDefaultOptions;
    }
    void setTokensDefaultOptions(std::optional<NQDesignSystemTokenOptions> options) {
        _tokensDefaultOptions = std::move(options);
    }
    // The default options in force for this design system: its own, then
    // those of each import (whatever its part, through its own imports) that
    // name an option not yet there; none when none of them has any.
    std::optional<NQDesignSystemTokenOptions> allTokensDefaultOptions() const;

    // The own token entries, in document order.
    const Tokens& tokens() const { return _tokens; }
    void setTokens(Tokens tokens) { _tokens = std::move(tokens); }
    // Every token entry that resolution searches, in order: the own ones,
    // then those of each import (whatever its part, through its own imports).
    // A design system reached twice is searched once, where first met.
    Tokens allTokens() const;

    // ---- Replacing part of a loaded design system (on the main thread, the caller waiting) ----

    // Takes the classes, transformations and imports of a new document, its
    // imports resolved among the other style objects of the current model
    // (none without one, or when this design system is not among them).
    // Nothing changes, and the error is answered, when the document does not
    // load or its imports are missing or would close a cycle. Tokens, default
    // options and fonts stay.
    std::optional<NQError> replaceStylesDefinitionWithMetadata(const NQValue& metadata);
    // Takes the tokens of a new document read on its own (so a document
    // importing a design system does not load, and nothing changes); the
    // resolutions kept by the classes of the current model's design systems
    // and of this one are forgotten.
    std::optional<NQError> replaceTokensDefinitionWithMetadata(const NQValue& metadata);

    // ---- Token-option changes ----

    // Listens (once, while it lives) for changes of the token options in
    // force, on which the resolutions its own classes keep are forgotten.
    // Design systems made by make() or read from an archive listen already.
    void startObservingTokenOptionChanges();
    // Puts every token reference that an own class holds back to unresolved;
    // imported classes are their own design system's to clear.
    void clearTokenReferenceCaches() const;

    // ---- Style classes ----

    // Only design-system style classes; the design system becomes their owner.
    std::optional<NQError> addStyleClass(const std::shared_ptr<NQStyleClass>& styleClass) override;
    std::optional<NQError>
    replaceStyleClasses(const std::vector<std::shared_ptr<NQStyleClass>>& styleClasses) override;

    // ---- Style classes by name ----

    // The class a name denotes: none for an empty name; for a name without a
    // space, the own class of that name (without regard to case), else the
    // class of that name the imports give (importedDesignSystemClassForName);
    // for a name holding spaces, the classes of its words applied together
    // (composedStyleClassForNames), whatever spaces lead, trail or repeat.
    std::shared_ptr<NQStyleClass> styleClassForName(const std::string& name) const override;
    // The same, as a design-system class.
    std::shared_ptr<NQDesignSystemStyleClass> desingSystemClassForName(const std::string& name) const;
    // The classes of that name in the imports that take style classes (each
    // import's design system looked up in full, the import written last
    // first), as one imported class owned by this design system; none when
    // no import gives one. A class found is kept (the same object answers
    // again), and so is a miss when asked to, until the styles of a design
    // system of the model are replaced.
    std::shared_ptr<NQDesignSystemStyleClass> importedDesignSystemClassForName(const std::string& name,
                                                                               bool cachingMisses) const;
    // The classes the names denote (a name holding spaces as its words; an
    // own class, else an imported one; names denoting none left out) applied
    // together in order: none for no class, the class itself for one, a new
    // composed class for more.
    std::shared_ptr<NQDesignSystemStyleClass>
    composedStyleClassForNames(const std::vector<std::string>& names) const;
    // Forgets the imported classes found so far, remembered misses too.
    void forgetImportedStyleClasses() const;

    // The value the reference stands for under the token options in force for
    // the current model: the best-matching entry that defines the name. The
    // answer (also "none") is kept in the reference until it is reset; without
    // a current model the answer is none and nothing is kept.
    std::shared_ptr<NQDesignSystemTokenValue>
    resolveTokenReferenceValue(NQDesignSystemTokenReference& reference);

    // ---- Best match of candidates to requested options ----

    // The points of a candidate: none when it does not match (an option the
    // request lacks, or holds with another value regardless of letter case;
    // more options than requested), else the number of its options (0 for
    // none or empty options).
    static std::optional<std::size_t>
    points(const std::optional<NQDesignSystemTokenOptions>& candidateOptions,
           const NQDesignSystemTokenOptions& requested);

    // The element with the most points that has a value, the earliest on
    // ties; the search stops at an element that matches every requested
    // option. OptionsResolver: element -> optional options (or a reference to
    // one); ValueResolver: element -> optional value.
    template <typename Sequence, typename OptionsResolver, typename ValueResolver>
    static auto resolveBestMatching(const NQDesignSystemTokenOptions& designSystemTokenOptions,
                                    const Sequence& elements, OptionsResolver optionsResolver,
                                    ValueResolver valueResolver)
        -> std::optional<std::pair<typename Sequence::value_type,
                                   typename decltype(valueResolver(*std::begin(elements)))::value_type>> {
        using Value = typename decltype(valueResolver(*std::begin(elements)))::value_type;
        std::optional<std::pair<typename Sequence::value_type, Value>> best;
        std::size_t bestPoints = 0;
        const std::size_t maximum = designSystemTokenOptions.size();
        for (const auto& element : elements) {
            const std::optional<std::size_t> elementPoints =
                points(optionsResolver(element), designSystemTokenOptions);
            if (!elementPoints || (best && bestPoints >= *elementPoints)) {
                continue;
            }
            auto value = valueResolver(element);
            if (!value) {
                continue;
            }
            best.emplace(element, std::move(*value));
            bestPoints = *elementPoints;
            if (bestPoints == maximum) {
                break;
            }
        }
        return best;
    }
    // The same with the element itself as its value.
    template <typename Sequence, typename OptionsResolver>
    static std::optional<typename Sequence::value_type>
    resolveBestMatching(const NQDesignSystemTokenOptions& designSystemTokenOptions, const Sequence& elements,
                        OptionsResolver optionsResolver) {
        auto best = resolveBestMatching(designSystemTokenOptions, elements, optionsResolver,
                                        [](const auto& element) { return std::optional(element); });
        if (!best) {
            return std::nullopt;
        }
        return std::move(best->first);
    }
    // The variant whose options best match; none for an empty list or when none matches.
    static std::shared_ptr<NQImageVariant>
    resolveBestMatchingImageVariant(const NQDesignSystemTokenOptions& designSystemTokenOptions,
                                    const std::vector<std::shared_ptr<NQImageVariant>>& variants);

    // After the base: "tokens" (a list of entries), "defaultOptions" (a
    // dictionary of texts, or nothing) and "imports" (in stored order).
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    NQDesignSystemObject(std::string name, const std::vector<std::shared_ptr<NQStyleClass>>& styleClasses,
                         const std::vector<std::shared_ptr<NQTransformation>>& transformations,
                         std::vector<std::shared_ptr<NQStyleCustomFont>> customFonts);

    // The design systems a class lookup is going through; one met again
    // gives nothing, so a lookup ends however imports refer to each other.
    using LookupPath = std::set<const NQDesignSystemObject*>;
    std::shared_ptr<NQDesignSystemStyleClass> desingSystemClassForName(const std::string& name,
                                                                       LookupPath& path) const;
    std::shared_ptr<NQDesignSystemStyleClass>
    importedDesignSystemClassForName(const std::string& name, bool cachingMisses, LookupPath& path) const;
    std::shared_ptr<NQDesignSystemStyleClass>
    composedStyleClassForNames(const std::vector<std::string>& names, LookupPath& path) const;

    // Visits this design system, then the design systems its imports reach,
    // depth first in stored order, each once.
    template <typename Visit> void forEachReachedDesignSystem(Visit&& visit) const;

    Tokens _tokens;
    std::optional<NQDesignSystemTokenOptions> _tokensDefaultOptions;
    Imports _imports;
    mutable std::mutex _importedClassesMutex;
    // Lower-cased name to the imported class, or none for a remembered miss.
    mutable std::map<std::string, std::shared_ptr<NQDesignSystemStyleClass>> _importedDesingSystemClassByName;
    std::once_flag _observingOnce;
    NQNotificationObserverToken _tokenOptionChangedObserver;
};
