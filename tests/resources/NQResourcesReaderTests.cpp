// The resources reader of the load: the "languages" document, one document
// per language, and the resources they make, read from real files.

#include "model/load/NQLoadTestApplications.h"
#include "model/load/NQLoadTestSupport.h"
#include "resources/NQResourcesTestSupport.h"

#include "NQFoundation/appearance/NQAppearance.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/datatypes/NQAttributeInfo.h"
#include "NQObjectsModel/model/NQApplicationModel.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/resources/NQImagesLocalization.h"
#include "NQObjectsModel/resources/NQLanguage.h"
#include "NQObjectsModel/resources/NQLocalizedImageObject.h"
#include "NQObjectsModel/resources/NQResources.h"
#include "NQObjectsModel/themes/NQTheme.h"
#include "support/NQScopedLibraryState.h"
#include "support/NQScopedPlatformState.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// The English and Arabic documents of tests/fixtures/resources.
std::map<std::string, std::string> resourcesFixtureDocuments() {
    // Keyed by file name, the form in which writeAll puts the documents into a test's folder.
    std::map<std::string, std::string> documents;
    const auto folder = std::filesystem::path(NQ_SOURCE_DIR) / "tests" / "fixtures" / "resources";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".json") {
            // Binary mode hands the bytes on unchanged, without conversion of line ends.
            std::ifstream file(entry.path(), std::ios::binary);
            std::stringstream contents;
            contents << file.rdbuf();
            documents[entry.path().filename().string()] = contents.str();
        }
    }
    return documents;
}

// Keeps the order of the resources, so tests can check order and content at once. A language
// without a name shows up as an empty string instead of vanishing from the list.
std::vector<std::string> languageNames(const NQResources& resources) {
    std::vector<std::string> names;
    for (const auto& language : resources.languages()) {
        names.push_back(language->name().value_or(""));
    }
    return names;
}

// A test writes documents into the folder, calls read() and then inspects the operation. The
// folder keeps its files between reads, so a test can change one document and read again.
class NQResourcesReaderTest : public NQLoadTest {
protected:
    // "NQImages" is required: the tests about languages give one without catalogues.
    void SetUp() override {
        NQLoadTest::SetUp();
        folder.write("NQImages.json", R"({"Resources": []})");
    }

    // Runs the reader on the documents of the test's folder.
    std::optional<NQError> read() {
        // Each read gets a new context and a new operation, so resources or a processing path from
        // an earlier read cannot be mistaken for the result of this one.
        auto context = std::make_shared<NQModelLoadOperationContext>(
            NQMakeTestApplication("https://example.com/", "Main", NQApplicationEntryPointType::WorkWith));
        operation = std::make_shared<NQApplicationModelLoadOperation>(context);
        // Cancelling comes before the load starts, so the reader meets a cancelled operation from
        // its first step.
        if (cancelFirst) {
            operation->cancel();
        }
        return operation->loadResourcesFrom(folder.fileURL(), themesToLoad);
    }
    // Valid only after read(), which creates the operation. It gives null when the read ended in
    // an error or was cancelled.
    std::shared_ptr<NQResources> resources() const { return operation->resources(); }

    void writeLanguages(const std::string& languages) { folder.write("languages.json", languages); }

    NQLoadTestFolder folder;
    std::shared_ptr<NQApplicationModelLoadOperation> operation;
    bool cancelFirst = false;
    // Names of the style objects whose image catalogues are wanted. The tests give them in lower
    // case, and they match "Carmine" and "Base" without regard to case.
    std::vector<std::string> themesToLoad;
};

