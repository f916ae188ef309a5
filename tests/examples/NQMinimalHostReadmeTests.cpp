// The README's usage section shows the smallest host as it is in
// examples/minimal-host, the code CI builds against an installed package.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string contentsOf(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::stringstream contents;
    contents << stream.rdbuf();
    return contents.str();
}

TEST(NQMinimalHost, TheReadmeShowsItsCodeAsItIs) {
    const std::filesystem::path source = std::filesystem::path(NQ_SOURCE_DIR);
    const std::string code = contentsOf(source / "examples" / "minimal-host" / "main.cpp");
    ASSERT_FALSE(code.empty());
    EXPECT_NE(contentsOf(source / "README.md").find("```cpp\n" + code + "```\n"), std::string::npos)
        << "README.md shows examples/minimal-host/main.cpp whole in a cpp block: copy it there again";
}

} // namespace
