/*
 * Carries the state of one load through the reading of its documents: the current place, the
 * tables and parts filled so far, and the tie to the load operation. Errors get their location
 * from that place. For parallel reading a context makes another beside itself, which records
 * documents and ordered changes instead of acting on them; taking it back replays these and merges
 * its flags and tables. Cancellation travels as an error with a domain of its own.
 */
#include "NQObjectsModel/model/NQReadContext.h"

#include "NQFoundation/text/NQString.h"
#include "NQObjectsModel/application/NQApplicationSettings.h"
#include "NQObjectsModel/model/NQApplicationModelLoadOperation.h"
#include "NQObjectsModel/model/NQMetadataReaders.h"
#include "NQObjectsModel/model/NQModelLoadOperationContext.h"
#include "NQObjectsModel/model/NQObjectsReading.h"

const std::string NQMetadataPathErrorKey = "NQMetadataPath";

namespace {

const std::string cancellationErrorDomain = "NQReadCancelled";

} // namespace

NQReadContext::NQReadContext() = default;

NQReadContext::NQReadContext(NQApplicationModelLoadOperation& operation) : _operation(&operation) {}

NQReadContext::~NQReadContext() = default;

// Made on first use, with the width asked for at that moment. endReadingThreads destroys the
// object, so a reference kept across it dangles.
NQObjectsReading& NQReadContext::readingThreads() {
    if (!_readingThreads) {
        _readingThreads = std::make_unique<NQObjectsReading>(NQMetadataReaders::readingWidth());
    }
    return *_readingThreads;
}

void NQReadContext::endReadingThreads() {
    _readingThreads.reset();
}

// Only path pieces below _pathEnd are copied; those beyond are leftovers. The filled
// _documentsToTell is what marks a context as made beside another. The data elements in use are
// not carried over.
NQReadContext::NQReadContext(const NQReadContext& load, Beside)
    : _operation(load._operation), _base(load._base), _processingPath(load._processingPath),
      _path(load._path.begin(), load._path.begin() + static_cast<std::ptrdiff_t>(load._pathEnd)),
      _pathStart(load._pathStart), _pathEnd(load._pathEnd),
      _tables(NQKBObjectsTables::readingThrough(load._tables)), _flags(load._flags),
      _entryPoint(load._entryPoint), _settings(load._settings), _resources(load._resources),
      _styleObjectNames(load._styleObjectNames), _listedNames(load._listedNames),
      _applicationParts(load._applicationParts), _documentsToTell(std::in_place) {}

std::unique_ptr<NQReadContext> NQReadContext::readingBeside() const {
    return std::unique_ptr<NQReadContext>(new NQReadContext(*this, Beside{}));
}

// Needs a context made by readingBeside, as _documentsToTell is read unchecked. Documents are told
// before the recorded changes run. A failed reading also hands over its document path, from which
// errorSayingWhere names the place. Other fields set there, such as settings or application parts,
// are dropped.
void NQReadContext::takeBack(NQReadContext&& beside, bool failed) {
    for (const NQDocumentRead& document : *beside._documentsToTell) {
        _operation->didReadDocument(document);
    }
    for (std::function<void()>& change : beside._changesInOrder) {
        changeInOrder(std::move(change));
    }
    _flags.merge(beside._flags);
    _tables.addNewObjects(std::move(beside._tables));
    if (failed) {
        _processingPath = std::move(beside._processingPath);
    }
}

// Runs the change at once in the load's own context. In a context beside it the change waits for
// takeBack and never runs if the context is not taken back, so captured references must live that
// long.
void NQReadContext::changeInOrder(std::function<void()> change) {
    if (_documentsToTell) {
        _changesInOrder.push_back(std::move(change));
    } else {
        change();
    }
}

std::shared_ptr<NQApplication> NQReadContext::application() const {
    return _operation ? _operation->modelLoadContext()->applicationToLoad() : nullptr;
}

bool NQReadContext::isCancelled() const {
    return _operation && _operation->isCancelled();
}

// ---- Documents ----

NQResult<NQValue> NQReadContext::document(std::string_view name, const std::optional<std::string>& suffix,
                                          bool suffixIsOptional, bool required) {
    NQ_TRY_VOID(checkCancelled());
    if (!_operation) {
        return NQFailure(NQError::defaultNQErrorWithDeveloperDescription("The metadata " + std::string(name) +
                                                                         " cannot be read outside a load"));
    }
    NQValue root =
        NQ_TRY(_operation->getMetadataFrom(_base, {std::string(name), suffix, suffixIsOptional}, required,
                                           _documentsToTell ? &*_documentsToTell : nullptr));
    // Checked again because a cancellation may come in during the read; the root is then dropped.
    NQ_TRY_VOID(checkCancelled());
    return root;
}

// Starts an empty path inside the new document by moving the start to the end. With start 0 and
// end 3 outside, both are 3 inside; on leaving, the end goes back to 3 first and then the start to
// 0.
NQReadContext::DocumentScope::DocumentScope(NQReadContext& context, std::string document)
    : _context(context), _outerPathStart(std::exchange(context._pathStart, context._pathEnd)) {
    _context._processingPath.push_back(std::move(document));
}

NQReadContext::DocumentScope::~DocumentScope() {
    if (!_keep && !_context._processingPath.empty()) {
        _context._processingPath.pop_back();
    }
    _context._pathEnd = _context._pathStart;
    _context._pathStart = _outerPathStart;
}

// ---- The path inside the document ----

NQReadContext::PathPiece& NQReadContext::enterPiece() {
    // Pieces are reused rather than removed, which spares allocations, so _path may be longer than
    // _pathEnd. A reused piece holds old values, hence both overloads of at set isKey.
    if (_pathEnd == _path.size()) {
        _path.emplace_back();
    }
    return _path[_pathEnd++];
}

