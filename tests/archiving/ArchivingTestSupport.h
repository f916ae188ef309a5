/*
 * Lets archiving tests work on real files: gtest calls SetUp before each test body and TearDown
 * after it, so a test finds its folder and registry ready.
 */
#pragma once

#include "ArchivingTestClasses.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

// A fresh folder per test, removed afterwards, and a registry holding the test classes only.
class ArchivingTest : public testing::Test {
protected:
    void SetUp() override {
        std::random_device seed;
        // The process id and a random number keep tests that run at the same time out of each
        // other's folders.
        _folder = std::filesystem::temp_directory_path() /
                  ("nq-archiving-" + std::to_string(getpid()) + "-" + std::to_string(seed()));
        std::filesystem::create_directories(_folder);
        // ArchTestFailing and ArchTestPlain are not registered by this call.
        registerArchivingTestClasses(registry);
    }
    void TearDown() override {
        // With an error code, a failed removal does not throw.
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }

    const std::filesystem::path& folder() const { return _folder; }

    static std::vector<uint8_t> readBytes(const std::filesystem::path& path) {
        // A file that cannot be opened reads as an empty vector.
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void writeBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    NQCodingRegistry registry;

private:
    std::filesystem::path _folder;
};
