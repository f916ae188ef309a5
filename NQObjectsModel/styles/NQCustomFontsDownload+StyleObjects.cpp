// The custom-font steps of a load: the fonts the loaded style objects
// declare, downloaded and handed to the finish step.

#include "NQObjectsModel/model/NQCustomFontsDownload.h"

#include "NQFoundation/threading/NQBlockOperation.h"
#include "NQObjectsModel/model/NQApplicationModel.h"
#include "NQObjectsModel/model/NQModelLoadOperationContext.h"
#include "NQObjectsModel/styles/NQCustomFontsDownloadOperation.h"
#include "NQObjectsModel/styles/NQStyleCustomFont.h"
#include "NQObjectsModel/styles/NQStyleKBObject.h"

#include <set>
#include <variant>

namespace {

// The base URL and the fonts of the loaded style objects, the first of each file name.
void prepare(NQModelLoadOperationContext& context, NQCustomFontsDownloadOperation& download) {
    std::shared_ptr<NQApplicationModel> application = context.applicationModel();
    if (context.error() || !application || !application->appServerBaseUrl()) {
        return;
    }
    download.setBaseUrl(application->appServerBaseUrl()->URLByAppendingPathComponent("nqmetadata", true));
    std::vector<std::shared_ptr<NQStyleCustomFont>> fonts;
    std::set<std::string> fileNames;
    for (const auto& style : application->styleKBObjects()) {
        for (const auto& font :
             style ? style->customFonts() : std::vector<std::shared_ptr<NQStyleCustomFont>>{}) {
            if (font && fileNames.insert(font->fileName()).second) {
                fonts.push_back(font);
            }
        }
    }
    download.setCustomFonts(std::move(fonts));
}

void collect(NQModelLoadOperationContext& context, const NQCustomFontsDownloadOperation& download) {
    std::vector<std::shared_ptr<NQStyleCustomFont>> fonts = download.customFonts();
    std::map<std::string, std::filesystem::path> files;
    std::optional<NQError> failure = context.error();
    for (const auto& font : fonts) {
        std::optional<NQCustomFontsDownloadOperation::Outcome> outcome = download.resultForCustomFont(font);
        if (!outcome) {
            continue;
        }
        if (const auto* file = std::get_if<std::filesystem::path>(&*outcome)) {
            files.emplace(font->fileName(), *file);
        } else if (!failure) {
            failure = std::get<NQError>(*outcome);
        }
    }
    if (failure) {
        // Nothing is installed: no downloaded file stays behind.
        NQCustomFontsDownload::removeDownloadedFiles(files);
        if (!context.error()) {
            context.setError(*failure);
        }
        return;
    }
    if (!fonts.empty()) {
        context.setDownloadedCustomFontsByFileName(files);
    }
}

} // namespace

std::vector<std::shared_ptr<NQOperation>>
NQCustomFontsDownload::operationsForContext(const std::shared_ptr<NQModelLoadOperationContext>& context,
                                            const std::shared_ptr<NQOperation>& load,
                                            const std::shared_ptr<NQOperation>& finish) {
    auto download = std::make_shared<NQCustomFontsDownloadOperation>();
    // The steps hold the download weakly: it depends on the preparation, and a
    // block that never runs (a cancelled load) would otherwise keep both alive.
    std::weak_ptr<NQCustomFontsDownloadOperation> weakDownload = download;
    auto preparation = std::make_shared<NQBlockOperation>([context, weakDownload] {
        if (auto step = weakDownload.lock()) {
            prepare(*context, *step);
        }
    });
    auto collection = std::make_shared<NQBlockOperation>([context, weakDownload] {
        if (auto step = weakDownload.lock()) {
            collect(*context, *step);
        }
    });
    preparation->addDependency(load);
    download->addDependency(preparation);
    collection->addDependency(download);
    finish->addDependency(collection);
    return {preparation, download, collection};
}