NQReadContext::PathGuard NQReadContext::at(std::string_view key) {
    PathPiece& piece = enterPiece();
    piece.isKey = true;
    piece.key.assign(key);
    return PathGuard(*this);
}

NQReadContext::PathGuard NQReadContext::at(std::size_t index) {
    PathPiece& piece = enterPiece();
    piece.isKey = false;
    piece.index = index;
    return PathGuard(*this);
}

NQReadContext::DataElementsGuard
NQReadContext::usingDataElements(const NQDataElementsByName* dataElementsByName) {
    return DataElementsGuard(*this, std::exchange(_dataElementsByName, dataElementsByName));
}

// The pieces columns, 2 and name give columns[2].name; a leading index gives [0].name.
std::string NQReadContext::path() const {
    std::string text;
    for (std::size_t at = _pathStart; at < _pathEnd; ++at) {
        const PathPiece& piece = _path[at];
        if (!piece.isKey) {
            text += "[" + std::to_string(piece.index) + "]";
        } else {
            if (!text.empty()) {
                text += '.';
            }
            text += piece.key;
        }
    }
    return text;
}

// ---- Errors ----

NQError NQReadContext::error(const NQValue& metadata, std::string description) const {
    return located(
        NQModelLoadOperation::debugErrorInMetadata(metadata, std::optional(std::move(description))));
}

NQError NQReadContext::error(const NQValue& metadata) const {
    return located(NQModelLoadOperation::debugErrorInMetadata(metadata));
}

NQError NQReadContext::located(NQError error) const {
    if (_pathStart == _pathEnd) {
        return error;
    }
    return locatedInDocument(std::move(error));
}

NQError NQReadContext::locatedInDocument(NQError error) const {
    // The first location wins, so an error passed outwards keeps its innermost path. A
    // cancellation stays unmarked.
    if (pathOfError(error) || isCancellation(error)) {
        return error;
    }
    NQValueDictionaryBuilder userInfo(error.userInfo());
    userInfo.set(NQMetadataPathErrorKey, NQValue::string(path()));
    return NQError(error.domain(), error.code(), userInfo.build(), error.underlyingError());
}

std::optional<std::string> NQReadContext::pathOfError(const NQError& error) {
    if (std::optional<std::string_view> path = error.userInfo()[NQMetadataPathErrorKey].asString()) {
        return std::string(*path);
    }
    return std::nullopt;
}

NQError NQReadContext::errorSayingWhere(NQError error) const {
    if (_processingPath.empty()) {
        return error;
    }
    // Documents app/ and form with the path columns[2] give app/form: columns[2]; a slash is added
    // only where the text does not end in one.
    std::string where;
    for (const std::string& document : _processingPath) {
        if (!where.empty() && where.back() != '/') {
            where += '/';
        }
        where += document;
    }
    if (std::optional<std::string> path = pathOfError(error); path && !path->empty()) {
        where += ": " + *path;
    }
    NQValueDictionaryBuilder userInfo(error.userInfo());
    userInfo.set(NQLocalizedDescriptionKey, NQValue::string(error.localizedDescription() + "\nat " + where));
    return NQError(error.domain(), error.code(), userInfo.build(), error.underlyingError());
}

// One mutex serves all contexts of the process; as it is recursive, a thread that holds it can
// lock it again.
std::recursive_mutex& NQReadContext::oneAtATime() {
    static std::recursive_mutex mutex;
    return mutex;
}

NQError NQReadContext::cancellationError() {
    return NQError(cancellationErrorDomain, 0);
}

bool NQReadContext::isCancellation(const NQError& error) {
    return error.domain() == cancellationErrorDomain;
}

std::optional<NQError> NQReadContext::checkCancelled() const {
    return isCancelled() ? std::optional(cancellationError()) : std::nullopt;
}

// ---- What was read so far ----

void NQReadContext::setEntryPoint(std::shared_ptr<NQApplicationEntryPoint> entryPoint) {
    _entryPoint = std::move(entryPoint);
}

void NQReadContext::setSettings(std::shared_ptr<NQApplicationSettings> settings) {
    _settings = std::move(settings);
}

void NQReadContext::setResources(std::shared_ptr<NQResources> resources) {
    _resources = std::move(resources);
}

std::vector<std::string> NQReadContext::styleObjectNamesToLoad() const {
    // Listed names win. The settings' name, in lower case, is used only when none are listed and
    // styleObjectOnly is set; otherwise the empty list comes back.
    if (!_styleObjectNames.empty() || !_flags.styleObjectOnly || !_settings ||
        !_settings->styleObjectName()) {
        return _styleObjectNames;
    }
    return {NQString::lowercase(*_settings->styleObjectName())};
}

const std::vector<std::string>* NQReadContext::listedNamesOfType(std::string_view type) const {
    auto found = _listedNames->find(type);
    return found == _listedNames->end() ? nullptr : &found->second;
}

// The reference points into the current map, so it must not be kept across setApplicationPart,
// which may free that map.
const NQValue& NQReadContext::applicationPart(std::string_view key) const {
    static const NQValue absent;
    auto found = _applicationParts->find(key);
    return found == _applicationParts->end() ? absent : found->second;
}

void NQReadContext::setApplicationPart(std::string key, NQValue part) {
    // Copies the map instead of changing it, because contexts made by readingBeside share it and
    // may be reading it on other threads. A part already set under the key is replaced.
    auto parts = std::make_shared<ApplicationParts>(*_applicationParts);
    parts->insert_or_assign(std::move(key), std::move(part));
    _applicationParts = std::move(parts);
}