TEST_F(NQResourcesReaderTest, ReadsTheLanguagesAndTheirTranslations) {
    folder.writeAll(resourcesFixtureDocuments());
    ASSERT_EQ(read(), std::nullopt);
    ASSERT_NE(resources(), nullptr);
    // The order is that of the languages document, which matters because the first language can
    // become the default.
    EXPECT_EQ(languageNames(*resources()), (std::vector<std::string>{"English", "Arabic"}));
    EXPECT_EQ(resources()->defaultLanguageName(), "English");
    EXPECT_EQ(resources()->translationType(), NQResourcesTranslationType::RunTime);

    // The lookup ignores case: the document spells the name "Arabic".
    auto arabic = resources()->languageWithName("arabic");
    ASSERT_NE(arabic, nullptr);
    EXPECT_EQ(arabic->languageCode(), "ar");
    EXPECT_EQ(arabic->countryCode(), "SA");
    EXPECT_EQ(arabic->dateFormat(), "DMY");
    EXPECT_EQ(arabic->timeFormat(), "24");
    EXPECT_EQ(arabic->translationFor("Customer"), nqtest::arabicCustomer);
    // Each language points back to the resources that own it, and the reader has to set this link.
    EXPECT_EQ(arabic->parentModelObject(), resources());
    EXPECT_EQ(resources()->languageWithName("English")->translationFor("Save"), "Save");
    // The NQImages document from SetUp lists no catalogues, and the fixture documents do not
    // replace it.
    EXPECT_TRUE(resources()->images().empty());
}

// A missing languages document is no error, unlike a missing NQImages. The default name is still
// "English" although there is no such language, so messages come back as they are, spaces
// included.
TEST_F(NQResourcesReaderTest, WithoutLanguagesDocumentThereAreNoLanguages) {
    ASSERT_EQ(read(), std::nullopt);
    ASSERT_NE(resources(), nullptr);
    EXPECT_TRUE(resources()->languages().empty());
    EXPECT_EQ(resources()->defaultLanguageName(), "English");
    EXPECT_EQ(resources()->translationType(), NQResourcesTranslationType::Unspecified);
    EXPECT_EQ(resources()->translationForMessage(" Customer "), " Customer ");
}

TEST_F(NQResourcesReaderTest, ALanguageWhoseDocumentCannotBeReadIsLeftOut) {
    // Four languages cover the outcomes: English has an empty list and is kept, Spanish is cut off
    // in the middle, French has no document at all, and German gives a single object where a list
    // is usual.
    writeLanguages(R"({"Languages": [{"Name": "English"}, {"Name": "Spanish"}, {"Name": "French"},
                                      {"Name": "German"}]})");
    folder.write("English.language.json", R"({"Translations": []})");
    folder.write("Spanish.language.json", R"({"Translations": [{"M": "Save", "T": "Guardar"})"); // malformed
    folder.write("German.language.json", R"({"Translations": {"M": "Save", "T": "Speichern"}})");
    ASSERT_EQ(read(), std::nullopt);
    EXPECT_EQ(languageNames(*resources()), (std::vector<std::string>{"English", "German"}));
    EXPECT_EQ(resources()->defaultLanguageName(), "English"); // the first language
    // The lone object under "Translations" is taken as a list of one entry.
    EXPECT_EQ(resources()->languageWithName("German")->translationFor("Save"), "Speichern");
    // Each language left out leaves one line in the log that names its document.
    for (const std::string document : {"Spanish.language", "French.language"}) {
        // Exactly one line is expected for each document, so neither silence nor a repeated
        // message passes.
        const std::vector<std::string> messages = logger->messages();
        EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                                [&](const std::string& message) {
                                    // Only the start is compared; the reason after the colon
                                    // depends on what went wrong.
                                    return message.starts_with("The language document " + document +
                                                               " cannot be read and is left out: ");
                                }),
                  1)
            << document;
    }
}

