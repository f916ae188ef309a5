#pragma once

#include "NQFoundation/bundle/NQBundle.h"
#include "NQFoundation/bundle/NQUndocumentedConfig.h"
#include "NQFoundation/files/NQTemporaryFolder.h"
#include "support/NQScopedPlatformState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

// A fresh folder for one test, removed afterwards, with a way to put files in it.
class NQTestFolder {
public:
    NQTestFolder() : _folder(*NQTemporaryFolder::create("nq-test")) {}

    const std::filesystem::path& path() const { return _folder.path(); }

    std::filesystem::path write(const std::filesystem::path& relative, std::string_view content) const {
        std::filesystem::path file = path() / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
        return file;
    }

private:
    NQTemporaryFolder _folder;
};

// An XML information property list whose dictionary holds the given members (already XML).
inline std::string NQInfoPlistXML(std::string_view members) {
    return std::string(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
)") + std::string(members) +
           "\n</dict>\n</plist>\n";
}

// Makes a main bundle from an information list for the length of a test,
// with the bundle switches read afresh; the main bundle before and fresh
// switches come back afterwards.
class NQMainBundleScope {
public:
    explicit NQMainBundleScope(std::string_view infoMembers) : _mainBundle(bundleOf(_folder, infoMembers)) {}

    const NQTestFolder& folder() const { return _folder; }

private:
    static std::shared_ptr<NQBundle> bundleOf(const NQTestFolder& folder, std::string_view infoMembers) {
        folder.write(std::string(NQBundle::infoPropertyListFileName), NQInfoPlistXML(infoMembers));
        auto bundle = NQBundle::bundleWithPath(folder.path());
        if (!bundle) {
            throw std::runtime_error(bundle.error().description());
        }
        return *bundle;
    }

    NQTestFolder _folder;
    NQScopedMainBundle _mainBundle;
    NQScopedBundleSwitches _switches;
};
