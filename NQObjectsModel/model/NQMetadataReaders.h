#pragma once

#include "NQFoundation/core/NQRegistry.h"
#include "NQFoundation/core/NQResult.h"
#include "NQFoundation/text/NQString.h"
#include "NQObjectsModel/model/NQDocumentPrefetcher.h"
#include "NQObjectsModel/model/NQReadContext.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The places of the reading order that subsystems fill, in order. The entry
// point comes before them; the entry-point check, its version document and
// the application model after them.
enum class NQReadingPlace : uint8_t {
    Settings,
    Domains,
    Attributes,
    StructuredDataTypes,
    Procedures,
    BusinessComponents,
    StructuredDataTypesFromBusinessComponents,
    // The objects the patterns document lists, by kind (NQMetadataReaders::objectKinds).
    Objects,
    StyleObjects,
    Resources,
};
inline constexpr NQReadingPlace NQReadingPlaces[] = {
    NQReadingPlace::Settings,
    NQReadingPlace::Domains,
    NQReadingPlace::Attributes,
    NQReadingPlace::StructuredDataTypes,
    NQReadingPlace::Procedures,
    NQReadingPlace::BusinessComponents,
    NQReadingPlace::StructuredDataTypesFromBusinessComponents,
    NQReadingPlace::Objects,
    NQReadingPlace::StyleObjects,
    NQReadingPlace::Resources,
};

// How the readers of each subsystem plug into the load: a subsystem registers
// them at library initialisation (its registration function is named in the
// explicit list of its folder's Registrations.def), a host or a test the same
// way. Nothing in the load names a subsystem's reader.
class NQMetadataReaders {
public:
    using Read = std::function<std::optional<NQError>(NQReadContext&)>;
    using Documents = std::function<std::vector<NQDocumentRequest>(const NQReadContext&)>;

    // One step of a place; steps run by place, then in registration order.
    // A step without `read` stands for a reader this build lacks: its
    // document, when present, is refused (noReaderError), so that metadata is
    // never dropped silently.
    struct Step {
        NQReadingPlace place = NQReadingPlace::Settings;
        Read read{};
        std::string documentName{};
        std::string kindDescription{};
        // The documents `read` asks for, in order, as far as the names the
        // application lists tell before it runs: the load reads them ahead.
        Documents documents{};
    };

    // An object kind the patterns document lists by object-type identifier:
    // each name is read from its document (lower-cased name + suffix) into
    // the knowledge-base table of `tableIdentifier`; the first object of a
    // name wins. A kind without `read` refuses every name listed for it.
    struct ObjectKind {
        std::string suffix;
        std::string tableIdentifier;
        std::string kindDescription;
        // Reads the object of the name from its document and adds it to the table; none when left out.
        std::function<std::optional<NQError>(NQReadContext&, const std::string& name,
                                             const NQValue& document)>
            read;
        // A kind whose objects may be read at once reads each in a context
        // of its own (NQReadContext::readingBeside) on any thread: it reads
        // the tables of the earlier places and kinds, never those its own
        // kind fills, and fills registered tables only. Any other kind is
        // read on the load's thread, one object after the other.
        NQReadConcurrency concurrency = NQReadConcurrency::OneAtATime;
    };

    static NQRegistry<Step>& steps();
    static NQRegistry<ObjectKind>& objectKinds();

    // The object-kind entry of a reader that answers objects of class T
    // (none to leave the name out); it adds them to the table as T.
    template <typename T>
    static ObjectKind objectKind(std::string suffix, std::string tableIdentifier, std::string kindDescription,
                                 NQResult<std::shared_ptr<T>> (*read)(NQReadContext&, std::string_view name,
                                                                      const NQValue& document),
                                 NQReadConcurrency concurrency = NQReadConcurrency::OneAtATime) {
        std::string table = tableIdentifier;
        return ObjectKind{std::move(suffix), std::move(tableIdentifier), std::move(kindDescription),
                          [read, table](NQReadContext& context, const std::string& name,
                                        const NQValue& document) -> std::optional<NQError> {
                              std::shared_ptr<T> object = NQ_TRY(read(context, name, document));
                              if (object) {
                                  context.tables().mutableTable<T>(table).try_emplace(
                                      NQString::lowercase(name), std::move(object));
                              }
                              return std::nullopt;
                          },
                          concurrency};
    }

    // Reads the document of a listed object (its lower-cased name + suffix)
    // with it on the processing path, and answers what `read` makes of it.
    template <typename Read>
    static auto readingObjectDocument(NQReadContext& context, std::string_view name,
                                      const std::string& suffix, Read&& read)
        -> decltype(read(std::declval<const NQValue&>())) {
        const std::string documentName = NQString::lowercase(name);
        return context.readingDocument(
            documentName, suffix, [&]() -> decltype(read(std::declval<const NQValue&>())) {
                const NQValue document = NQ_TRY(context.document(documentName, suffix));
                return read(document);
            });
    }