TEST_F(NQResourcesReaderTest, ReadsTheLanguagesDocumentsKeysAsTheyAreSpelled) {
    // The cases show that spelling counts. "runtime" is not a known type and gives Unspecified,
    // and an entry with the key "name" has no usable name. A default language that is not in the
    // list, such as Spanish in the second case, is still kept as the default name.
    const struct {
        std::string languages;
        std::vector<std::string> names;
        std::string defaultLanguageName;
        NQResourcesTranslationType type;
    } cases[] = {
        {R"({"TranslationType": "runtime", "Languages": {"Name": "English"}})",
         {"English"},
         "English",
         NQResourcesTranslationType::Unspecified},
        {R"({"TranslationType": "Static", "DefaultLanguage": "Spanish", "Languages": [{"Name": "English"}]})",
         {"English"},
         "Spanish",
         NQResourcesTranslationType::Static},
        // Entries that are no objects, or have no usable name, are passed over.
        {R"({"Languages": [7, "English", {"Name": ""}, {"Name": 12}, {"name": "English"}, {"Name": "English"}]})",
         {"English"},
         "English",
         NQResourcesTranslationType::Unspecified},
        {R"({"Languages": null})", {}, "English", NQResourcesTranslationType::Unspecified},
        {R"({})", {}, "English", NQResourcesTranslationType::Unspecified},
    };
    // One language document is enough for the whole table, since English is the only language that
    // any case ends up with.
    folder.write("English.language.json", R"({"Translations": [{"M": "Save", "T": "Save"}]})");
    for (const auto& c : cases) {
        // Overwrites the document of the previous case; the other files in the folder stay.
        writeLanguages(c.languages);
        ASSERT_EQ(read(), std::nullopt) << c.languages;
        EXPECT_EQ(languageNames(*resources()), c.names) << c.languages;
        EXPECT_EQ(resources()->defaultLanguageName(), c.defaultLanguageName) << c.languages;
        EXPECT_EQ(resources()->translationType(), c.type) << c.languages;
    }
}

TEST_F(NQResourcesReaderTest, ReadsEachTranslationThatHasAMessageAndAText) {
    writeLanguages(R"({"Languages": {"Name": "Spanish", "LanguageCode": "es", "CountryCode": "UY"}})");
    // Seven entries leave three translations. The second "Save" replaces the first, the entries
    // lacking a text or a message and the bare string "Cancel" are skipped, and the number 12
    // becomes the text "12".
    folder.write("Spanish.language.json", R"({"Translations": [
        {"M": "Save", "T": "Guardar"},
        {"M": "Save", "T": "Guardar ahora"},
        {"M": "Delete"},
        {"T": "Nada"},
        "Cancel",
        {"M": "Orders", "T": 12},
        {"M": "  Customer ", "T": "Cliente"}
    ]})");
    ASSERT_EQ(read(), std::nullopt);
    auto spanish = resources()->languageWithName("Spanish");
    ASSERT_NE(spanish, nullptr);
    // The whole map is compared, so an entry that should have been skipped would show. The message
    // "  Customer " keeps its spaces as part of the key.
    EXPECT_EQ(
        spanish->translations(),
        (NQLanguage::Translations{{"Save", "Guardar ahora"}, {"Orders", "12"}, {"  Customer ", "Cliente"}}));
    EXPECT_EQ(spanish->languageCode(), "es");
    EXPECT_EQ(spanish->countryCode(), "UY");
}

TEST_F(NQResourcesReaderTest, ALanguagesDocumentThatIsNoObjectIsAMetadataError) {
    // A list at the top level is refused even though "Languages" itself may be a list or a single
    // object.
    writeLanguages(R"([{"Name": "English"}])");
    auto error = read();
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->isModelError());
    EXPECT_EQ(error->localizedDescription(), "Expected languages metadata be a JSON object");
    EXPECT_EQ(resources(), nullptr);
    // The path still names the document being read when the error arose; after a successful read
    // it is empty.
    EXPECT_EQ(operation->processingPath(), (std::vector<std::string>{"languages"}));
    // The line may stand anywhere in the log, so other messages before or after it do not matter.
    bool logged = false;
    for (const auto& line : logger->lines()) {
        logged = logged || line.message.starts_with("Error loading metadata: ");
    }
    EXPECT_TRUE(logged);
}

