// Each library's umbrella header reaches every public header of that library
// (the build lists them, with the internal headers left out), and reaches no
// header that is not installed: a host that includes only the umbrella sees
// the whole library, from the build tree and from an installed package alike.
// Including it here also makes every build compile the whole library's
// headers in one translation unit, as a host does (two headers that define
// one class fail here, not first in a host).

#include "NQObjectsModel/NQObjectsModel.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <string_view>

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

// The header named by a line `#include "NQFoundation/..."` or `#include "NQObjectsModel/..."`, else none.
std::optional<std::string> libraryInclude(std::string_view line) {
    auto skipSpaces = [&line] {
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
            line.remove_prefix(1);
        }
    };
    auto take = [&line](std::string_view word) {
        if (!line.starts_with(word)) {
            return false;
        }
        line.remove_prefix(word.size());
        return true;
    };
    skipSpaces();
    if (!take("#")) {
        return std::nullopt;
    }
    skipSpaces();
    if (!take("include")) {
        return std::nullopt;
    }
    skipSpaces();
    if (!take("\"")) {
        return std::nullopt;
    }
    const std::string_view header = line.substr(0, line.find('"'));
    if (header.size() == line.size() ||
        (!header.starts_with("NQFoundation/") && !header.starts_with("NQObjectsModel/"))) {
        return std::nullopt;
    }
    return std::string(header);
}

// The library headers that `header` includes, directly or through others.
std::set<std::string> headersReachedFrom(const std::string& header) {
    std::set<std::string> reached{header};
    std::deque<std::string> pending{header};
    while (!pending.empty()) {
        std::ifstream stream(std::filesystem::path(NQ_SOURCE_DIR) / pending.front());
        pending.pop_front();
        for (std::string line; std::getline(stream, line);) {
            if (std::optional<std::string> included = libraryInclude(line);
                included && reached.insert(*included).second) {
                pending.push_back(*included);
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
            << ": run scripts/update-umbrella-headers, or list it among the internal headers of " << GetParam().library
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
