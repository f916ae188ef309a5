/*
 * Reads an application's metadata in the order set by two registries, one of object kinds and one
 * of steps tied to a reading place. runPlace carries out one place: at Objects it first reads the
 * listed objects of each kind, then it runs the steps of that place, and the first error ends the
 * reading. documentsAhead walks the same registries in the same order to tell which documents can
 * be requested beforehand. Work marked concurrent goes to the context's reading threads when
 * readsAtOnce allows it, and is otherwise done in sequence.
 */
#include "NQObjectsModel/model/NQMetadataReaders.h"

#include "NQFoundation/enums/NQObjectType.h"
#include "NQFoundation/files/NQSafePath.h"
#include "NQObjectsModel/model/NQApplicationModelLoadOperation.h"
#include "NQObjectsModel/model/NQObjectsReading.h"
#include "NQObjectsModel/model/NQRegistration.h"

#include <algorithm>
#include <atomic>
#include <thread>

NQRegistry<NQMetadataReaders::Step>& NQMetadataReaders::steps() {
    static NQRegistry<Step> steps;
    return steps;
}

NQRegistry<NQMetadataReaders::ObjectKind>& NQMetadataReaders::objectKinds() {
    static NQRegistry<ObjectKind> kinds;
    return kinds;
}

// For the document "Home.ww" and the description "work-with objects" the message reads: The
// metadata 'Home.ww' cannot be read: this build has no reader for work-with objects.
NQError NQMetadataReaders::noReaderError(std::string_view document, std::string_view kindDescription) {
    return NQModelLoadOperation::debugErrorInMetadata(NQValue::string(document),
                                                      "The metadata '" + std::string(document) +
                                                          "' cannot be read: this build has no reader for " +
                                                          std::string(kindDescription) + ".");
}

namespace {

// The width set; 0 for the default.
std::atomic<int> readingWidthSet{0};

// The elements of a stretch: enough that a thread's turn outweighs its hand-over.
constexpr std::size_t stretchLength = 128;

// A step without reader: its document, when there is one, cannot be read.
std::optional<NQError> refuseDocument(NQReadContext& context, const NQMetadataReaders::Step& step) {
    const NQValue document = NQ_TRY(context.document(step.documentName, std::nullopt, false, false));
    // A missing reader matters only if there is something to read, so an application without this
    // document loads normally.
    if (document.isAbsent()) {
        return std::nullopt;
    }
    return NQMetadataReaders::noReaderError(step.documentName, step.kindDescription);
}

} // namespace

// Cuts the elements into stretches of 128 and calls read with the stretch number and a half-open
// range. For 300 elements the ranges are 0 to 128, 128 to 256 and 256 to 300. The reading function
// holds references to the parameters, so it must not be used after this returns.
std::optional<NQError> NQMetadataReaders::readInStretches(
    NQReadContext& context, std::size_t count, NQReadConcurrency concurrency,
    const std::function<std::optional<NQError>(NQReadContext&, std::size_t, std::size_t, std::size_t)>& read,
    const std::function<void(std::size_t)>& taken) {
    const std::size_t stretches = stretchCount(count);
    const NQObjectsReading::Objects objects{.count = stretches,
                                            .read =
                                                [&](NQReadContext& stretchContext, std::size_t stretch) {
                                                    return read(
                                                        stretchContext, stretch, stretch * stretchLength,
                                                        std::min(count, (stretch + 1) * stretchLength));
                                                },
                                            .taken = taken};
    // A single stretch has nothing to share out, so it never goes to the reading threads.
    if (stretches > 1 && concurrency == NQReadConcurrency::Concurrent && readsAtOnce(context)) {
        return context.readingThreads().read(context, objects);
    }
    return NQObjectsReading(1).read(context, objects);
}

std::size_t NQMetadataReaders::stretchCount(std::size_t count) {
    // Rounds up: 128 elements make one stretch and 129 make two. Zero elements still make one, so
    // read is called once with the empty range 0 to 0.
    return std::max<std::size_t>(1, (count + stretchLength - 1) / stretchLength);
}

std::vector<NQDocumentRequest> NQMetadataReaders::documentsAhead(const NQReadContext& context) {
    std::vector<NQDocumentRequest> documents;
    auto add = [&](NQDocumentRequest request) {
        if (!NQSafePath::checkSegment(request.name)) {
            documents.push_back(std::move(request));
        }
    };
    for (NQReadingPlace place : NQReadingPlaces) {
        if (place == NQReadingPlace::Objects) {
            for (const auto& [identifier, kind] : objectKinds().entries()) {
                const std::vector<std::string>* names = context.listedNamesOfType(identifier);
                // Kinds read on several threads are not listed. Neither are kinds without a
                // reader, because their first listed name ends the reading with an error before
                // any document is fetched.
                if (!kind.read || !names || readsAtOnce(context, kind)) {
                    continue;
                }
                for (const std::string& name : *names) {
                    add({NQString::lowercase(name), kind.suffix});
                }
            }
        }
        for (const auto& [name, step] : steps().entries()) {
            // A step without a documents function adds nothing here, though it may still ask for
            // documents when it runs.
            if (step.place == place && step.read && step.documents) {
                for (NQDocumentRequest& request : step.documents(context)) {
                    add(std::move(request));
                }
            }
        }
    }
    return documents;
}