// A broken languages document ends the whole read, whereas a broken document of a single language
// merely leaves that language out.
TEST_F(NQResourcesReaderTest, ALanguagesDocumentThatDoesNotParseIsAnError) {
    writeLanguages(R"({"Languages": [)");
    auto error = read();
    ASSERT_TRUE(error);
    EXPECT_EQ(resources(), nullptr);
}

TEST_F(NQResourcesReaderTest, ALanguageNameMustBeOnePathSegment) {
    // A document that a name leaving the folder would reach.
    folder.write("secret.language.json", R"({"Translations": []})");
    // This file exists, so opening "inner/x" would succeed. The error must therefore come from the
    // name and not from a missing file.
    folder.write("inner/x.language.json", R"({"Translations": []})");
    for (std::string name : {"../secret", "inner/x", "..", ".", "a\\\\b", "English\\u0000"}) {
        writeLanguages(R"({"Languages": [{"Name": ")" + name + R"("}]})");
        auto error = read();
        // A bad name fails the whole read; it is not treated like an unreadable language, which is
        // only left out.
        ASSERT_TRUE(error) << name;
        EXPECT_TRUE(error->isModelError()) << name;
        EXPECT_EQ(resources(), nullptr) << name;
    }
}

// The catalogues of "NQImages": "Carmine" (kept by the load), "Other" (not
// kept, and with an empty file name that is never looked at) and "Base",
// the default one, whose file name has two dots.
void writeImageDocuments(const NQLoadTestFolder& folder) {
    // "IsDefault" is accepted as the string "true" as well as a boolean. Carmine does not give it,
    // so its catalogue is read only when that style object is kept. The "DefaultLanguage" differs
    // from the one in the fixture's languages document, which lets tests tell the two sources
    // apart.
    folder.write("NQImages.json", R"({"DefaultLanguage": "Arabic", "Resources": [
        {"Theme": "Carmine", "ResourceFile": "carmine.images.json"},
        {"Theme": "Other", "IsDefault": false, "ResourceFile": ""},
        {"Theme": "Base", "IsDefault": "true", "ResourceFile": "base.v2.json"}]})");
    folder.write("carmine.images.json", R"({"Language": "English", "Theme": "Carmine",
        "Images": [{"Name": "Logo", "Type": "I", "Location": "logo.png"}]})");
    // Only the final ".json" is the extension; cutting the name at its first dot would look for
    // the wrong document.
    folder.write("base.v2.json", R"({"Theme": "Base", "Images": []})");
}

// Gives the catalogues' style object names in reading order. They stay optional, so a catalogue
// without a name can be told from one with an empty name.
std::vector<std::optional<std::string>> catalogueThemes(const NQResources& resources) {
    std::vector<std::optional<std::string>> themes;
    for (const auto& images : resources.images()) {
        themes.push_back(images->styleObjectName());
    }
    return themes;
}

