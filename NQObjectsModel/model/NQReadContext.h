#pragma once

#include "NQFoundation/core/NQError.h"
#include "NQFoundation/core/NQResult.h"
#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/net/NQURL.h"
#include "NQObjectsModel/datatypes/NQDataElementsByName.h"
#include "NQObjectsModel/model/NQKBObjectsTables.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class NQApplication;
class NQApplicationEntryPoint;
class NQApplicationModelLoadOperation;
class NQApplicationSettings;
class NQObjectsReading;
class NQResources;

// Where the documents of a load are read: a server metadata folder (http or
// https), the package the load operation opened (its packageBase()), or none,
// the application bundle.
using NQMetadataBase = std::optional<NQURL>;

// The user-info key of a metadata error under which the read context leaves
// the path inside the document where the error was met ("Levels[1].Name").
extern const std::string NQMetadataPathErrorKey;

// The switches of one load that its readers consult and set.
struct NQReadFlags {
    // True until an action read in the load switches the theme at run time:
    // then every style object is loaded, not only the settings' one.
    bool styleObjectOnly = true;

    // An action read in the load calls the method of the external object:
    // only "SetTheme" of "Lumaris.QV.Actions" switches the theme.
    void externalObjectCalled(std::string_view objectName, std::string_view methodName) {
        if (methodName == "SetTheme" && objectName == "Lumaris.QV.Actions") {
            styleObjectOnly = false;
        }
    }

    // Takes in what a reader that ran beside the others recorded in its own flags.
    void merge(const NQReadFlags& other) { styleObjectOnly = styleObjectOnly && other.styleObjectOnly; }
};

// Whether a registered reader may run on several threads at once, beside
// the other readers of the load. The library's readers may; a host's entry
// says so when it may, and is otherwise called one at a time
// (NQReadContext::oneAtATime).
enum class NQReadConcurrency : uint8_t { OneAtATime, Concurrent };

// A document a reader read, as the load tells it (its DidReadDocument notification).
struct NQDocumentRead {
    std::string fileName;
    std::size_t size = 0;
};

// What every metadata reader takes: where the documents come from, the load
// it reads for (cancellation and the document fetch), the tables read so far,
// the load's flags, and where the reader is: the documents being read
// (outermost first) and the path inside the innermost one.
//
// Readers never build a path by hand: they enter a key or an index with a
// scoped guard, and the errors they make (error(), located()) carry the path
// at that point. A cancelled load answers the cancellation error from every
// document fetch and every forEach() step, so that a reader stops through its
// ordinary error path; the step runner and the thin entry points turn it into
// "no error, nothing read" (finished()).
class NQReadContext {
public:
    using NamesByType = std::map<std::string, std::vector<std::string>, std::less<>>;

    // A context for reading elements already in memory: no documents, never cancelled.
    NQReadContext();
    explicit NQReadContext(NQApplicationModelLoadOperation& operation);
    NQReadContext(const NQReadContext&) = delete;
    NQReadContext& operator=(const NQReadContext&) = delete;
    ~NQReadContext();

    // A context for one reader that runs beside others, on any thread, while
    // this one waits: the same load, base, entry point, settings, resources,
    // listed names and application parts, a copy of the flags, of the
    // processing path and of the path inside the document, and the tables
    // read so far to read (what it fills stays its own). The documents it
    // reads are told when this context takes it back.
    std::unique_ptr<NQReadContext> readingBeside() const;
    // Takes back, on the load's thread, what a reader beside the others did:
    // tells the documents it read, makes the changes it left (changeInOrder),
    // merges its flags and adds the objects it filled to the tables (the
    // first object of a name wins); when it failed, the processing path
    // becomes its own, so that the error names its document.
    void takeBack(NQReadContext&& beside, bool failed);
    // Changes what an earlier place or kind read (an object that readers
    // beside others may see) as reading one object after the other would:
    // at once, unless the context reads beside others; then when it is
    // taken back, so that the changes are made in list order.
    void changeInOrder(std::function<void()> change);

    // ---- The load ----

    // The load read for; none for a context of elements in memory.
    NQApplicationModelLoadOperation* operation() const { return _operation; }
    const NQMetadataBase& base() const { return _base; }
    void setBase(NQMetadataBase base) { _base = std::move(base); }
    std::shared_ptr<NQApplication> application() const;
    bool isCancelled() const;

    // ---- Documents ----

    // One document (see NQApplicationModelLoadOperation::getMetadataFrom):
    // its root; absent for an optional document that is not found; the
    // cancellation error when the load is cancelled before or while it is read.
    NQResult<NQValue> document(std::string_view name, const std::optional<std::string>& suffix,
                               bool suffixIsOptional = false, bool required = true);

