/*
 * Checks how NQBundle loads its information list, finds resources without leaving its folder, and
 * stands in as the main bundle. Tests that need files lay them out in an NQTestFolder and then
 * open the folder with bundleWithPath. That call gives a result holding a shared pointer, so a
 * test checks the result first and reaches the bundle through a second dereference.
 */
#include "NQFoundation/bundle/NQBundle.h"
#include "NQFoundation/files/NQFileErrors.h"

#include "bundle/NQBundleTestSupport.h"
#include "support/NQScopedPlatformState.h"

#include <gtest/gtest.h>
#include <plist/plist.h>
#include <sys/stat.h>

TEST(NQBundle, ReadsAnXMLInformationList) {
    NQTestFolder folder;
    folder.write("Info.plist", NQInfoPlistXML(R"(<key>CFBundleIdentifier</key><string>com.example.app</string>
<key>NQDefaultServerAddress</key><string>https://example.com/app</string>
<key>Count</key><integer>3</integer>
<key>Enabled</key><true/>)"));
    auto bundle = NQBundle::bundleWithPath(folder.path());
    ASSERT_TRUE(bundle) << bundle.error().description();
    EXPECT_EQ((*bundle)->bundleIdentifier(), "com.example.app");
    EXPECT_EQ((*bundle)->objectForInfoDictionaryKey("NQDefaultServerAddress"),
              NQValue::string("https://example.com/app"));
    EXPECT_EQ((*bundle)->objectForInfoDictionaryKey("Count"), NQValue::integer(3));
    EXPECT_EQ((*bundle)->objectForInfoDictionaryKey("Enabled"), NQValue::boolean(true));
    // A key that is not in the list gives an absent value, not an error.
    EXPECT_TRUE((*bundle)->objectForInfoDictionaryKey("Missing").isAbsent());
}

TEST(NQBundle, ReadsABinaryInformationList) {
    NQTestFolder folder;
    plist_t root = plist_new_dict();
    plist_dict_set_item(root, "NQDefaultServerMainEntryPoint", plist_new_string("Main"));
    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(root, &bytes, &length);
    // The file name is the same as for XML, so the format has to be told from the content. The
    // explicit length matters because binary data can contain zero bytes.
    folder.write("Info.plist", std::string_view(bytes, length));
    plist_to_bin_free(bytes);
    plist_free(root);

    auto bundle = NQBundle::bundleWithPath(folder.path());
    ASSERT_TRUE(bundle) << bundle.error().description();
    EXPECT_EQ((*bundle)->objectForInfoDictionaryKey("NQDefaultServerMainEntryPoint"),
              NQValue::string("Main"));
    // The list has just one key, so the bundle loads without an identifier and reports none.
    EXPECT_FALSE((*bundle)->bundleIdentifier());
}

// A folder without Info.plist is still a bundle, with an empty dictionary that callers can query
// as usual. A list that is present but cut off in the middle is an error, so damage is not
// mistaken for absence.
TEST(NQBundle, MissingListIsEmptyButBrokenListOrMissingFolderIsAnError) {
    NQTestFolder folder;
    auto empty = NQBundle::bundleWithPath(folder.path());
    ASSERT_TRUE(empty);
    EXPECT_TRUE((*empty)->infoDictionary().isDictionary());
    EXPECT_EQ((*empty)->infoDictionary().size(), 0u);

    folder.write("Info.plist", "<plist><dict><key>a</key>");
    EXPECT_FALSE(NQBundle::bundleWithPath(folder.path()));
    folder.write("Info.plist",
                 NQInfoPlistXML("").replace(NQInfoPlistXML("").find("<dict>"), 14, "<array></array>"));
    EXPECT_FALSE(NQBundle::bundleWithPath(folder.path()));
    EXPECT_FALSE(NQBundle::bundleWithPath(folder.path() / "nowhere"));
}

// The second path names a file that does exist, and a valid list at that, so the two failures need
// different texts. The whole text is compared, including the path.
TEST(NQBundle, APathThatIsNoFolderIsAnErrorThatSaysWhy) {
    NQTestFolder folder;
    const std::filesystem::path file = folder.write("Info.plist", NQInfoPlistXML(""));
    const std::pair<std::filesystem::path, std::string> cases[] = {
        {folder.path() / "nowhere",
         "The bundle folder " + (folder.path() / "nowhere").string() + " does not exist."},
        {file, "The bundle folder " + file.string() + " is a file, not a folder."},
    };
    for (const auto& [path, text] : cases) {
        auto bundle = NQBundle::bundleWithPath(path);
        ASSERT_FALSE(bundle) << path;
        EXPECT_EQ(bundle.error().localizedDescription(), text);
    }
}

TEST(NQBundle, FindsResourcesInsideTheBundleOnly) {
    NQTestFolder outside;
    outside.write("secret.crt", "outside");
    NQTestFolder folder;
    folder.write("superapp.crt", "certificate");
    folder.write("metadata/main.json", "{}");
    folder.write("README", "no extension");
    // This link lies in the bundle but leads to a file outside it, and must be refused below as
    // "linked". The next one stays inside and must work.
    std::filesystem::create_symlink(outside.path() / "secret.crt", folder.path() / "linked.crt");
    std::filesystem::create_symlink(folder.path() / "superapp.crt", folder.path() / "alias.crt");
    auto bundle = *NQBundle::bundleWithPath(folder.path());

    auto certificate = bundle->pathForResource("superapp", "crt");
    ASSERT_TRUE(certificate);
    // The result is a resolved path. The temporary folder may itself be reached through a link, so
    // the expected path is resolved as well.
    EXPECT_EQ(*certificate, std::filesystem::canonical(folder.path() / "superapp.crt"));
    // A link that stays inside the bundle finds its target.
    EXPECT_EQ(bundle->pathForResource("alias", "crt"), certificate);
    // So does a bundle named through a link to its folder.
    std::filesystem::create_symlink(folder.path(), outside.path() / "bundle-link");
    EXPECT_EQ((*NQBundle::bundleWithPath(outside.path() / "bundle-link"))->pathForResource("superapp", "crt"),
              certificate);
    EXPECT_TRUE(bundle->pathForResource("main", "json", "metadata"));
    // An empty extension means the name is used as it stands, with no dot added.
    EXPECT_TRUE(bundle->pathForResource("README", ""));
    // What it finds in the folder itself is read, through a link that stays inside too.
    auto contents = [&](const char* name, const char* extension) {
        NQResult<std::vector<uint8_t>> bytes = bundle->contentsOfResource(name, extension, 1024);
        return bytes ? std::string(bytes->begin(), bytes->end()) : bytes.error().description();
    };
    EXPECT_EQ(contents("superapp", "crt"), "certificate");
    EXPECT_EQ(contents("alias", "crt"), "certificate");
    EXPECT_EQ(contents("README", ""), "no extension");
    // The size limit holds on the short way as on the long one.
    for (const char* name : {"superapp", "alias"}) {
        // "certificate" is 11 bytes long, so a limit of 4 must give an error and not a shortened
        // result. The name "alias" takes the same check through a link.
        NQResult<std::vector<uint8_t>> bytes = bundle->contentsOfResource(name, "crt", 4);
        ASSERT_FALSE(bytes) << name;
        EXPECT_EQ(bytes.error().code(), NQFileReadTooLargeError) << name;
    }
    // A FIFO put in place of a file is not waited on.
    ASSERT_EQ(mkfifo((folder.path() / "fifo.crt").c_str(), 0600), 0);

    struct Case {
        const char* name;
        const char* extension;
        const char* subdirectory;
    };
    // Several cases name files that exist, so that only the form of the request can be the reason
    // for refusal: superapp.crt is there, but "/" is no valid subdirectory, and main.json is in
    // metadata, but "/metadata" is absolute. "metadata" without an extension is a folder, not a
    // file.
    const Case refused[] = {
        {"missing", "crt", ""},
        {"../superapp", "crt", ""},
        {"superapp", "crt", "/"},
        {"main", "json", "../"},
        {"main", "json", "/metadata"},
        {"superapp", "../crt", ""},
        {"..", "", ""},
        {"", "crt", ""},
        {"linked", "crt", ""},
        {"metadata", "", ""},
        {"sub\\name", "crt", ""},
        {"main", "json", "metadata/.."},
        {"fifo", "crt", ""},
    };
    for (const Case& test : refused) {
        EXPECT_FALSE(bundle->pathForResource(test.name, test.extension, test.subdirectory))
            << test.name << "." << test.extension << " in " << test.subdirectory;
        // contentsOfResource is called here without a subdirectory, so only cases with an empty
        // one can be repeated through it.
        if (*test.subdirectory == '\0') {
            NQResult<std::vector<uint8_t>> bytes =
                bundle->contentsOfResource(test.name, test.extension, 1024);
            ASSERT_FALSE(bytes) << test.name << "." << test.extension;
            // Refused names report the same kind of error as a missing file, whether they are
            // malformed, lead outside or name a FIFO.
            EXPECT_TRUE(NQFileErrors::isNotFoundError(bytes.error())) << test.name << "." << test.extension;
        }
    }
}

TEST(NQBundle, MainBundleCanBeReplacedAndRestored) {
    std::shared_ptr<NQBundle> original = NQBundle::mainBundle();
    ASSERT_TRUE(original);
    // A bundle made from a dictionary needs no folder on disk, so the path may lead nowhere.
    auto replacement = NQBundle::bundleWithInfoDictionary(
        "/nowhere", NQValue::dictionary({{"Key", NQValue::string("value")}}));
    NQScopedMainBundle scoped(replacement);
    EXPECT_EQ(NQBundle::mainBundle(), replacement);
    EXPECT_EQ(NQBundle::mainBundle()->objectForInfoDictionaryKey("Key"), NQValue::string("value"));
    // Setting null drops the replacement and brings back the default main bundle. The paths are
    // compared below, not the pointers, so it need not be the same object as before.
    NQBundle::setMainBundle(nullptr);
    EXPECT_NE(NQBundle::mainBundle(), replacement);
    EXPECT_EQ(NQBundle::mainBundle()->bundlePath(), original->bundlePath());
}