NQMetadataReaders::Documents NQMetadataReaders::documentUnlessApplicationPart(std::string name,
                                                                              std::string key) {
    // The name and key are moved into the function because it is kept and called later. The
    // application part is looked up at each call, and when it is present there is nothing to
    // request.
    return [name = std::move(name), key = std::move(key)](const NQReadContext& context) {
        std::vector<NQDocumentRequest> documents;
        if (context.applicationPart(key).isAbsent()) {
            documents.push_back({name, std::nullopt});
        }
        return documents;
    };
}

std::optional<NQError> NQMetadataReaders::runStep(NQReadContext& context, const Step& step) {
    return step.read ? step.read(context) : refuseDocument(context, step);
}

std::optional<NQError> NQMetadataReaders::runPlace(NQReadContext& context, NQReadingPlace place) {
    // The objects come before the steps of their place, so those steps find the objects' tables
    // already filled.
    if (place == NQReadingPlace::Objects) {
        NQ_TRY_VOID(readObjects(context));
    }
    for (const auto& [name, step] : steps().entries()) {
        if (step.place != place) {
            continue;
        }
        NQ_TRY_VOID(runStep(context, step));
        // Checking after each step lets a cancelled load stop before the next one starts.
        NQ_TRY_VOID(context.checkCancelled());
    }
    return std::nullopt;
}

std::optional<NQError> NQMetadataReaders::readObjects(NQReadContext& context) {
    for (const auto& [identifier, kind] : objectKinds().entries()) {
        const std::vector<std::string>* names = context.listedNamesOfType(identifier);
        if (!names) {
            continue;
        }
        if (readsAtOnce(context, kind)) {
            // Threads share the names of one kind; the next kind starts after this call has
            // returned.
            NQ_TRY_VOID(context.readingThreads().read(context, kind, *names));
            continue;
        }
        for (const std::string& name : *names) {
            NQ_TRY_VOID(readObject(context, kind, name));
            NQ_TRY_VOID(context.checkCancelled());
        }
    }
    return std::nullopt;
}

std::optional<NQError> NQMetadataReaders::readObject(NQReadContext& context, const ObjectKind& kind,
                                                     const std::string& name) {
    // A name already in the table is not read again. Panels go into the work-with table, so a
    // panel "Home" is skipped when that table has "home". Without a reader the table is not
    // consulted, and the call below reports the error.
    if (kind.read && context.tables().objectForName(kind.tableIdentifier, NQString::lowercase(name))) {
        return std::nullopt;
    }
    return readObjectDocument(context, kind, name);
}

std::optional<NQError> NQMetadataReaders::readObjectDocument(NQReadContext& context, const ObjectKind& kind,
                                                             const std::string& name) {
    if (!kind.read) {
        return noReaderError(name + kind.suffix, kind.kindDescription);
    }
    return readingObjectDocument(context, name, kind.suffix,
                                 [&](const NQValue& document) { return kind.read(context, name, document); });
}

bool NQMetadataReaders::readsAtOnce(const NQReadContext& context, const ObjectKind& kind) {
    return kind.read && kind.concurrency == NQReadConcurrency::Concurrent && readsAtOnce(context);
}

// A context without an operation, or with a base the operation does not call local, is read in
// sequence whatever the width.
bool NQMetadataReaders::readsAtOnce(const NQReadContext& context) {
    return readingWidth() > 1 && context.operation() && context.operation()->isLocal(context.base());
}

int NQMetadataReaders::readingWidth() {
    if (const int width = readingWidthSet.load(std::memory_order_relaxed); width > 0) {
        return width;
    }
    // hardware_concurrency may answer 0 when the number is unknown, which becomes 1 and so means
    // reading in sequence; 16 becomes 8.
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
}

void NQMetadataReaders::setReadingWidth(int width) {
    // Zero or a negative width brings the default back, and a positive one is not capped at 8.
    // Relaxed order is enough because no other data is published with the value.
    readingWidthSet.store(std::max(0, width), std::memory_order_relaxed);
}

// The places and kinds of the reading order itself; a subsystem's
// registration fills them with its readers.
NQ_REGISTRATION(ReadingOrder) {
    // The entries have no reader, yet they matter: readObjects visits registered kinds alone, so
    // without them a listed object of such a kind would be passed over silently instead of giving
    // an error.
    NQRegistry<NQMetadataReaders::ObjectKind>& kinds = NQMetadataReaders::objectKinds();
    kinds.add(std::string(NQObjectTypeIdentifierWorkWith),
              {".ww", std::string(NQObjectTypeIdentifierWorkWith), "work-with objects", nullptr});
    // Panels have a suffix of their own but are stored in the work-with table.
    kinds.add(std::string(NQObjectTypeIdentifierPanel),
              {".panel", std::string(NQObjectTypeIdentifierWorkWith), "panels", nullptr});
    kinds.add(std::string(NQObjectTypeIdentifierDashboard),
              {".menu", std::string(NQObjectTypeIdentifierDashboard), "dashboards", nullptr});
    // With no reader set, this step fails the load when a "themes" document exists and does
    // nothing when there is none.
    NQMetadataReaders::steps().add("styleObjects",
                                   {NQReadingPlace::StyleObjects, nullptr, "themes", "style objects"});
}