TEST_F(NQResourcesReaderTest, ReadsTheCataloguesOfTheStyleObjectsKeptAndTheDefaultOne) {
    folder.writeAll(resourcesFixtureDocuments());
    writeImageDocuments(folder);
    // "Other" is not in the list and is not the default, so its empty file name causes no error in
    // this read.
    themesToLoad = {"carmine"};
    ASSERT_EQ(read(), std::nullopt);
    ASSERT_NE(resources(), nullptr);
    // The order follows NQImages, not the list of style objects; "Base" is there because it is the
    // default.
    EXPECT_EQ(catalogueThemes(*resources()), (std::vector<std::optional<std::string>>{"Carmine", "Base"}));
    for (const auto& images : resources()->images()) {
        EXPECT_EQ(images->parentModelObject(), resources());
    }
    // The image is called "Logo" in its document, so this lookup ignores case too.
    auto logo = resources()->images()[0]->nqImageForName("logo");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->localization(), resources()->images()[0]);
    EXPECT_EQ(resources()->defaultLanguageName(), "English") << "the languages document decides first";
    // The reader leaves the path clean when it succeeds, having removed each document it finished.
    EXPECT_TRUE(operation->processingPath().empty());

    // A style object that is not kept loses its catalogue.
    themesToLoad = {};
    // Reads the same folder again with a new operation; only the list of style objects has
    // changed.
    ASSERT_EQ(read(), std::nullopt);
    EXPECT_EQ(catalogueThemes(*resources()), (std::vector<std::optional<std::string>>{"Base"}));
    // Now "Other" is wanted, so its empty file name is looked at for the first time and ends the
    // read. The fault in the document was there before, but it counts only when the catalogue is
    // needed.
    themesToLoad = {"base", "other"};
    auto error = read();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->developerDescription(), "ResourceFile is empty");
    EXPECT_TRUE(error->isModelError());
    EXPECT_EQ(resources(), nullptr);
}

TEST_F(NQResourcesReaderTest, TheDefaultLanguageComesFromTheLanguagesThenTheImagesThenTheFirstLanguage) {
    writeImageDocuments(folder);
    // This folder has no languages document yet, so the default language named in NQImages is
    // used, even though no language called Arabic has been loaded.
    ASSERT_EQ(read(), std::nullopt);
    EXPECT_EQ(resources()->defaultLanguageName(), "Arabic") << "no languages document";

    folder.writeAll(resourcesFixtureDocuments());
    // Replaces the fixture's languages document with one that names no default. English comes
    // first in it, so the result Arabic can only come from NQImages.
    writeLanguages(R"({"Languages": [{"Name": "English"}, {"Name": "Arabic"}]})");
    ASSERT_EQ(read(), std::nullopt);
    EXPECT_EQ(resources()->defaultLanguageName(), "Arabic") << "the languages document names none";

    // With neither document naming a default, the first language is the last resort.
    folder.write("NQImages.json", R"({"Resources": []})");
    ASSERT_EQ(read(), std::nullopt);
    EXPECT_EQ(resources()->defaultLanguageName(), "English") << "the first language";
    EXPECT_TRUE(resources()->images().empty());
}

TEST_F(NQResourcesReaderTest, ImageDocumentFaultsEndTheReader) {
    // Each case starts from the documents of writeImageDocuments and changes just what its fault
    // needs.
    struct Case {
        std::string name;
        // Text replaces or adds a document; std::nullopt removes it from the folder.
        std::map<std::string, std::optional<std::string>> documents;
        // The expected start of the error text. An empty string means that the text is not
        // compared, while the other checks still apply.
        std::string message;
        // A fault in NQImages leaves that one name. A fault in a catalogue leaves two, as the
        // catalogue is read while NQImages is still being processed: "NQImages", then
        // "carmine.images".
        std::vector<std::string> processingPath;
    };
    const std::vector<Case> cases = {
        {"ImagesMissing",
         {{"NQImages.json", std::nullopt}},
         "The metadata NQImages could not be loaded",
         {"NQImages"}},
        {"ImagesNoObject",
         {{"NQImages.json", "[]"}},
         "Expected images metadata to be a JSON object.",
         {"NQImages"}},
        {"ImagesDoNotParse", {{"NQImages.json", "{"}}, "", {"NQImages"}},
        {"CatalogueMissing",
         {{"carmine.images.json", std::nullopt}},
         "The metadata carmine.images could not be loaded",
         {"NQImages", "carmine.images"}},
        {"CatalogueFault",
         {{"carmine.images.json", R"({"Images": [{"Name": "Logo"}]})"}},
         "Image has no location.",
         {"NQImages", "carmine.images"}},
        {"CatalogueOutsideTheFolder",
         {{"NQImages.json",
           R"({"Resources": {"IsDefault": true, "ResourceFile": "../carmine.images.json"}})"}},
         "",
         {"NQImages", "../carmine.images"}},
    };
    for (const Case& testCase : cases) {
        // A folder for each case, because a document removed or broken for one would spoil the
        // next.
        NQLoadTestFolder caseFolder;
        writeImageDocuments(caseFolder);
        for (const auto& [name, contents] : testCase.documents) {
            if (contents) {
                caseFolder.write(name, *contents);
            } else {
                std::filesystem::remove(caseFolder.path() / name);
            }
        }
        // The operation is set up here and not through read(), which would use the test's own
        // folder.
        auto context = std::make_shared<NQModelLoadOperationContext>(
            NQMakeTestApplication("https://example.com/", "Main", NQApplicationEntryPointType::WorkWith));
        operation = std::make_shared<NQApplicationModelLoadOperation>(context);
        // Carmine has to be kept, or its catalogue would never be opened and the two catalogue
        // faults would go unseen.
        auto error = operation->loadResourcesFrom(caseFolder.fileURL(), {"carmine"});
        ASSERT_TRUE(error) << testCase.name;
        EXPECT_TRUE(error->isModelError()) << testCase.name;
        if (!testCase.message.empty()) {
            EXPECT_TRUE(error->localizedDescription().starts_with(testCase.message))
                << testCase.name << ": " << error->localizedDescription();
        }
        EXPECT_EQ(operation->processingPath(), testCase.processingPath) << testCase.name;
        EXPECT_EQ(resources(), nullptr) << testCase.name;
    }
}