    // Reads the elements of a list (entered under `key`) into the table of
    // the identifier, replacing it, by lower-cased name: `readElement`
    // (given the context to read in and the element) answers the element's
    // object, none to leave it out, or an error, which ends the reading and
    // leaves the table as it was; a later object of a name replaces an
    // earlier one. A reader that may run beside others reads a long list
    // in stretches at once on several threads, as the load's objects are
    // (readsAtOnce); the objects are taken in list order.
    template <typename T, typename ReadElement>
    static std::optional<NQError> readTable(NQReadContext& context, const NQValue& list, std::string_view key,
                                            std::string_view identifier, NQReadConcurrency concurrency,
                                            ReadElement&& readElement) {
        const std::size_t count = list.items().size();
        std::vector<std::vector<std::shared_ptr<T>>> stretches(stretchCount(count));
        NQKBTable<T> table;
        auto inList = context.at(key);
        NQ_TRY_VOID(readInStretches(
            context, count, concurrency,
            [&](NQReadContext& stretchContext, std::size_t stretch, std::size_t from,
                std::size_t to) -> std::optional<NQError> {
                return stretchContext.forEach(
                    list, from, to, [&](const NQValue& element) -> std::optional<NQError> {
                        stretches[stretch].push_back(NQ_TRY(readElement(stretchContext, element)));
                        return std::nullopt;
                    });
            },
            [&](std::size_t stretch) {
                for (std::shared_ptr<T>& object : stretches[stretch]) {
                    if (object) {
                        table.insert_or_assign(NQString::lowercase(*object->name()), std::move(object));
                    }
                }
            }));
        context.tables().mutableTable<T>(identifier) = std::move(table);
        return std::nullopt;
    }

    // Reads the `count` elements of a list in stretchCount(count) stretches
    // of consecutive elements: `read` reads the elements of one from `from`
    // up to `to`, in the context given; `taken` runs on the load's thread in
    // list order once a stretch is read, failed or not. The first error in
    // list order ends the reading. The stretches of a long list are read at
    // once on several threads when the load reads at once and the reader may
    // run beside others; else one after the other.
    static std::optional<NQError>
    readInStretches(NQReadContext& context, std::size_t count, NQReadConcurrency concurrency,
                    const std::function<std::optional<NQError>(NQReadContext&, std::size_t stretch,
                                                               std::size_t from, std::size_t to)>& read,
                    const std::function<void(std::size_t stretch)>& taken);
    static std::size_t stretchCount(std::size_t count);

    // The documents the reading order will ask for, in order, that the
    // listed names tell: those of the listed objects and of the steps that
    // say theirs. Names that would leave the metadata folder are left out.
    static std::vector<NQDocumentRequest> documentsAhead(const NQReadContext& context);

    // The documents of a step that reads the document of the name unless
    // the application document's part of the key stands in for it.
    static Documents documentUnlessApplicationPart(std::string name, std::string key);

    // Runs one step: its reader, or the refusal of its document.
    static std::optional<NQError> runStep(NQReadContext& context, const Step& step);
    // Runs the steps of a place (for the objects' place, the object kinds
    // first), checking cancellation after each step.
    static std::optional<NQError> runPlace(NQReadContext& context, NQReadingPlace place);
    // Reads every object the patterns document lists, kind by kind; the
    // objects of a kind that may be read at once, from a local base, on
    // several threads (NQObjectsReading).
    static std::optional<NQError> readObjects(NQReadContext& context);
    // Reads one listed object of a kind, unless the table holds its name already.
    static std::optional<NQError> readObject(NQReadContext& context, const ObjectKind& kind,
                                             const std::string& name);
    // Reads one listed object of a kind: its document on the processing path.
    static std::optional<NQError> readObjectDocument(NQReadContext& context, const ObjectKind& kind,
                                                     const std::string& name);
    // Whether the load reads the objects of the kind on several threads:
    // they read their documents themselves, none is read ahead for them.
    static bool readsAtOnce(const NQReadContext& context, const ObjectKind& kind);
    // Whether the load reads objects that may be read at once on several
    // threads: from a local base, with a reading width above 1.
    static bool readsAtOnce(const NQReadContext& context);

    // How many threads read objects at once: as many as the machine has
    // cores, at most 8, unless set (1 reads them one after the other on the
    // load's thread; 0 is the default again).
    static int readingWidth();
    static void setReadingWidth(int width);

    // "The metadata '<document>' cannot be read: this build has no reader for <kind>."
    static NQError noReaderError(std::string_view document, std::string_view kindDescription);
};
