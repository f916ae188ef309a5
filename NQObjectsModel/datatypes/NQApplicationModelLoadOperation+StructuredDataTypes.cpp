// The readers of structured data types: the "sdts" document (or the
// application document's part), and the structured data types that every
// business component read in the load also is.

#include "NQObjectsModel/model/NQApplicationModelLoadOperation.h"

#include "NQFoundation/enums/NQObjectType.h"
#include "NQFoundation/text/NQString.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/datatypes/NQBusinessComponentModel.h"
#include "NQObjectsModel/datatypes/NQStructureDataTypeInfo.h"
#include "NQObjectsModel/model/NQMetadataReaders.h"
#include "NQObjectsModel/model/NQRegistration.h"

namespace {

// Steps and entry points all write to this one table, keyed by lower-cased name for the
// business-component types, so the order in which they run decides which entry of a name stays.
NQKBTable<NQStructureDataTypeInfo>& sdtTable(NQReadContext& context) {
    return context.tables().mutableTable<NQStructureDataTypeInfo>(NQObjectTypeIdentifierStructuredDataType);
}

// Shared by the "sdts" document, the application document's part and the metadata entry point,
// which all hold their types under "SDTs". Metadata that gives no array is an error here, unlike a
// missing "sdts" document, which readSDTs accepts.
std::optional<NQError> readSDTsFromMetadata(NQReadContext& context, const NQValue& metadata) {
    const NQValue types = NQUtilities::arrayFromObject(metadata["SDTs"]);
    if (!types.isArray()) {
        return context.error(metadata, "Could not load SDTs' metadata.");
    }
    // Elements may be read on several threads at once, so the function below works only from its
    // own element and reports through the element's context, not the outer one.
    return NQMetadataReaders::readTable<NQStructureDataTypeInfo>(
        context, types, "SDTs", NQObjectTypeIdentifierStructuredDataType, NQReadConcurrency::Concurrent,
        [](NQReadContext& elementContext,
           const NQValue& element) -> NQResult<std::shared_ptr<NQStructureDataTypeInfo>> {
            // An element of the wrong kind is reported as a failure instead of being passed over,
            // so a damaged list is not taken for a shorter one.
            if (!element.isDictionary()) {
                return NQFailure(
                    elementContext.error(element, "Expected SDT's metadata to be a JSON object."));
            }
            return NQStructureDataTypeInfo::fromMetadata(element);
        });
}

// The "sdts" document is optional.
std::optional<NQError> readSDTs(NQReadContext& context) {
    return context.readingDocument("sdts", std::nullopt, [&]() -> std::optional<NQError> {
        const NQValue document = NQ_TRY(context.document("sdts", std::nullopt, false, false));
        // Without a dictionary the reading ends with no error and the table stays as it was; only
        // a document that is there has to hold a proper "SDTs" list.
        if (!document.isDictionary()) {
            return std::nullopt;
        }
        return readSDTsFromMetadata(context, document);
    });
}

// A business component replaces a structured data type of its name; the
// types of many are made at once on the reading threads.
std::optional<NQError> readSDTsFromBusinessComponents(NQReadContext& context) {
    // The table is copied into a vector because stretches are index ranges, and the threads need
    // to reach an element by its position.
    std::vector<std::shared_ptr<NQBusinessComponentModel>> businessComponents;
    for (const auto& entry :
         context.tables().table<NQBusinessComponentModel>(NQObjectTypeIdentifierBusinessComponent)) {
        businessComponents.push_back(entry.second);
    }
    using Named = std::pair<std::string, std::shared_ptr<NQStructureDataTypeInfo>>;
    // One slot for each stretch is made before the reading starts. A thread appends only to its
    // own stretch's slot and the outer vector never grows meanwhile, so no lock is needed.
    std::vector<std::vector<Named>> stretches(NQMetadataReaders::stretchCount(businessComponents.size()));
    NQKBTable<NQStructureDataTypeInfo>& table = sdtTable(context);
    return NQMetadataReaders::readInStretches(
        context, businessComponents.size(), NQReadConcurrency::Concurrent,
        [&](NQReadContext&, std::size_t stretch, std::size_t from, std::size_t to) -> std::optional<NQError> {
            for (std::size_t index = from; index < to; ++index) {
                const NQBusinessComponentModel& businessComponent = *businessComponents[index];
                // Every business component in the table must have a name, as it is dereferenced
                // unchecked. The key is lower-cased, so "Customer" is filed under "customer" and
                // replaces a structured data type with that key.
                stretches[stretch].emplace_back(NQString::lowercase(*businessComponent.name()),
                                                NQStructureDataTypeInfo::fromBC(businessComponent));
            }
            return std::nullopt;
        },
        [&](std::size_t stretch) {
            // The shared table is changed only in this second function, which takes over the
            // results of one stretch; the names and types are moved out, so a stretch can be
            // merged just once.
            for (auto& [name, info] : stretches[stretch]) {
                // A business component that gave no type leaves an existing entry of its name in
                // place instead of replacing it with null.
                if (info) {
                    table.insert_or_assign(std::move(name), std::move(info));
                }
            }
        });
}

} // namespace

// Registers the table with its cache file name and the two reading steps. The business-component
// step has to run after the business components are read and after "sdts", because it takes the
// former as input and overwrites entries of the latter.
NQ_REGISTRATION(StructuredDataTypeReaders) {
    NQKBObjectsTables::registerKind<NQStructureDataTypeInfo>(
        std::string(NQObjectTypeIdentifierStructuredDataType), "sdtInfoByName.nq");
    NQRegistry<NQMetadataReaders::Step>& steps = NQMetadataReaders::steps();
    steps.add("sdts", {.place = NQReadingPlace::StructuredDataTypes,
                       .read =
                           [](NQReadContext& context) {
                               // Only an absent part leads to the separate document. A part that
                               // is present but malformed is reported as an error and does not
                               // fall back to "sdts".
                               const NQValue& part = context.applicationPart("SDTs");
                               return part.isAbsent() ? readSDTs(context)
                                                      : readSDTsFromMetadata(context, part);
                           },
                       .documents = NQMetadataReaders::documentUnlessApplicationPart("sdts", "SDTs")});
    steps.add("sdtsFromBCs",
              {NQReadingPlace::StructuredDataTypesFromBusinessComponents, readSDTsFromBusinessComponents});
}

// ---- The thin entry points ----

std::optional<NQError> NQApplicationModelLoadOperation::loadSDTInformationFrom(const NQMetadataBase& base) {
    // Goes straight to the "sdts" document of the given base; unlike the registered step, it does
    // not look for an application part first.
    NQReadContext& context = readContext(base);
    return context.finished(readSDTs(context));
}

std::optional<NQError>
NQApplicationModelLoadOperation::loadSDTInformationFromMetadata(const NQValue& metadata) {
    // The error, if there is one, passes through finished() of the same context that did the
    // reading.
    return readContext().finished(readSDTsFromMetadata(readContext(), metadata));
}

void NQApplicationModelLoadOperation::loadSDTInformationFromBCs() {
    // Only a cancellation ends it early; the load then keeps nothing.
    readSDTsFromBusinessComponents(readContext());
}