TEST_F(NQResourcesReaderTest, ACancelledLoadBuildsNothing) {
    folder.writeAll(resourcesFixtureDocuments());
    cancelFirst = true;
    // Cancelling is not reported as an error. A caller that sees no error must still allow for the
    // resources being null.
    EXPECT_EQ(read(), std::nullopt);
    EXPECT_EQ(resources(), nullptr);
}

// The fixture application's load with a stand-in reader for the attributes
// document ("Attributes": name and description), so that the loaded model
// holds objects with translated descriptions. The stand-in is registered once
// and hands loads of any other class to the attributes reader.
class NQAttributesLoadOperation : public NQTestLoadOperation {
public:
    explicit NQAttributesLoadOperation(std::shared_ptr<NQModelLoadOperationContext> context)
        : NQTestLoadOperation(std::move(context)) {
        static const bool registered = (registerStandIn(), true);
        (void)registered;
    }

private:
    static void registerStandIn() {
        NQRegistry<NQMetadataReaders::Step>& steps = NQMetadataReaders::steps();
        NQMetadataReaders::Step attributes = *steps.find("atts");
        NQMetadataReaders::Step standIn = attributes;
        // Only the read function is exchanged; whatever else the step holds is carried over from
        // the original. The original is captured by value, so it outlives this function.
        standIn.read = [attributes](NQReadContext& context) -> std::optional<NQError> {
            // The registration stays for the whole process and other tests load through it too, so
            // the class of the running operation decides which reader does the work.
            if (!dynamic_cast<NQAttributesLoadOperation*>(context.operation())) {
                return attributes.read(context);
            }
            const NQValue document = NQ_TRY(context.document("atts", std::nullopt, false, false));
            NQKBTable<NQAttributeInfo> table;
            const NQValue list = NQUtilities::arrayFromObject(document["Attributes"]);
            for (const NQValue& attribute : list.items()) {
                const std::string name(attribute["Name"].stringView());
                // The key is lowercased while the object keeps the name as written: "CustomerName"
                // is stored under "customername", the spelling used for the lookup later.
                table[NQString::lowercase(name)] = std::make_shared<NQAttributeInfo>(
                    name, NQDataType::Character, NQUtilities::stringFromObject(attribute["Description"]),
                    NQValue());
            }
            // The new table takes the place of the whole attribute table instead of being merged
            // into it.
            context.tables().mutableTable<NQAttributeInfo>(NQObjectTypeIdentifierAttribute) =
                std::move(table);
            return std::nullopt;
        };
        steps.add("atts", std::move(standIn));
    }
};

