#pragma once

#include "NQFoundation/bundle/NQBundle.h"
#include "NQFoundation/bundle/NQUndocumentedConfig.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

// A fresh folder for one test, removed afterwards.
class NQTemporaryFolder {
public:
    NQTemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "nq-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            throw std::runtime_error("mkdtemp failed");
        }
        _path = pattern;
    }
    ~NQTemporaryFolder() {
        std::error_code error;
        std::filesystem::remove_all(_path, error);
    }
    NQTemporaryFolder(const NQTemporaryFolder&) = delete;
    NQTemporaryFolder& operator=(const NQTemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }

    std::filesystem::path write(const std::filesystem::path& relative, std::string_view content) const {
        std::filesystem::path file = _path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
        return file;
    }

private:
    std::filesystem::path _path;
};

// An XML information property list whose dictionary holds the given members (already XML).
inline std::string NQInfoPlistXML(std::string_view members) {
    return std::string(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
)") + std::string(members) + "\n</dict>\n</plist>\n";
}

// Makes a main bundle from an information list for the length of a test and
// restores the default main bundle and fresh switches afterwards.
class NQMainBundleScope {
public:
    explicit NQMainBundleScope(std::string_view infoMembers) {
        _folder.write(std::string(NQBundle::infoPropertyListFileName), NQInfoPlistXML(infoMembers));
        auto bundle = NQBundle::bundleWithPath(_folder.path());
        if (!bundle) {
            throw std::runtime_error(bundle.error().description());
        }
        NQBundle::setMainBundle(*bundle);
        NQUndocumentedConfig::resetForTesting();
    }
    ~NQMainBundleScope() {
        NQBundle::setMainBundle(nullptr);
        NQUndocumentedConfig::resetForTesting();
    }
    NQMainBundleScope(const NQMainBundleScope&) = delete;
    NQMainBundleScope& operator=(const NQMainBundleScope&) = delete;

    const NQTemporaryFolder& folder() const { return _folder; }

private:
    NQTemporaryFolder _folder;
};
