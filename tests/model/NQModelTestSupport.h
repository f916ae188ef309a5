/*
 * Gives a test a folder on disk that exists exactly as long as the object does.
 */
#pragma once

#include "NQObjectsModel/model/NQModel.h"
#include "support/NQArchiveTestSupport.h"
#include "support/NQScopedLibraryState.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace nqtest {

// A fresh, empty folder for one test, removed afterwards.
class TemporaryFolder {
public:
    TemporaryFolder() {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        // Suite, test and process id make up the name, so test processes running side by side do
        // not share a folder. There has to be a running test, as its name is read here.
        _path = std::filesystem::temp_directory_path() / ("nq-" + std::string(test->test_suite_name()) + "-" +
                                                          test->name() + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TemporaryFolder() {
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    // A copy would remove the same folder a second time, possibly while the other object still
    // uses it.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

} // namespace nqtest