class NQResourcesLoadTest : public NQLoadTest {
protected:
    // The device prefers en-US and the fixture's languages use the run-time type, so English is
    // the starting language before any choice by name. Members are destroyed in reverse order, the
    // current model first and this one last.
    NQScopedDeviceLanguage device{"en_US", {"en-US"}};
    NQScopedAppearance appearance;
    NQScopedCurrentModel currentModel;
};

// Run on a freshly loaded model and again on its copy from the cache, so that both must behave
// alike. It ends with English chosen by name.
void expectDescriptionFollowsTheLanguage(const std::shared_ptr<NQApplicationModel>& applicationModel) {
    NQScopedCurrentModel current(NQModel::create(applicationModel));
    NQResources::updateCurrentLanguageLocaleForceLayoutDirection();
    // The same attribute object is asked throughout. Its description changes with the language, so
    // the translation is looked up when desc() is called and not stored by the load.
    auto attribute = applicationModel->attributeInfoForName("customername");
    ASSERT_NE(attribute, nullptr);
    auto resources = applicationModel->resources();
    ASSERT_NE(resources, nullptr);

    EXPECT_EQ(NQResources::currentLanguageName(), "English"); // the device prefers English
    EXPECT_EQ(attribute->desc(), "Customer");
    EXPECT_TRUE(resources->setCurrentLanguageNamed("Arabic"));
    EXPECT_EQ(attribute->desc(), nqtest::arabicCustomer);
    // The format itself is translated first and the values are put in afterwards: 1 and 3 land
    // around the Arabic word, given here as UTF-8 bytes.
    EXPECT_EQ(NQResources::translationWithFormat("%1 of %2", {NQValue::integer(1), NQValue::integer(3)}),
              "1 \xD9\x85\xD9\x86 3");
    EXPECT_EQ(NQAppearance::viewSemanticContentAttribute(), NQSemanticContentAttribute::ForceRightToLeft);
    EXPECT_EQ(NQAppearance::keyWindowSemanticContentAttribute(),
              NQSemanticContentAttribute::ForceRightToLeft);
    EXPECT_TRUE(resources->setCurrentLanguageNamed("english"));
    EXPECT_EQ(attribute->desc(), "Customer");
    // English agrees with the en_US device, so the direction forced for Arabic has to be lifted
    // again.
    EXPECT_EQ(NQAppearance::viewSemanticContentAttribute(), NQSemanticContentAttribute::Unspecified);
}

TEST_F(NQResourcesLoadTest, TheLoadedLanguagesSwitchDescriptionsWithoutReloadingAndSurviveTheCache) {
    NQLoadTestFolder folder;
    folder.writeAll(NQLoadFixtureDocuments(), "nqmetadata");
    folder.writeAll(resourcesFixtureDocuments(), "nqmetadata");
    // Written after the fixtures, so this document stands even if they bring one of the same name.
    // Its description "Customer" is a message that the language documents translate.
    folder.write("nqmetadata/atts.json",
                 R"({"Attributes": [{"Name": "CustomerName", "Description": "Customer"}]})");
    auto context = std::make_shared<NQModelLoadOperationContext>(
        NQMakeTestApplication("https://example.com/", "Main", NQApplicationEntryPointType::WorkWith));
    auto operation = std::make_shared<NQAttributesLoadOperation>(context);
    auto error = operation->loadModelsFromMetadataBaseUrl(
        NQURL::fileURLWithPath(folder.path() / "nqmetadata", true), 7);
    ASSERT_FALSE(error) << error->localizedDescription();
    std::shared_ptr<NQApplicationModel> loaded = context->applicationModel();
    ASSERT_NE(loaded, nullptr);
    expectDescriptionFollowsTheLanguage(loaded);

    const auto file = folder.path() / "model.appm";
    ASSERT_EQ(NQKeyedArchiver::archiveRootObjectToFile(loaded, file), std::nullopt);
    auto cached = NQKeyedUnarchiver::unarchivedObjectOfClassFromFile<NQApplicationModel>(file);
    ASSERT_TRUE(cached.has_value()) << cached.error().description();
    ASSERT_NE(*cached, nullptr);
    // Checked before the language is switched again: names and order have to survive archiving.
    EXPECT_EQ(languageNames(*(*cached)->resources()), (std::vector<std::string>{"English", "Arabic"}));
    // Translations, descriptions and the link to the appearance must work on the unarchived model
    // without reading the documents again.
    expectDescriptionFollowsTheLanguage(*cached);
}

