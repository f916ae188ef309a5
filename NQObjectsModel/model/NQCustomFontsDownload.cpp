/*
 * Goes through the downloaded files or a font folder one entry at a time, carrying on whatever
 * result each entry gives.
 */
#include "NQObjectsModel/model/NQCustomFontsDownload.h"

#include "NQFoundation/files/NQFiles.h"
#include "NQFoundation/fonts/NQFontRegistry.h"

#include <system_error>

void NQCustomFontsDownload::removeDownloadedFiles(const std::map<std::string, std::filesystem::path>& files) {
    for (const auto& [fileName, file] : files) {
        (void)NQFiles::removeItem(file);
    }
}

void NQCustomFontsDownload::registerFontsInDirectory(const std::filesystem::path& directory) {
    std::error_code error;
    // A folder that cannot be opened gives the end iterator, so nothing is registered; subfolders
    // are not entered.
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        if (entry.is_regular_file(error)) {
            (void)NQFontRegistry::registerFontFile(entry.path());
        }
    }
}