    // Runs `read` (answering an NQResult or an error-or-none) with the
    // document name + suffix on the processing path and an empty path inside
    // it. The document leaves the processing path when it was read; when
    // reading fails it stays, so that the error ending the load names it.
    template <typename Read>
    auto readingDocument(std::string_view name, const std::optional<std::string>& suffix, Read&& read)
        -> decltype(read()) {
        DocumentScope scope(*this, std::string(name) + suffix.value_or(std::string()));
        auto result = read();
        if (NQTry::failed(result)) {
            scope.keepOnFailure();
            markLocated(result);
        }
        return result;
    }
    const std::vector<std::string>& processingPath() const { return _processingPath; }

    // ---- The path inside the document ----

    class PathGuard {
    public:
        PathGuard(PathGuard&& other) noexcept : _context(std::exchange(other._context, nullptr)) {}
        PathGuard(const PathGuard&) = delete;
        PathGuard& operator=(const PathGuard&) = delete;
        PathGuard& operator=(PathGuard&&) = delete;
        ~PathGuard() {
            if (_context) {
                --_context->_pathEnd;
            }
        }

    private:
        friend class NQReadContext;
        explicit PathGuard(NQReadContext& context) : _context(&context) {}
        NQReadContext* _context;
    };

    // Enters a member or an element; leaves it when the guard goes.
    [[nodiscard]] PathGuard at(std::string_view key);
    [[nodiscard]] PathGuard at(std::size_t index);
    // "NqObject.Structure.Levels[1]"; empty at the document's root.
    std::string path() const;
    // How many members and elements the path has entered: how deep the reader
    // is. Readers of elements that nest (an expression in an expression)
    // bound their recursion by it.
    std::size_t pathLength() const { return _pathEnd - _pathStart; }

    // ---- Errors ----

    // A metadata error (NQModelLoadOperation::debugErrorInMetadata) with the
    // path inside the document where it was met.
    NQError error(const NQValue& metadata, std::string description) const;
    NQError error(const NQValue& metadata) const;
    // The error with the current path, unless it already says where it was met.
    NQError located(NQError error) const;
    static std::optional<std::string> pathOfError(const NQError& error);
    // The error as the load ends with it: while documents are on the
    // processing path, "\nat ", the path, and ": " with the path inside the
    // document where it was met, added to its description.
    NQError errorSayingWhere(NQError error) const;

    // Held around every call of a registered reader that may not run beside
    // others, so that such readers run one at a time, whatever the thread;
    // one of them may call another.
    static std::recursive_mutex& oneAtATime();

    // The error a cancelled load's reads answer.
    static NQError cancellationError();
    static bool isCancellation(const NQError& error);
    // The cancellation error when the load is cancelled, else none.
    std::optional<NQError> checkCancelled() const;

    // A reader's outcome as its caller sees it: cancellation is no error and
    // gives the value's "none" (or no error at all).
    template <typename T> NQResult<T> finished(NQResult<T> result) const {
        if (!result && isCancellation(result.error())) {
            return T{};
        }
        return result;
    }
    std::optional<NQError> finished(std::optional<NQError> error) const {
        if (error && isCancellation(*error)) {
            return std::nullopt;
        }
        return error;
    }

    // Visits each element of an array with its index entered, the load's
    // cancellation checked before each; an error ends the walk, located at
    // the element unless it says where it was met. `visit` answers an
    // error or none.
    template <typename Visit> std::optional<NQError> forEach(const NQValue& list, Visit&& visit) {
        return forEach(list, 0, list.items().size(), std::forward<Visit>(visit));
    }
    // The same over the elements from `from` up to `to` (past the last one visited).
    template <typename Visit>
    std::optional<NQError> forEach(const NQValue& list, std::size_t from, std::size_t to, Visit&& visit) {
        const std::span<const NQValue> elements = list.items();
        for (std::size_t index = from; index < to && index < elements.size(); ++index) {
            NQ_TRY_VOID(checkCancelled());
            PathGuard guard = at(index);
            if (std::optional<NQError> error = visit(elements[index])) {
                return located(std::move(*error));
            }
        }
        return std::nullopt;
    }

    // The threads that read the objects of a list at once (NQObjectsReading,
    // NQMetadataReaders::readingWidth() of them). The context keeps them from
    // one list to the next, so that a load starts its threads once, not for
    // each list it reads at once; a context reading beside others has its own.
    NQObjectsReading& readingThreads();
    // Ends the reading threads, once no more lists are read: idle, they
    // would keep the stacks they used through what follows.
    void endReadingThreads();

    // ---- The data elements field names resolve against ----

    class DataElementsGuard {
    public:
        DataElementsGuard(DataElementsGuard&& other) noexcept
            : _context(std::exchange(other._context, nullptr)), _previous(other._previous) {}
        DataElementsGuard(const DataElementsGuard&) = delete;
        DataElementsGuard& operator=(const DataElementsGuard&) = delete;
        DataElementsGuard& operator=(DataElementsGuard&&) = delete;
        ~DataElementsGuard() {
            if (_context) {
                _context->_dataElementsByName = _previous;
            }
        }

