#pragma once

#include <memory>
#include <optional>
#include <string>

class NQApplication;

// The host's folders for the library's files: documents, application
// support and caches, for the whole program or for one application. Each
// answers a folder path, or none when the host has no such folder; the forms
// with createIfNeeded make the folder when it is missing (the others do too).
class NQApplicationStorageService {
public:
    virtual ~NQApplicationStorageService() = default;

    virtual std::optional<std::string> applicationDocumentsDirectory() const = 0;
    virtual std::optional<std::string>
    applicationDocumentsDirectoryForApplication(const std::shared_ptr<NQApplication>& application) const = 0;
    virtual std::optional<std::string>
    applicationDocumentsDirectoryForApplication(const std::shared_ptr<NQApplication>& application,
                                                bool createIfNeeded) const = 0;
    virtual std::optional<std::string> applicationAppSupportDirectory() const = 0;
    virtual std::optional<std::string>
    applicationAppSupportDirectoryForApplication(const std::shared_ptr<NQApplication>& application) const = 0;
    virtual std::optional<std::string>
    applicationAppSupportDirectoryForApplication(const std::shared_ptr<NQApplication>& application,
                                                 bool createIfNeeded) const = 0;
    virtual std::optional<std::string> applicationCachesDirectory() const = 0;
    virtual std::optional<std::string>
    applicationCachesDirectoryForApplication(const std::shared_ptr<NQApplication>& application) const = 0;
    virtual std::optional<std::string>
    applicationCachesDirectoryForApplication(const std::shared_ptr<NQApplication>& application,
                                             bool createIfNeeded) const = 0;
};
