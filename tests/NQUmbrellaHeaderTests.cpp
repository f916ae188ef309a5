// Each library's umbrella header reaches every public header of that library
// (the build lists them, with the internal headers left out), and reaches no
// header that is not installed: a host that includes only the umbrella sees
// the whole library, from the build tree and from an installed package alike.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace {

struct UmbrellaCase {
    std::string library;
    std::string umbrella;
};

void PrintTo(const UmbrellaCase& testCase, std::ostream* stream) {
    *stream << testCase.library;
}

std::set<std::string> readLines(const std::filesystem::path& file) {
    std::set<std::string> lines;
    std::ifstream stream(file);
    for (std::string line; std::getline(stream, line);) {
        if (!line.empty()) {
            lines.insert(line);
        }
    }
    return lines;
}

std::set<std::string> publicHeaders(const std::string& library) {
    return readLines(std::filesystem::path(NQ_PUBLIC_HEADER_LISTS_DIR) / (library + ".txt"));
}

// The library headers that `header` includes, directly or through others.
std::set<std::string> headersReachedFrom(const std::string& header) {
    static const std::regex libraryInclude(
        R"re(^\s*#\s*include\s*"((NQFoundation|NQObjectsModel)/[^"]+)")re");
    std::set<std::string> reached{header};
    std::deque<std::string> pending{header};
    while (!pending.empty()) {
        std::ifstream stream(std::filesystem::path(NQ_SOURCE_DIR) / pending.front());
        pending.pop_front();
        for (std::string line; std::getline(stream, line);) {
            std::smatch match;
            if (std::regex_search(line, match, libraryInclude) && reached.insert(match[1]).second) {
                pending.push_back(match[1]);
            }
        }
    }
    return reached;
}

class NQUmbrellaHeaderTest : public testing::TestWithParam<UmbrellaCase> {};

TEST_P(NQUmbrellaHeaderTest, ReachesEveryPublicHeaderOfItsLibrary) {
    const std::set<std::string> listed = publicHeaders(GetParam().library);
    ASSERT_TRUE(listed.contains(GetParam().umbrella))
        << "the build lists no public headers of " << GetParam().library;
    const std::set<std::string> reached = headersReachedFrom(GetParam().umbrella);
    for (const std::string& header : listed) {
        EXPECT_TRUE(reached.contains(header))
            << header << " is not reachable from " << GetParam().umbrella
            << ": include it there, or list it among the internal headers of " << GetParam().library
            << " in CMakeLists.txt";
    }
}

TEST_P(NQUmbrellaHeaderTest, ReachesOnlyInstalledHeaders) {
    std::set<std::string> installed = publicHeaders("NQFoundation");
    installed.merge(publicHeaders("NQObjectsModel"));
    for (const std::string& header : headersReachedFrom(GetParam().umbrella)) {
        EXPECT_TRUE(installed.contains(header))
            << header << " is reached from " << GetParam().umbrella
            << " but is internal or missing: a public header may not include it";
    }
}

INSTANTIATE_TEST_SUITE_P(Libraries, NQUmbrellaHeaderTest,
                         testing::Values(UmbrellaCase{"NQFoundation", "NQFoundation/NQFoundation.h"},
                                         UmbrellaCase{"NQObjectsModel", "NQObjectsModel/NQObjectsModel.h"}),
                         [](const testing::TestParamInfo<UmbrellaCase>& info) { return info.param.library; });

} // namespace
