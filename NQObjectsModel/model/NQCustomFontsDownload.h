#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

class NQModelLoadOperationContext;
class NQOperation;

// The custom-font steps of a load of an application that is not embedded:
// a preparation that names the fonts of the loaded style objects and where
// they lie on the server, their download (NQCustomFontsDownloadOperation), and
// a collection that hands the downloaded files to the finish step, where the
// model manager installs and registers them. One failed font fails the load.
class NQCustomFontsDownload {
public:
    NQCustomFontsDownload() = delete;

    // The three operations, in the order to queue them: the preparation
    // depends on the load, the download on it, the collection on the
    // download, and the finish on the collection. Defined with the style
    // objects that declare the fonts (styles/NQCustomFontsDownload+StyleObjects.cpp).
    static std::vector<std::shared_ptr<NQOperation>>
    operationsForContext(const std::shared_ptr<NQModelLoadOperationContext>& context,
                         const std::shared_ptr<NQOperation>& load,
                         const std::shared_ptr<NQOperation>& finish);

    // Removes downloaded files that are not going to be installed.
    static void removeDownloadedFiles(const std::map<std::string, std::filesystem::path>& files);
    // Registers every font file of the folder for the process's font lookups.
    static void registerFontsInDirectory(const std::filesystem::path& directory);
};
