/*
 * Pins down how NQURL parses, resolves, extends and converts addresses, mostly through tables of
 * input and expected text. Parsing keeps the text as written, including letter case, escapes and
 * dot segments; decoding happens only in accessors such as path() and lastPathComponent().
 * Resolving against a base does remove dot segments. Of the two ways to append a name, the general
 * one escapes what it is given, while the metadata one also refuses names that could lead out of
 * the base folder.
 */
#include "NQFoundation/net/NQURL.h"

#include <gtest/gtest.h>

namespace {

NQURL url(std::string_view text) {
    auto parsed = NQURL::URLWithString(text);
    EXPECT_TRUE(parsed) << text;
    return parsed ? *parsed : *NQURL::URLWithString("invalid:");
}

TEST(NQURLTests, componentsKeepTheTextAsWritten) {
    struct Case {
        std::string text;
        std::string scheme;
        std::optional<std::string> host;
        std::optional<uint16_t> port;
        std::string encodedPath;
        std::optional<std::string> query;
        std::optional<std::string> fragment;
    };
    // The host comes without user information and without the brackets of an IPv6 address. Text
    // without a scheme is accepted as a relative URL whose scheme is empty.
    const Case cases[] = {
        {"HTTP://Example.COM:8080/A%20b/c/?x=1#Top", "HTTP", "Example.COM", 8080, "/A%20b/c/", "x=1", "Top"},
        {"https://h", "https", "h", std::nullopt, "", std::nullopt, std::nullopt},
        {"http://user:pw@h:1/p", "http", "h", 1, "/p", std::nullopt, std::nullopt},
        {"http://[::1]:9/x", "http", "::1", 9, "/x", std::nullopt, std::nullopt},
        {"file:///tmp/a%20b.json", "file", "", std::nullopt, "/tmp/a%20b.json", std::nullopt, std::nullopt},
        {"mailto:someone@example.com", "mailto", std::nullopt, std::nullopt, "someone@example.com", std::nullopt,
         std::nullopt},
        {"docs/a.json?v=2", "", std::nullopt, std::nullopt, "docs/a.json", "v=2", std::nullopt},
        {"http://h/a/../b/./c", "http", "h", std::nullopt, "/a/../b/./c", std::nullopt, std::nullopt},
    };
    for (const auto& testCase : cases) {
        auto parsed = url(testCase.text);
        EXPECT_EQ(parsed.absoluteString(), testCase.text);
        EXPECT_EQ(parsed.scheme(), testCase.scheme) << testCase.text;
        EXPECT_EQ(parsed.host(), testCase.host) << testCase.text;
        EXPECT_EQ(parsed.port(), testCase.port) << testCase.text;
        EXPECT_EQ(parsed.percentEncodedPath(), testCase.encodedPath) << testCase.text;
        EXPECT_EQ(parsed.query(), testCase.query) << testCase.text;
        EXPECT_EQ(parsed.fragment(), testCase.fragment) << testCase.text;
    }
}

TEST(NQURLTests, invalidTextGivesNoURL) {
    // In order: a raw space in the path, an escape that is not hexadecimal, a port above 65535, a
    // space in the scheme, and a raw control character.
    for (std::string_view text : {"http://h/a b", "http://h/%zz", "http://h:99999/", "ht tp://h/", "http://h/\x01"}) {
        EXPECT_FALSE(NQURL::URLWithString(text)) << text;
    }
}

TEST(NQURLTests, decodedPathAndLastComponent) {
    auto parsed = url("http://h/meta/My%20App.ios.nqqv");
    EXPECT_EQ(parsed.path(), "/meta/My App.ios.nqqv");
    EXPECT_EQ(parsed.lastPathComponent(), "My App.ios.nqqv");
    EXPECT_EQ(parsed.pathExtension(), "nqqv");
    // A trailing slash does not count as an empty last component, and a leading dot alone does not
    // start an extension.
    EXPECT_EQ(url("http://h/folder/").lastPathComponent(), "folder");
    EXPECT_EQ(url("http://h/.profile").pathExtension(), "");
    EXPECT_TRUE(url("http://h/folder/").hasDirectoryPath());
    EXPECT_FALSE(url("http://h/file").hasDirectoryPath());
}

TEST(NQURLTests, relativeResolutionFollowsRFC3986) {
    auto base = url("http://a/b/c/d;p?q");
    // A relative path replaces what follows the base's last slash, so "g" turns /b/c/d;p into
    // /b/c/g. "../../../g" climbs from /b/c/ past the root; the surplus step is dropped, giving
    // /g. "?y" keeps the path and replaces only the query.
    const std::pair<std::string, std::string> cases[] = {
        {"g", "http://a/b/c/g"},   {"./g", "http://a/b/c/g"},   {"g/", "http://a/b/c/g/"},
        {"/g", "http://a/g"},      {"//g", "http://g"},         {"?y", "http://a/b/c/d;p?y"},
        {"g?y#s", "http://a/b/c/g?y#s"}, {"..", "http://a/b/"}, {"../g", "http://a/b/g"},
        {"../../../g", "http://a/g"}, {"https://other/x", "https://other/x"},
    };
    for (const auto& [relative, expected] : cases) {
        auto resolved = NQURL::URLWithString(relative, base);
        ASSERT_TRUE(resolved) << relative;
        EXPECT_EQ(resolved->absoluteString(), expected) << relative;
    }
    // The trailing slash matters for resolution: without it the last segment, nqmetadata, would be
    // replaced by the document's name.
    auto metadataBase = url("https://server:8443/app/nqmetadata/");
    EXPECT_EQ(NQURL::URLWithString("main.nqapp.json", metadataBase)->absoluteString(),
              "https://server:8443/app/nqmetadata/main.nqapp.json");
    // A base that has no scheme itself cannot make a reference absolute, so nothing is returned.
    EXPECT_FALSE(NQURL::URLWithString("g", url("relative/base")));
}

TEST(NQURLTests, appendingPathComponentEncodesOneSegment) {
    // The flag adds a trailing slash, and a slash already ending the base is not doubled. The
    // component goes into the path, ahead of query and fragment. Separators and percent signs in
    // it are escaped, so "x/y?z#w%" remains a single segment, and "ü" becomes its two UTF-8 bytes.
    const std::tuple<std::string, std::string, bool, std::string> cases[] = {
        {"http://h/app", "nqmetadata", true, "http://h/app/nqmetadata/"},
        {"http://h/app/", "nqmetadata", true, "http://h/app/nqmetadata/"},
        {"http://h", "x", false, "http://h/x"},
        {"http://h/a?q=1#f", "b c", false, "http://h/a/b%20c?q=1#f"},
        {"http://h/a/", "x/y?z#w%", false, "http://h/a/x%2Fy%3Fz%23w%25"},
        {"http://h/a/", "ü", false, "http://h/a/%C3%BC"},
        {"file:///tmp/", "a b", false, "file:///tmp/a%20b"},
    };
    for (const auto& [base, component, isDirectory, expected] : cases) {
        EXPECT_EQ(url(base).URLByAppendingPathComponent(component, isDirectory).absoluteString(), expected)
            << base << " + " << component;
    }
}

TEST(NQURLTests, metadataSegmentsAreAppendedBelowTheBaseOrRefused) {
    auto base = url("https://server:8443/app/nqmetadata/");
    // The percent sign of "%2e%2e" is escaped again, so one round of decoding gives back that
    // literal name and not "..". Names with a slash, a backslash or a NUL, and empty or dot names,
    // are refused. The NUL case passes its length of 9, since a plain literal would end after
    // "doc".
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"main.nqapp.json", "https://server:8443/app/nqmetadata/main.nqapp.json"},
        {"Work With Items.panel.json", "https://server:8443/app/nqmetadata/Work%20With%20Items.panel.json"},
        {"a?b#c.json", "https://server:8443/app/nqmetadata/a%3Fb%23c.json"},
        {"%2e%2e", "https://server:8443/app/nqmetadata/%252e%252e"},
        {"..", std::nullopt},
        {".", std::nullopt},
        {"", std::nullopt},
        {"../secret.json", std::nullopt},
        {"sub/doc.json", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"..\\doc.json", std::nullopt},
        {std::string("doc\0.json", 9), std::nullopt},
        {"//evil.example/x", std::nullopt},
    };
    for (const auto& [name, expected] : cases) {
        auto appended = base.URLByAppendingMetadataSegment(name);
        // Has to be an ASSERT: the branches below dereference the expected text or read the error,
        // which is valid only if both sides agree.
        ASSERT_EQ(appended.has_value(), expected.has_value()) << name;
        if (appended) {
            EXPECT_EQ(appended->absoluteString(), *expected);
            EXPECT_EQ(appended->host(), base.host());
            EXPECT_EQ(appended->port(), base.port());
        } else {
            EXPECT_TRUE(appended.error().isModelError());
            auto description = appended.error().developerDescription().value_or("");
            EXPECT_NE(description.find("'"), std::string::npos) << description;
        }
    }
    // The loop only looks for a quotation mark; this checks that the refused name itself stands
    // between the quotes.
    EXPECT_NE(base.URLByAppendingMetadataSegment("..").error().developerDescription()->find("'..'"),
              std::string::npos);
    // A base without a trailing "/" is taken as a folder all the same.
    EXPECT_EQ(url("http://h/app/nqmetadata").URLByAppendingMetadataSegment("x.json")->absoluteString(),
              "http://h/app/nqmetadata/x.json");
}

