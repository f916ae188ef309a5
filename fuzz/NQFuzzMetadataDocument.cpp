// The load of one metadata document of each kind that has a reader: the
// sample application's documents, one of them (chosen by the first byte)
// replaced by the rest of the input, loaded by the reading order from a
// folder. Any document gives a model or an error, never a crash.

#include "NQFoundation/files/NQFiles.h"
#include "NQFoundation/files/NQTemporaryFolder.h"
#include "NQFoundation/net/NQURL.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/NQObjectsModelInitialize.h"
#include "NQObjectsModel/application/NQApplicationDescriptor.h"
#include "NQObjectsModel/application/NQApplicationEntryPoint.h"
#include "NQObjectsModel/model/NQApplicationModelLoadOperation.h"
#include "NQObjectsModel/model/NQModelLoadOperationContext.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

// Pairs a copied sample document's path with the bytes it had at startup, so an iteration can
// overwrite the file and then put it back.
struct Document {
    std::filesystem::path file;
    std::vector<uint8_t> original;
};

// Optional because the folder is made in LLVMFuzzerInitialize, not during static initialization;
// the iterations share it until the process ends.
std::optional<NQTemporaryFolder> metadataFolder;
std::vector<Document> documents;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    NQObjectsModelInitialize();
    NQUtilities::setShowDeveloperInfo(true);
    metadataFolder.emplace(NQTemporaryFolder::create("nq-fuzz-metadata").value());
    const std::filesystem::path sample = std::filesystem::path(NQ_SOURCE_DIR) / "examples" / "sample-app";
    for (const auto& entry : std::filesystem::directory_iterator(sample)) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        const std::filesystem::path copy = metadataFolder->path() / entry.path().filename();
        std::filesystem::copy_file(entry.path(), copy);
        documents.push_back({copy, NQFiles::dataWithContentsOfFile(copy).value()});
    }
    // directory_iterator gives entries in no fixed order. Sorting by path ties a first byte to the
    // same document from run to run, so a saved input replays the same case.
    std::sort(documents.begin(), documents.end(),
              [](const Document& a, const Document& b) { return a.file < b.file; });
    // The target takes the first byte modulo this count, so an empty list would divide by zero.
    if (documents.empty()) {
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // With five documents, a first byte of 7 picks index 2. An input of one byte leaves nothing
    // after the selector, so the chosen document becomes an empty file.
    const Document& document = documents[data[0] % documents.size()];
    if (!NQFiles::writeDataAtomically(document.file, std::span<const uint8_t>(data + 1, size - 1))) {
        std::abort();
    }
    auto application =
        std::make_shared<NQApplicationDescriptor>(NQURL::URLWithString("https://example.invalid/"));
    application->setEntryPoints({std::make_shared<NQApplicationEntryPoint_Menu>("Home", NQValue())});
    auto context = std::make_shared<NQModelLoadOperationContext>(application);
    auto operation = std::make_shared<NQApplicationModelLoadOperation>(context);
    (void)operation->loadModelsFromMetadataBaseUrl(NQURL::fileURLWithPath(metadataFolder->path(), true), 1);
    // Put back after the load whether it gave a model or an error, so the next input again meets
    // one altered document among the originals. If that write fails, later results would depend on
    // earlier inputs, hence the abort.
    if (!NQFiles::writeDataAtomically(document.file, document.original)) {
        std::abort();
    }
    return 0;
}
