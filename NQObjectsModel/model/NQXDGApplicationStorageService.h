#pragma once

#include "NQObjectsModel/model/NQApplicationStorageService.h"

#include <filesystem>
#include <string>

// An application-storage service for hosts on this platform: documents and
// application support under a data folder, caches under a caches folder,
// each application in a folder of its own below them. The standard folders
// are those of the XDG base-directory convention; hosts and tests may name
// others. A host registers it like any service.
class NQXDGApplicationStorageService : public NQApplicationStorageService {
public:
    // "<data home>/<program>" and "<cache home>/<program>" (NQXDGDirectories).
    NQXDGApplicationStorageService();
    NQXDGApplicationStorageService(std::filesystem::path dataFolder, std::filesystem::path cachesFolder);

    const std::filesystem::path& dataFolder() const { return _dataFolder; }
    const std::filesystem::path& cachesFolder() const { return _cachesFolder; }

    // "<data>/Documents", "<data>/Application Support" and "<caches>"; with an
    // application, its folder below them (applicationFolderName).
    std::optional<std::string> applicationDocumentsDirectory() const override;
    std::optional<std::string> applicationDocumentsDirectoryForApplication(
        const std::shared_ptr<NQApplication>& application) const override;
    std::optional<std::string>
    applicationDocumentsDirectoryForApplication(const std::shared_ptr<NQApplication>& application,
                                                bool createIfNeeded) const override;
    std::optional<std::string> applicationAppSupportDirectory() const override;
    std::optional<std::string> applicationAppSupportDirectoryForApplication(
        const std::shared_ptr<NQApplication>& application) const override;
    std::optional<std::string>
    applicationAppSupportDirectoryForApplication(const std::shared_ptr<NQApplication>& application,
                                                 bool createIfNeeded) const override;
    std::optional<std::string> applicationCachesDirectory() const override;
    std::optional<std::string> applicationCachesDirectoryForApplication(
        const std::shared_ptr<NQApplication>& application) const override;
    std::optional<std::string>
    applicationCachesDirectoryForApplication(const std::shared_ptr<NQApplication>& application,
                                             bool createIfNeeded) const override;

    // One path segment naming an application: the letters, digits, "-" and
    // "_" of its lower-cased main entry point's name (at most 64), "-", and 16
    // hexadecimal digits of a hash of its server base URL, entry-point type
    // and lower-cased entry-point name that is the same in every process, so
    // an application finds its files again after a restart. "default" for none.
    static std::string applicationFolderName(const std::shared_ptr<NQApplication>& application);

private:
    std::optional<std::string> directory(const std::filesystem::path& base,
                                         const std::shared_ptr<NQApplication>& application,
                                         bool forApplication, bool createIfNeeded) const;

    std::filesystem::path _dataFolder;
    std::filesystem::path _cachesFolder;
};