TEST(NQURLTests, filePathsRoundTrip) {
    // The second path contains "#" and "?". Left unescaped, they would be read as fragment and
    // query when the text is parsed again, and the path would come back cut short.
    const std::string paths[] = {"/tmp/plain.json", "/tmp/with space/é #1?.json", "/"};
    for (const auto& path : paths) {
        auto fileURL = NQURL::fileURLWithPath(path);
        EXPECT_TRUE(fileURL.isFileURL());
        EXPECT_TRUE(fileURL.absoluteString().starts_with("file:///")) << fileURL.absoluteString();
        EXPECT_EQ(fileURL.filePath(), std::filesystem::path(path));
        EXPECT_EQ(NQURL::URLWithString(fileURL.absoluteString()), fileURL);
    }
    EXPECT_EQ(NQURL::fileURLWithPath("/tmp/dir", true).absoluteString(), "file:///tmp/dir/");
    EXPECT_TRUE(NQURL::fileURLWithPath("relative/file").filePath()->is_absolute());
    // The scheme is compared without regard to case, although scheme() returns it as written.
    EXPECT_TRUE(url("FILE:///x").isFileURL());
    EXPECT_FALSE(url("http://h/x").filePath());
    // An encoded NUL is valid in the URL text but cannot be part of a file path, so no path is
    // returned.
    EXPECT_FALSE(url("file:///a%00b").filePath());
}

TEST(NQURLTests, percentCoding) {
    // The flag decides whether a slash is escaped as well, for text that must stay one segment, or
    // kept as a separator.
    EXPECT_EQ(NQURL::percentEncodePathSegment("a/b c~", true), "a%2Fb%20c~");
    EXPECT_EQ(NQURL::percentEncodePathSegment("a/b c~", false), "a/b%20c~");
    EXPECT_EQ(NQURL::percentDecode("a%2Fb%20c"), "a/b c");
    // A cut-off or non-hexadecimal escape makes the whole decoding fail; no partly decoded text is
    // returned.
    EXPECT_FALSE(NQURL::percentDecode("a%2"));
    EXPECT_FALSE(NQURL::percentDecode("a%g0"));
}

} // namespace