TEST_F(NQResourcesLoadTest, TheLoadReadsTheCataloguesOfItsStyleObjectsAndTheCacheKeepsThem) {
    NQLoadTestFolder folder;
    folder.writeAll(NQLoadFixtureDocuments(), "nqmetadata");
    folder.writeAll(resourcesFixtureDocuments(), "nqmetadata");
    writeImageDocuments(folder);
    // writeImageDocuments writes to the top of the folder, but this load reads from "nqmetadata",
    // so the three files are moved there.
    for (const char* name : {"NQImages.json", "carmine.images.json", "base.v2.json"}) {
        std::filesystem::rename(folder.path() / name, folder.path() / "nqmetadata" / name);
    }
    auto context = std::make_shared<NQModelLoadOperationContext>(
        NQMakeTestApplication("https://example.com/", "Main", NQApplicationEntryPointType::WorkWith));
    auto operation = std::make_shared<NQTestLoadOperation>(context);
    operation->styleObjects =
        std::vector<std::shared_ptr<NQStyleKBObject>>{NQTheme::create("Carmine")};
    auto error = operation->loadModelsFromMetadataBaseUrl(
        NQURL::fileURLWithPath(folder.path() / "nqmetadata", true), 7);
    ASSERT_FALSE(error) << error->localizedDescription();
    std::shared_ptr<NQApplicationModel> loaded = context->applicationModel();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(catalogueThemes(*loaded->resources()),
              (std::vector<std::optional<std::string>>{"Carmine", "Base"}));

    const auto file = folder.path() / "model.appm";
    ASSERT_EQ(NQKeyedArchiver::archiveRootObjectToFile(loaded, file), std::nullopt);
    auto cached = NQKeyedUnarchiver::unarchivedObjectOfClassFromFile<NQApplicationModel>(file);
    ASSERT_TRUE(cached.has_value()) << cached.error().description();
    auto resources = (*cached)->resources();
    EXPECT_EQ(catalogueThemes(*resources), (std::vector<std::optional<std::string>>{"Carmine", "Base"}));
    // Needed before the static calls below, which answer for the current model; the image objects
    // are then those of the unarchived resources.
    NQModel::setCurrentModel(NQModel::create(*cached));
    // English, the current language, has the Carmine catalogue.
    ASSERT_EQ(NQResources::currentImages(), resources->images()[0]);
    // An image is also found as an object of the model, again without regard to case.
    auto logo = (*cached)->objectForName("LOGO", NQObjectType::Image);
    ASSERT_NE(logo, nullptr);
    // Pointer equality shows that the image refers to the very catalogue in the resources and that
    // archiving did not give it a separate copy.
    EXPECT_EQ(std::static_pointer_cast<NQLocalizedImageObject>(logo)->localization(), resources->images()[0]);
    // The catalogue holds only the relative location "logo.png"; the full address is formed with
    // the base address the application was created with.
    EXPECT_EQ(NQResources::urlForImageName("logo"), NQURL::URLWithString("https://example.com/logo.png"));
}

} // namespace
