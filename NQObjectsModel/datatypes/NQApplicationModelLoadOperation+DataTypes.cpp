// The readers of the data-type documents: "domains", "atts" and "procs" (or
// the attribute and procedure parts of the application document). Each fills
// one table of the load, keyed by lower-cased name, only when it succeeds; a
// later object of a name replaces an earlier one.

#include "NQObjectsModel/model/NQApplicationModelLoadOperation.h"

#include "NQFoundation/enums/NQObjectType.h"
#include "NQFoundation/text/NQString.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/datatypes/NQAttributeInfo.h"
#include "NQObjectsModel/datatypes/NQDomainInfo.h"
#include "NQObjectsModel/datatypes/NQProcedureModel.h"
#include "NQObjectsModel/model/NQMetadataReaders.h"
#include "NQObjectsModel/model/NQRegistration.h"

#include <string>

namespace {

// The typed objects of a list by lower-cased name, as the table of the
// identifier: an element that is no dictionary is an error; one that builds
// no object is left out.
template <typename Info>
std::optional<NQError> readTypedObjects(NQReadContext& context, const NQValue& list, std::string_view key,
                                        const std::string& elementError, std::string_view identifier) {
    // Elements may be read concurrently, so an error has to be raised through the context passed
    // with the element, not through the outer one.
    return NQMetadataReaders::readTable<Info>(
        context, list, key, identifier, NQReadConcurrency::Concurrent,
        [&](NQReadContext& elementContext, const NQValue& element) -> NQResult<std::shared_ptr<Info>> {
            if (!element.isDictionary()) {
                return NQFailure(elementContext.error(element, elementError));
            }
            return Info::fromMetadata(element);
        });
}

std::optional<NQError> readDomains(NQReadContext& context) {
    const NQValue document = NQ_TRY(context.document("domains", std::nullopt));
    if (!document.isDictionary()) {
        return context.error(document, "Expected Domains' metadata to be a JSON object");
    }
    const NQValue domains = NQUtilities::arrayFromObject(document["Domains"]);
    // A document without a list of domains is accepted and leaves the table untouched, whereas
    // attributes treat a missing list as an error.
    if (!domains.isArray()) {
        return std::nullopt;
    }
    return readTypedObjects<NQDomainInfo>(context, domains, "Domains",
                                          "Expected Domain's metadata to be a JSON object.",
                                          NQObjectTypeIdentifierDomain);
}

std::optional<NQError> readAttributesFromMetadata(NQReadContext& context, const NQValue& metadata) {
    // Takes either the "atts" document or the application document's part, as both hold their list
    // under the same member.
    const NQValue attributes = NQUtilities::arrayFromObject(metadata["atts"]);
    if (!attributes.isArray()) {
        return context.error(metadata, "Could not load Attributes' metadata.");
    }
    return readTypedObjects<NQAttributeInfo>(context, attributes, "atts",
                                             "Expected Attribute's metadata to be a JSON object.",
                                             NQObjectTypeIdentifierAttribute);
}

std::optional<NQError> readAttributes(NQReadContext& context) {
    const NQValue document = NQ_TRY(context.document("atts", std::nullopt));
    // A document that is not an object is passed over without error, so the attribute table stays
    // as it was. Business components read later then fail on their first attribute the table
    // lacks, unless its name ends with "_NQI".
    if (!document.isDictionary()) {
        return std::nullopt;
    }
    return readAttributesFromMetadata(context, document);
}

std::optional<NQError> readProceduresFromMetadata(NQReadContext& context, const NQValue& metadata) {
    const NQValue procedures = NQUtilities::arrayFromObject(metadata["procs"]);
    // Having no procedures is normal: an empty list returns success before the table is touched.
    if (procedures.empty()) {
        return std::nullopt;
    }
    return NQMetadataReaders::readTable<NQProcedureModel>(
        context, procedures, "procs", NQObjectTypeIdentifierProcedure, NQReadConcurrency::Concurrent,
        [](NQReadContext& elementContext, const NQValue& element) {
            // The element's type is not checked here, unlike for domains and attributes. The
            // builder gets the element's context, through which it can report what it refuses.
            return NQProcedureModel::procedureModelFromMetadata(elementContext, element);
        });
}

std::optional<NQError> readProcedures(NQReadContext& context) {
    const NQValue document = NQ_TRY(context.document("procs", std::nullopt));
    // Procedures are strict about the document and lenient about the list: a document that is no
    // object is an error, an object with no procedures is not.
    if (!document.isDictionary()) {
        return context.error(document, "Could not read Procedures' metadata.");
    }
    return readProceduresFromMetadata(context, document);
}

// A reader of a whole document, with the document on the processing path.
std::optional<NQError> inDocument(NQReadContext& context, std::string_view name,
                                  std::optional<NQError> (*read)(NQReadContext&)) {
    // The reader is a plain function pointer, so it can carry no state of its own; what it needs
    // has to come through the context.
    return context.readingDocument(name, std::nullopt, [&] { return read(context); });
}

// The application document's part when it has one, else the document.
std::optional<NQError> fromPartOrDocument(NQReadContext& context, std::string_view key,
                                          std::optional<NQError> (*readPart)(NQReadContext&, const NQValue&),
                                          std::optional<NQError> (*readDocument)(NQReadContext&)) {
    const NQValue& part = context.applicationPart(key);
    // The key doubles as the document's name. Only an absent part leads to the document: a part
    // that is present but malformed goes to its reader and is judged there. For "atts", a part
    // without a list is an error and the document is not tried instead.
    return part.isAbsent() ? inDocument(context, key, readDocument) : readPart(context, part);
}

} // namespace