    private:
        friend class NQReadContext;
        DataElementsGuard(NQReadContext& context, const NQDataElementsByName* previous)
            : _context(&context), _previous(previous) {}
        NQReadContext* _context;
        const NQDataElementsByName* _previous;
    };

    // The data elements of the panel or section being read (none outside
    // one), which the caller keeps alive while the guard lives; the previous
    // ones come back when the guard goes.
    [[nodiscard]] DataElementsGuard usingDataElements(const NQDataElementsByName* dataElementsByName);
    const NQDataElementsByName* dataElementsByName() const { return _dataElementsByName; }

    // ---- What was read so far ----

    NQKBObjectsTables& tables() { return _tables; }
    const NQKBObjectsTables& tables() const { return _tables; }
    NQReadFlags& flags() { return _flags; }
    const NQReadFlags& flags() const { return _flags; }

    const std::shared_ptr<NQApplicationEntryPoint>& entryPoint() const { return _entryPoint; }
    void setEntryPoint(std::shared_ptr<NQApplicationEntryPoint> entryPoint);
    const std::shared_ptr<NQApplicationSettings>& settings() const { return _settings; }
    void setSettings(std::shared_ptr<NQApplicationSettings> settings);
    const std::shared_ptr<NQResources>& resources() const { return _resources; }
    void setResources(std::shared_ptr<NQResources> resources);
    // The lower-cased names of the style objects the load read, in dependency
    // order (the style-object step sets them).
    void setStyleObjectNames(std::vector<std::string> names) { _styleObjectNames = std::move(names); }
    // The style objects whose resources are read: those the load read, else,
    // while only the settings' style object is loaded, that one.
    std::vector<std::string> styleObjectNamesToLoad() const;

    // The names the application lists: object-type identifier (or "BC" for
    // business components) to the names, in list order.
    const NamesByType& listedNames() const { return *_listedNames; }
    // The names listed for the type; none when the application lists no such type.
    const std::vector<std::string>* listedNamesOfType(std::string_view type) const;
    void setListedNames(NamesByType names) {
        _listedNames = std::make_shared<const NamesByType>(std::move(names));
    }
    // An element of the application document standing in for a document
    // ("atts", "SDTs", "procs"); absent when the application has none.
    const NQValue& applicationPart(std::string_view key) const;
    void setApplicationPart(std::string key, NQValue part);

private:
    using ApplicationParts = std::map<std::string, NQValue, std::less<>>;
    struct Beside {};
    // The context readingBeside() answers.
    NQReadContext(const NQReadContext& load, Beside);

    // An error leaving a document says where in it it was met (at its root
    // when nothing else did), so that no outer document's path is put on it.
    template <typename T> void markLocated(NQResult<T>& result) const {
        result = NQFailure(locatedInDocument(result.error()));
    }
    void markLocated(std::optional<NQError>& error) const { error = locatedInDocument(*error); }
    NQError locatedInDocument(NQError error) const;

    class DocumentScope {
    public:
        DocumentScope(NQReadContext& context, std::string document);
        ~DocumentScope();
        void keepOnFailure() { _keep = true; }

    private:
        NQReadContext& _context;
        std::size_t _outerPathStart;
        bool _keep = false;
    };

    // One member's key or one element's index on the path.
    struct PathPiece {
        bool isKey = false;
        std::size_t index = 0;
        std::string key;
    };
    PathPiece& enterPiece();

    NQApplicationModelLoadOperation* _operation = nullptr;
    NQMetadataBase _base;
    std::vector<std::string> _processingPath;
    // The pieces of the path: those of the documents being read, outermost
    // first, the innermost one's from _pathStart to _pathEnd. Pieces past the
    // end are kept, so that entering a member again reuses their storage.
    std::vector<PathPiece> _path;
    std::size_t _pathStart = 0;
    std::size_t _pathEnd = 0;
    const NQDataElementsByName* _dataElementsByName = nullptr;
    NQKBObjectsTables _tables;
    NQReadFlags _flags;
    std::shared_ptr<NQApplicationEntryPoint> _entryPoint;
    std::shared_ptr<NQApplicationSettings> _settings;
    std::shared_ptr<NQResources> _resources;
    std::vector<std::string> _styleObjectNames;
    // Shared with the contexts reading beside this one.
    std::shared_ptr<const NamesByType> _listedNames = std::make_shared<const NamesByType>();
    // Shared with the contexts reading beside this one.
    std::shared_ptr<const ApplicationParts> _applicationParts = std::make_shared<const ApplicationParts>();
    // Set for a context reading beside others: the documents it read, to be told in order.
    std::optional<std::vector<NQDocumentRead>> _documentsToTell;
    // The changes a context reading beside others left to be made when it is taken back.
    std::vector<std::function<void()>> _changesInOrder;
    // Made when first asked for.
    std::unique_ptr<NQObjectsReading> _readingThreads;
};
