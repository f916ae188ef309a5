/*
 * Checks the rules that keep a path inside a given folder, first by spelling and then by where
 * links lead. Tables pair an input with whether it must be accepted. Single names, relative paths
 * and finished paths are checked by separate functions, and a path accepted by one is passed to
 * isInsideFolder as a cross-check.
 */
#include "NQFoundation/files/NQSafePath.h"
#include "NQFoundation/files/NQTemporaryFolder.h"

#include <gtest/gtest.h>

namespace {

struct SegmentCase {
    // A std::string, not a character pointer, so that a case can carry a zero byte: "a\0b" with
    // length 3 keeps its last letter.
    std::string segment;
    bool accepted;
};

TEST(NQSafePathTests, checkSegmentAcceptsOnlySingleSegments) {
    const SegmentCase cases[] = {
        {"main.nqapp.json", true},  {"..name", true},         {"name..", true},     {".hidden", true},
        {"with space", true},       {"ünïcode", true},        {"", false},          {".", false},
        {"..", false},              {"a/b", false},           {"/a", false},        {"a/", false},
        {"a\\b", false},            {"..\\x", false},         {std::string("a\0b", 3), false},
    };
    for (const auto& testCase : cases) {
        auto error = NQSafePath::checkSegment(testCase.segment);
        EXPECT_EQ(!error.has_value(), testCase.accepted) << NQSafePath::quotedForMessage(testCase.segment);
        if (error) {
            EXPECT_TRUE(error->isModelError());
            // The message must quote the refused name in its escaped form.
            EXPECT_NE(error->developerDescription()->find(NQSafePath::quotedForMessage(testCase.segment)),
                      std::string::npos);
        }
    }
}

TEST(NQSafePathTests, quotedForMessageEscapesControlBytesAndShortens) {
    // The length 4 counts the zero byte and the newline; without it the text would end after the
    // first letter.
    EXPECT_EQ(NQSafePath::quotedForMessage(std::string("a\0b\n", 4)), "'a\\x00b\\x0A'");
    auto quoted = NQSafePath::quotedForMessage(std::string(1000, 'x'));
    EXPECT_LT(quoted.size(), 300u);
    EXPECT_TRUE(quoted.ends_with("...'"));
}

TEST(NQSafePathTests, pathInsideFolderChecksEverySegment) {
    auto folder = NQTemporaryFolder::create().value();
    // One trailing slash is allowed here, though checkSegment refuses "a/". An empty segment
    // elsewhere, as in "a//b", is not.
    const SegmentCase cases[] = {
        {"a.json", true},    {"dir/", true},      {"dir/sub/file", true}, {"../x", false},
        {"a/../../x", false}, {"a/./b", false},   {"/etc/passwd", false}, {"a//b", false},
        {"", false},          {"a\\..\\b", false}, {"/", false},
    };
    for (const auto& testCase : cases) {
        auto path = NQSafePath::pathInsideFolder(folder.path(), testCase.segment);
        EXPECT_EQ(path.has_value(), testCase.accepted) << testCase.segment;
        if (path) {
            EXPECT_TRUE(NQSafePath::isInsideFolder(*path, folder.path()));
        }
    }
}

TEST(NQSafePathTests, linksLeadingOutsideAreRefused) {
    auto folder = NQTemporaryFolder::create().value();
    auto outside = NQTemporaryFolder::create().value();
    std::filesystem::create_directory_symlink(outside.path(), folder.path() / "escape");

    // "escape" is a valid name by its spelling, so the refusal has to come from following the
    // link.
    EXPECT_FALSE(NQSafePath::pathByAppendingSegment(folder.path(), "escape"));
    EXPECT_FALSE(NQSafePath::pathInsideFolder(folder.path(), "escape/file"));
    auto inside = NQSafePath::pathByAppendingSegment(folder.path(), "plain");
    ASSERT_TRUE(inside);
    EXPECT_EQ(*inside, folder.path() / "plain");
}

TEST(NQSafePathTests, isInsideFolderComparesWholeSegments) {
    EXPECT_TRUE(NQSafePath::isInsideFolder("/tmp/folder/x", "/tmp/folder"));
    // The folder counts as inside itself, with or without a trailing slash.
    EXPECT_TRUE(NQSafePath::isInsideFolder("/tmp/folder", "/tmp/folder/"));
    EXPECT_FALSE(NQSafePath::isInsideFolder("/tmp/folderx/y", "/tmp/folder"));
    // With ".." applied the path is /tmp/other, although its text starts with the folder's.
    EXPECT_FALSE(NQSafePath::isInsideFolder("/tmp/folder/../other", "/tmp/folder"));
}

} // namespace