// Registers the three table kinds, each with its file name, and one step per document. The places
// given to the steps, not their order here, name the point of the load they belong to.
NQ_REGISTRATION(DataTypeReaders) {
    NQKBObjectsTables::registerKind<NQAttributeInfo>(std::string(NQObjectTypeIdentifierAttribute),
                                                     "attributeInfoByName.nq");
    NQKBObjectsTables::registerKind<NQDomainInfo>(std::string(NQObjectTypeIdentifierDomain),
                                                  "domainInfoByName.nq");
    NQKBObjectsTables::registerKind<NQProcedureModel>(std::string(NQObjectTypeIdentifierProcedure),
                                                      "proceduresByName.nq");
    NQRegistry<NQMetadataReaders::Step>& steps = NQMetadataReaders::steps();
    // Domains have no counterpart in the application document, so their document is requested
    // unconditionally.
    steps.add("domains",
              {.place = NQReadingPlace::Domains,
               .read = [](NQReadContext& context) { return inDocument(context, "domains", readDomains); },
               .documents =
                   [](const NQReadContext&) {
                       return std::vector<NQDocumentRequest>{{"domains", std::nullopt}};
                   }});
    // The document is requested under the condition by which fromPartOrDocument picks its source.
    // Change one and the other must follow, or a document is fetched for nothing or missing from
    // the requests.
    steps.add("atts", {.place = NQReadingPlace::Attributes,
                       .read =
                           [](NQReadContext& context) {
                               return fromPartOrDocument(context, "atts", readAttributesFromMetadata,
                                                         readAttributes);
                           },
                       .documents = NQMetadataReaders::documentUnlessApplicationPart("atts", "atts")});
    // Set up like "atts": the part and the document are read by the same function in the end.
    steps.add("procs", {.place = NQReadingPlace::Procedures,
                        .read =
                            [](NQReadContext& context) {
                                return fromPartOrDocument(context, "procs", readProceduresFromMetadata,
                                                          readProcedures);
                            },
                        .documents = NQMetadataReaders::documentUnlessApplicationPart("procs", "procs")});
}

// ---- The thin entry points ----

std::optional<NQError>
NQApplicationModelLoadOperation::loadDomainsInformationFrom(const NQMetadataBase& base) {
    NQReadContext& context = readContext(base);
    // Follows the same path as the "domains" step, then passes the outcome through the context's
    // finished call, as the other entry points do.
    return context.finished(inDocument(context, "domains", readDomains));
}

std::optional<NQError>
NQApplicationModelLoadOperation::loadAttributesInformationFrom(const NQMetadataBase& base) {
    NQReadContext& context = readContext(base);
    // Goes straight to the document and does not look for a part in the application document, as
    // the "atts" step would.
    return context.finished(inDocument(context, "atts", readAttributes));
}

std::optional<NQError>
NQApplicationModelLoadOperation::loadAttributesInformationFromMetadata(const NQValue& metadata) {
    // The caller supplies the object that holds "atts", so no document is entered and errors are
    // placed without a document name from here.
    return readContext().finished(readAttributesFromMetadata(readContext(), metadata));
}

std::optional<NQError>
NQApplicationModelLoadOperation::loadProceduresInformationFrom(const NQMetadataBase& base) {
    NQReadContext& context = readContext(base);
    // Like the attributes' entry point, this reads the document even if the application document
    // has a "procs" part.
    return context.finished(inDocument(context, "procs", readProcedures));
}

std::optional<NQError>
NQApplicationModelLoadOperation::loadProceduresInformationFromMetadata(const NQValue& metadata) {
    // Metadata without procedures succeeds and leaves the table as it was, so a table filled
    // earlier is not cleared by this call.
    return readContext().finished(readProceduresFromMetadata(readContext(), metadata));
}
