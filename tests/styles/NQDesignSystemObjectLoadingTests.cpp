/*
 * Exercises design systems built from JSON text: reading tokens, default options, style classes
 * and imports, reporting where a bad document fails, and replacing parts of a loaded object later.
 * Each document goes through the load helpers, together with the style objects its imports may
 * refer to, so an imported design system has to be loaded first. The fixtures build small import
 * graphs in member order, and the tests then read the search order, the merged options and the
 * refusal of cycles from them. Archive round trips and hand-written archives check that decoding
 * keeps the same order and rules. The last fixture also installs a current model, because
 * replacing a definition receives just a document and finds its imports through that model.
 */
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/notifications/NQNotificationCenter.h"
#include "NQObjectsModel/model/NQKBObjectsModel.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/model/NQReadContext.h"
#include "NQObjectsModel/styles/NQDesignSystemObject.h"
#include "NQObjectsModel/styles/NQDesignSystemStyleClass.h"
#include "NQObjectsModel/styles/NQDesignSystemToken.h"
#include "NQObjectsModel/styles/NQStyleObjectMetadataLoadInfo.h"
#include "NQObjectsModel/themes/NQTheme.h"
#include "styles/NQStyleTestSupport.h"
#include "support/NQArchiveTestSupport.h"
#include "support/NQScopedLibraryState.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using nqtest::json;
using Import = NQDesignSystemObjectImport;
using StyleObjects = std::vector<std::shared_ptr<NQStyleKBObject>>;

// Returns the raw result, so a test that expects a failure can inspect the error. The loaded list
// holds the objects that imports are looked up in; with the empty default, a document that imports
// anything fails.
NQResult<std::shared_ptr<NQDesignSystemObject>> load(const std::string& name, const NQValue& document,
                                                     StyleObjects loaded = {}) {
    return NQStyleKBObject::styleKBObjectWithName<NQDesignSystemObject>(name, document, std::move(loaded));
}

// Unwraps the result for tests that expect success. A failure is recorded with its description and
// gives null, not an abort, because ASSERT macros need a void function and this one also
// initialises fixture members. Callers therefore assert that the pointer is not null before using
// it.
std::shared_ptr<NQDesignSystemObject> loaded(const std::string& name, std::string_view document,
                                             StyleObjects before = {}) {
    auto result = load(name, json(document), std::move(before));
    EXPECT_TRUE(result.has_value()) << (result ? "" : result.error().description());
    return result ? *result : nullptr;
}

// The text of each token entry's single value, in order.
std::vector<std::string> tokenTexts(const NQDesignSystemObject::Tokens& tokens, const std::string& name) {
    std::vector<std::string> texts;
    for (const auto& token : tokens) {
        auto value = token->valueForTokenName(name);
        // An entry that lacks the name still takes a slot, as "-", so positions in the result
        // match positions in the token list.
        texts.push_back(value ? value->stringValue() : "-");
    }
    return texts;
}

// Keeps the stored order of the imports, which is also their search order. The source design
// system is dereferenced unchecked, so each import must have one.
std::vector<std::string> importNames(const NQDesignSystemObject::Imports& imports) {
    std::vector<std::string> names;
    for (const auto& import : imports) {
        names.push_back(import->sourceDesignSystem()->name().value_or(""));
    }
    return names;
}

// Gives an empty string when there is no error, so comparing with a message also proves that an
// error was returned.
std::string description(const std::optional<NQError>& error) {
    return error ? error->developerDescription().value_or("") : "";
}

TEST(NQDesignSystemObjectLoading, ReadsTokensDefaultOptionsAndStyleClasses) {
    auto designSystem = loaded("Brand", R"({
        "Tokens": [{"Values": {"primary": "#FF0000"}},
                   {"Values": {"primary": "#330000"}, "Options": {"color-scheme": "dark"}}],
        "TokensDefaultOptions": {"color-scheme": "light"},
        "Styles": [{"Name": "Card", "background_color": "$primary"}],
        "Fonts": {"Name": "Brand", "FileName": "brand.ttf", "InternalName": "BrandSans"}
    })");
    ASSERT_NE(designSystem, nullptr);
    // Both entries define primary, and both stay, in document order. The dark entry does not
    // overwrite the first one, since entries differ by their options.
    EXPECT_EQ(tokenTexts(designSystem->tokens(), "primary"),
              (std::vector<std::string>{"#FF0000", "#330000"}));
    EXPECT_EQ(designSystem->tokensDefaultOptions(), (NQDesignSystemTokenOptions{{"color-scheme", "light"}}));
    EXPECT_TRUE(designSystem->imports().empty());
    // The class is written as "Card" and found as "card": the lookup ignores case.
    auto card = std::dynamic_pointer_cast<NQDesignSystemStyleClass>(designSystem->styleClassForName("card"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->styleKBObject(), designSystem);
    // Passing false gives the stored value without resolving it, so "$primary" shows up as a token
    // reference and not as the colour #FF0000.
    EXPECT_TRUE(nqtest::sameStyleValue(card->propertyValue(NQStyleClassPropertyNameBackgroundColor, false),
                                       nqtest::tokenReference("primary")));
    ASSERT_EQ(designSystem->customFonts().size(), 1u);
}

TEST(NQDesignSystemObjectLoading, ADocumentWithoutItsSectionsHasNoTokensOptionsOrImports) {
    // A missing section and an empty array must read the same way.
    for (const char* document : {"{}", R"({"Tokens": [], "Imports": []})"}) {
        auto designSystem = loaded("Bare", document);
        ASSERT_NE(designSystem, nullptr) << document;
        EXPECT_TRUE(designSystem->tokens().empty());
        // Absent default options are nullopt, not an empty map, both for the object's own options
        // and for those merged with its imports.
        EXPECT_EQ(designSystem->tokensDefaultOptions(), std::nullopt);
        EXPECT_EQ(designSystem->allTokensDefaultOptions(), std::nullopt);
        EXPECT_TRUE(designSystem->imports().empty());
    }
    // A section may hold one object in place of an array; it counts as a list of one entry.
    auto single = loaded("Single", R"({"Tokens": {"Values": {"gap": "8"}}})");
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->tokens().size(), 1u);
}

// One failing document. The description is compared as a prefix, since some messages go on with
// the offending metadata, while the path must match exactly.
struct ErrorCase {
    const char* title;
    const char* document;
    const char* description;
    const char* path;
};

// GoogleTest finds this by argument-dependent lookup and prints the title for a failing case,
// where it would otherwise print the raw bytes of the struct.
void PrintTo(const ErrorCase& testCase, std::ostream* stream) {
    *stream << testCase.title;
}

class NQDesignSystemObjectLoadingErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(NQDesignSystemObjectLoadingErrors, StopTheLoadingAndSayWhere) {
    // A theme named Shared is loaded before the design system of that name.
    StyleObjects before{NQTheme::create("Shared"), loaded("Base", "{}"), loaded("SHARED", "{}")};
    // Uses load and not loaded, because the error itself is under test and loaded would record it
    // as a failure.
    auto result = load("Brand", json(GetParam().document), before);
    ASSERT_FALSE(result.has_value());
    const std::string text = result.error().developerDescription().value_or("");
    // rfind with start position 0 can match only at the beginning, so a result of 0 means that the
    // text starts with the expected description.
    EXPECT_EQ(text.rfind(GetParam().description, 0), 0u) << text;
    EXPECT_EQ(NQReadContext::pathOfError(result.error()), GetParam().path);
}

// A malformed entry is reported with its index, while an import that is well formed but cannot be
// found is reported at the section, "Imports". In the second case the empty Values of entry 0 is
// accepted, so the path is Tokens[1]. The last case has two mistakes, an unknown import and a
// class name that is a number; the import error wins because imports are resolved before classes
// are read.
const ErrorCase errorCases[] = {
    {"a token entry that is a string", R"({"Tokens": ["primary"]})", "Invalid Token metadata: ", "Tokens[0]"},
    {"a token value that is a number", R"({"Tokens": [{"Values": {}}, {"Values": {"gap": 8}}]})",
     "Invalid token Values metadata: ", "Tokens[1]"},
    {"default options with a number", R"({"TokensDefaultOptions": {"color-scheme": 1}})",
     "Invalid Tokens default options metadata: ", "TokensDefaultOptions"},
    {"an import that is no object", R"({"Imports": ["Base"]})",
     "Design System import metadata is invalid: ", "Imports[0]"},
    {"an import without a name", R"({"Imports": [{"Type": "DSO", "Part": "all"}]})",
     "Design System import metadata 'Name' is invalid: nil", "Imports[0]"},
    {"an import without a part", R"({"Imports": [{"Type": "DSO", "Name": "Base"}]})",
     "Design System import metadata 'Part' is invalid: nil", "Imports[0]"},
    {"an import not loaded before", R"({"Imports": [{"Type": "DSO", "Name": "Icons", "Part": "tokens"}]})",
     "Required Design System import 'Icons.tokens' not found", "Imports"},
    {"an import whose first loaded object of that name is a theme",
     R"({"Imports": [{"Type": "DSO", "Name": "shared", "Part": "all"}]})",
     "Required Design System import 'shared' not found", "Imports"},
    {"a class after a failing import is not read",
     R"({"Imports": [{"Type": "DSO", "Name": "Icons", "Part": "styles"}], "Styles": [{"Name": 1}]})",
     "Required Design System import 'Icons.styles' not found", "Imports"},
};

// Cases are named by index, such as Case0, because the titles contain spaces and GoogleTest
// accepts just letters, digits and underscores in these names.
INSTANTIATE_TEST_SUITE_P(Documents, NQDesignSystemObjectLoadingErrors, testing::ValuesIn(errorCases),
                         [](const testing::TestParamInfo<ErrorCase>& info) {
                             return "Case" + std::to_string(info.index);
                         });

TEST(NQDesignSystemObjectImports, SkipsEntriesOfAnotherTypeOrPart) {
    // A has another type, B has no type, and C writes "All" where the part is matched with its
    // case, as "all". These are skipped without an error, which leaves D.
    auto entries = NQDesignSystemObject::importEntriesFromMetadata(json(R"({"Imports": [
        {"Type": "Theme", "Name": "A", "Part": "all"}, {"Name": "B", "Part": "all"},
        {"Type": "DSO", "Name": "C", "Part": "All"}, {"Type": "DSO", "Name": "D", "Part": "styles"}]})"));
    ASSERT_TRUE(entries.has_value());
    // Two layers: the outer result says whether the section could be read, the inner optional
    // whether there was one.
    ASSERT_TRUE(entries->has_value());
    ASSERT_EQ((*entries)->size(), 1u);
    EXPECT_EQ((**entries)[0].name, "D");
    EXPECT_EQ((**entries)[0].type, Import::ImportType::Styles);
}

TEST(NQDesignSystemObjectImports, NamesTheImportedDesignSystemsOnce) {
    // Three outcomes are kept apart: nullopt for a document without imports, nullopt also for an
    // import that cannot be read (here one without a name), and an empty list when entries are
    // readable but none is of type DSO.
    EXPECT_EQ(NQDesignSystemObject::importsDesignSystemNamesFromMetadata(json("{}")), std::nullopt);
    EXPECT_EQ(NQDesignSystemObject::importsDesignSystemNamesFromMetadata(
                  json(R"({"Imports": {"Type": "DSO", "Part": "all"}})")),
              std::nullopt);
    EXPECT_EQ(NQDesignSystemObject::importsDesignSystemNamesFromMetadata(
                  json(R"({"Imports": [{"Type": "Other", "Name": "A", "Part": "all"}]})")),
              std::vector<std::string>{});
    // Base is imported twice, for its tokens and for its styles, but is named once, at the place
    // where it first appears.
    EXPECT_EQ(NQDesignSystemObject::importsDesignSystemNamesFromMetadata(json(R"({"Imports": [
                  {"Type": "DSO", "Name": "Base", "Part": "tokens"}, {"Type": "DSO", "Name": "Icons", "Part": "all"},
                  {"Type": "DSO", "Name": "Base", "Part": "styles"}]})")),
              (std::vector<std::string>{"Base", "Icons"}));
}

// Brand imports A whole, B for tokens and C for styles. The members are initialised in declaration
// order, so a, b and c must stay above brand, which receives them as its loaded objects. Each
// object defines token t with its own name as the value, so a list of texts shows the order of the
// search. Brand writes "a" for the design system A, as import names ignore case.
class NQDesignSystemObjectImporting : public testing::Test {
protected:
    std::shared_ptr<NQDesignSystemObject> a = loaded("A", R"({"Tokens": {"Values": {"t": "a"}},
        "TokensDefaultOptions": {"color-scheme": "a", "density": "a"}})");
    std::shared_ptr<NQDesignSystemObject> b = loaded("B", R"({"Tokens": {"Values": {"t": "b"}}})");
    std::shared_ptr<NQDesignSystemObject> c = loaded("C", R"({"Tokens": {"Values": {"t": "c"}},
        "TokensDefaultOptions": {"color-scheme": "c", "contrast": "c"}})");
    std::shared_ptr<NQDesignSystemObject> brand = loaded("Brand", R"({
        "Tokens": {"Values": {"t": "own"}}, "TokensDefaultOptions": {"contrast": "own"},
        "Imports": [{"Type": "DSO", "Name": "a", "Part": "all"}, {"Type": "DSO", "Name": "B", "Part": "tokens"},
                    {"Type": "DSO", "Name": "C", "Part": "styles"}]})",
                                                         {NQTheme::defaultTheme(), a, b, c});
};

TEST_F(NQDesignSystemObjectImporting, KeepsTheImportWrittenLastFirst) {
    ASSERT_NE(brand, nullptr);
    // The document lists A, B, C and the object stores C, B, A, so that a search from the front
    // meets the import written last first.
    EXPECT_EQ(importNames(brand->imports()), (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_EQ(brand->imports()[0]->type(), Import::ImportType::Styles);
    EXPECT_EQ(brand->imports()[2]->sourceDesignSystem(), a);
    // B is missing because it is imported for its tokens alone; C (styles) and A (all) remain in
    // stored order.
    EXPECT_EQ(importNames(brand->importsForStyleClasses()), (std::vector<std::string>{"C", "A"}));
}

TEST_F(NQDesignSystemObjectImporting, SearchesOwnTokensThenEachImportWhateverItsPart) {
    ASSERT_NE(brand, nullptr);
    // C is imported for its styles, yet its token is in the list: the part does not limit the
    // token search.
    EXPECT_EQ(tokenTexts(brand->allTokens(), "t"), (std::vector<std::string>{"own", "c", "b", "a"}));
    // The first object in search order to set an option wins. Brand's own contrast beats C's,
    // color-scheme comes from C before A is reached, and density is set by A alone.
    EXPECT_EQ(brand->allTokensDefaultOptions(),
              (NQDesignSystemTokenOptions{{"color-scheme", "c"}, {"contrast", "own"}, {"density", "a"}}));
}

TEST_F(NQDesignSystemObjectImporting, ADesignSystemReachedTwiceIsSearchedOnce) {
    auto top = loaded("Top", R"({"Imports": [{"Type": "DSO", "Name": "Brand", "Part": "all"},
                                             {"Type": "DSO", "Name": "A", "Part": "all"}]})",
                      {a, b, c, brand});
    ASSERT_NE(top, nullptr);
    // Top stores its imports as A, Brand. A is searched first, then Brand with its own token and
    // its imports C, B and A; A has been visited by then and adds nothing.
    EXPECT_EQ(tokenTexts(top->allTokens(), "t"), (std::vector<std::string>{"a", "own", "c", "b"}));
}

TEST_F(NQDesignSystemObjectImporting, TheImportsSetterRefusesAChainLeadingBack) {
    ASSERT_NE(brand, nullptr);
    // Kept for comparison, since none of the three refused calls below may alter the imports.
    const NQDesignSystemObject::Imports before = a->imports();
    // The cycle is named after the object whose import leads back.
    EXPECT_EQ(description(a->setImports({std::make_shared<Import>(Import::ImportType::All, brand)})),
              "Style Object 'Brand' has cyclic dependencies");
    // Importing itself is the shortest cycle, and here the object that leads back is A.
    EXPECT_EQ(description(a->setImports({std::make_shared<Import>(Import::ImportType::All, a)})),
              "Style Object 'A' has cyclic dependencies");
    // An import without a source is refused too. The wording is left open; the test just requires
    // some message.
    EXPECT_FALSE(
        description(a->setImports({std::make_shared<Import>(Import::ImportType::All, nullptr)})).empty());
    EXPECT_EQ(a->imports(), before);
    EXPECT_EQ(a->setImports({std::make_shared<Import>(Import::ImportType::Tokens, b)}), std::nullopt);
    EXPECT_EQ(importNames(a->imports()), std::vector<std::string>{"B"});
    // B can now be reached from Brand directly and through A. It is still searched once, so the
    // order is the same as before the change.
    EXPECT_EQ(tokenTexts(brand->allTokens(), "t"), (std::vector<std::string>{"own", "c", "b", "a"}));
}

TEST_F(NQDesignSystemObjectImporting, ItsImportsJoinTheDependencyCheck) {
    ASSERT_NE(brand, nullptr);
    // C is checked as if it depended on Brand. Brand imports C, so the chain returns to C even
    // though that link is an import and not a dependency passed in here.
    EXPECT_EQ(description(NQStyleObjectMetadataLoadInfo::validateStyleObjectName(
                  "C", NQObjectType::DesignSystem, {"Brand"}, {a, b, c, brand})),
              "Style Object 'C' has cyclic dependencies");
    // Nothing in the list leads back to Top, so the same dependency is accepted.
    EXPECT_EQ(NQStyleObjectMetadataLoadInfo::validateStyleObjectName("Top", NQObjectType::DesignSystem,
                                                                     {"Brand"}, {a, b, c, brand}),
              std::nullopt);
}

TEST_F(NQDesignSystemObjectImporting, RoundTripsWithItsImportsInStoredOrder) {
    ASSERT_NE(brand, nullptr);
    auto decoded = nqtest::roundTrip<NQDesignSystemObject>(brand);
    ASSERT_NE(decoded, nullptr);
    // The order is reversed when a document is read, not when an archive is decoded. A second
    // reversal would give A, B, C and change which import wins.
    EXPECT_EQ(importNames(decoded->imports()), (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_EQ(decoded->imports()[1]->type(), Import::ImportType::Tokens);
    EXPECT_EQ(tokenTexts(decoded->allTokens(), "t"), (std::vector<std::string>{"own", "c", "b", "a"}));
}

TEST(NQDesignSystemObjectImportArchive, RefusesAnUnknownTypeOrASourceThatIsNoDesignSystem) {
    auto base = std::make_shared<NQDesignSystemObject>("Base");
    // The stored integers 0, 1 and 2 are the valid import types, and each must survive the round
    // trip along with its source.
    for (int64_t type : {0, 1, 2}) {
        auto decoded =
            nqtest::roundTrip<Import>(std::make_shared<Import>(static_cast<Import::ImportType>(type), base));
        ASSERT_NE(decoded, nullptr);
        EXPECT_EQ(static_cast<int64_t>(decoded->type()), type);
        EXPECT_EQ(decoded->sourceDesignSystem()->name(), "Base");
    }
    // The fields are written by hand under the archive keys, which allows a type of 3 that the
    // enum does not have. Decoding gives null and does not cast the number.
    EXPECT_EQ(nqtest::decodeImpostor<Import>([&](NQKeyedArchiver& coder) {
                  coder.encodeInteger(3, "importType.nq");
                  coder.encodeObject(base, "sourceDesignSystem");
              }),
              nullptr);
    // Here the type is valid but the source is a theme, so decoding has to check the class of the
    // object it reads.
    EXPECT_EQ(nqtest::decodeImpostor<Import>([&](NQKeyedArchiver& coder) {
                  coder.encodeInteger(0, "importType.nq");
                  coder.encodeObject(NQTheme::defaultTheme(), "sourceDesignSystem");
              }),
              nullptr);
}

TEST(NQDesignSystemObjectStyleClasses, AnotherKindOfClassIsAnErrorAndChangesNothing) {
    auto designSystem = loaded("Brand", R"({"Styles": {"Name": "Card"}})");
    ASSERT_NE(designSystem, nullptr);
    const std::string wrongClass = "NQDesignSystemObject style class must be NQDesignSystemStyleClass";
    EXPECT_EQ(description(designSystem->addStyleClass(std::make_shared<NQStyleClass>("Title"))), wrongClass);
    // The first class in the list is acceptable and the second is not. The whole call is refused,
    // so Title must not be added and Card must not be dropped.
    EXPECT_EQ(
        description(designSystem->replaceStyleClasses({std::make_shared<NQDesignSystemStyleClass>("Title"),
                                                       std::make_shared<NQStyleClass>("Caption")})),
        wrongClass);
    EXPECT_EQ(description(designSystem->setStyleClassesByName({{"x", std::make_shared<NQStyleClass>("X")}})),
              wrongClass);
    // After the three refusals the object still holds exactly the class it was loaded with.
    ASSERT_EQ(designSystem->styleClassesByName().size(), 1u);
    EXPECT_NE(designSystem->styleClassForName("card"), nullptr);

    auto title = std::make_shared<NQDesignSystemStyleClass>("Title");
    EXPECT_EQ(designSystem->addStyleClass(title), std::nullopt);
    // Adding a class also makes the design system its owner, which the class needs in order to
    // resolve tokens.
    EXPECT_EQ(title->styleKBObject(), designSystem);
    auto caption = std::make_shared<NQDesignSystemStyleClass>("Caption");
    // Null entries are skipped and are no error. Replacing drops both Card and Title, so Caption
    // is the single class left.
    EXPECT_EQ(designSystem->replaceStyleClasses({caption, nullptr}), std::nullopt);
    ASSERT_EQ(designSystem->styleClassesByName().size(), 1u);
    EXPECT_EQ(designSystem->styleClassForName("CAPTION"), caption);
    EXPECT_EQ(caption->styleKBObject(), designSystem);
}

} // namespace

namespace {

// Gives the live reference stored in the class Card, so a test can fill its cache and later see
// whether the design system cleared it. Passing false keeps the value from being resolved. The
// design system must have a class named card.
std::shared_ptr<NQDesignSystemTokenReference>
cardReference(const std::shared_ptr<NQDesignSystemObject>& designSystem) {
    return designSystem->desingSystemClassForName("card")
        ->propertyValue(NQStyleClassPropertyNameBackgroundColor, false)
        .asObjectOf<NQDesignSystemTokenReference>();
}

TEST(NQDesignSystemObjectTokenOptions, AChangeForgetsTheResolutionsOfItsOwnClassesOnly) {
    auto loadedDesignSystem =
        loaded("Brand", R"({"Styles": {"Name": "Card", "background_color": "$primary"}})");
    ASSERT_NE(loadedDesignSystem, nullptr);
    // A decoded object must react to the notification just as a loaded one does, so both go
    // through the same checks.
    auto decodedDesignSystem = nqtest::roundTrip<NQDesignSystemObject>(loadedDesignSystem);
    ASSERT_NE(decodedDesignSystem, nullptr);
    // This reference belongs to no style class, so it shows that the notification clears caches
    // through the owning design system and not for token references in general.
    auto elsewhere = std::make_shared<NQDesignSystemTokenReference>("primary");
    const auto value = std::make_shared<NQDesignSystemTokenValue>("#FF0000");
    for (const auto& designSystem : {loadedDesignSystem, decodedDesignSystem}) {
        auto reference = cardReference(designSystem);
        ASSERT_NE(reference, nullptr);
        reference->setResolvedCachedValue(value);
        elsewhere->setResolvedCachedValue(value);
        NQNotificationCenter::defaultCenter()->postNotification(NQDesignSystemTokenOptionChangedInternal);
        EXPECT_EQ(reference->resolvedCachedValue(), std::nullopt);
        EXPECT_EQ(elsewhere->resolvedCachedValue(), value);
    }
}

} // namespace

namespace {

// A current model whose application holds the design systems.
class NQDesignSystemObjectReplacing : public testing::Test {
protected:
    std::shared_ptr<NQDesignSystemObject> base = loaded("Base", R"({"Tokens": {"Values": {"t": "base"}}})");
    std::shared_ptr<NQDesignSystemObject> brand = loaded("Brand", R"({
        "Tokens": {"Values": {"t": "own"}}, "TokensDefaultOptions": {"contrast": "high"},
        "Imports": {"Type": "DSO", "Name": "Base", "Part": "all"},
        "Styles": {"Name": "Card", "background_color": "$t"}})",
                                                         {base});
    // The inner map is keyed by lower-case names, although the objects are called Base and Brand.
    std::shared_ptr<NQModel> model = NQModel::create(NQKBObjectsModel::create(NQKBObjectModelsById{
        {std::string(NQObjectTypeIdentifierDesignSystem), {{"base", base}, {"brand", brand}}}}));
    // Declared last because it needs the model; members are destroyed in reverse order, so it also
    // ends before the model is released.
    NQScopedCurrentModel current{model};
};

TEST_F(NQDesignSystemObjectReplacing, StylesTakeTheNewClassesTransformationsAndImports) {
    ASSERT_NE(brand, nullptr);
    // Replacing styles leaves tokens and default options alone, even though this document has a
    // Tokens section. The empty Imports array counts as a new value and clears the imports.
    EXPECT_EQ(brand->replaceStylesDefinitionWithMetadata(json(R"({
        "Tokens": {"Values": {"t": "ignored"}}, "Imports": [],
        "Styles": {"Name": "Title"}, "Transformations": {"Name": "Fade", "nqrotate_value": 90}})")),
              std::nullopt);
    EXPECT_EQ(brand->styleClassForName("card"), nullptr);
    ASSERT_NE(brand->styleClassForName("title"), nullptr);
    EXPECT_EQ(brand->styleClassForName("title")->styleKBObject(), brand);
    EXPECT_NE(brand->transformationForName("fade"), nullptr);
    EXPECT_TRUE(brand->imports().empty());
    EXPECT_EQ(tokenTexts(brand->tokens(), "t"), std::vector<std::string>{"own"});
    EXPECT_EQ(brand->tokensDefaultOptions(), (NQDesignSystemTokenOptions{{"contrast", "high"}}));
}

TEST_F(NQDesignSystemObjectReplacing, StylesThatDoNotLoadOrWouldCloseACycleChangeNothing) {
    ASSERT_NE(brand, nullptr);
    // The first document fails on a class name that is a number, the second on an import the
    // current model does not hold. Either way an error is returned before anything is changed.
    for (const char* document : {R"({"Styles": [{"Name": 1}]})",
                                 R"({"Imports": {"Type": "DSO", "Name": "Missing", "Part": "all"}})"}) {
        EXPECT_TRUE(brand->replaceStylesDefinitionWithMetadata(json(document))) << document;
    }
    // Brand imports Base, so Base importing Brand would close the cycle, even for styles alone. As
    // in the setter, the error names Brand, whose import leads back.
    EXPECT_EQ(description(base->replaceStylesDefinitionWithMetadata(
                  json(R"({"Imports": {"Type": "DSO", "Name": "Brand", "Part": "styles"}})"))),
              "Style Object 'Brand' has cyclic dependencies");
    EXPECT_TRUE(base->imports().empty());
    EXPECT_NE(brand->styleClassForName("card"), nullptr);
    EXPECT_EQ(importNames(brand->imports()), std::vector<std::string>{"Base"});
}

TEST_F(NQDesignSystemObjectReplacing, TokensTakeTheNewEntriesAndForgetResolutions) {
    ASSERT_NE(brand, nullptr);
    auto reference = cardReference(brand);
    ASSERT_NE(reference, nullptr);
    // Filled by hand, so that it can be seen when the cached value is kept and when it is dropped.
    reference->setResolvedCachedValue(std::make_shared<NQDesignSystemTokenValue>("own"));
    // This document differs from the accepted one below by its Imports section, and that alone
    // gets it refused, although Base could be found. Neither the tokens nor the cached value may
    // change.
    EXPECT_TRUE(brand->replaceTokensDefinitionWithMetadata(json(
        R"({"Tokens": {"Values": {"t": "new"}}, "Imports": {"Type": "DSO", "Name": "Base", "Part": "all"}})")));
    EXPECT_EQ(tokenTexts(brand->tokens(), "t"), std::vector<std::string>{"own"});
    EXPECT_NE(reference->resolvedCachedValue(), std::nullopt);

    EXPECT_EQ(brand->replaceTokensDefinitionWithMetadata(json(R"({"Tokens": {"Values": {"t": "new"}}})")),
              std::nullopt);
    EXPECT_EQ(tokenTexts(brand->tokens(), "t"), std::vector<std::string>{"new"});
    // The cached value came from the old token list, so it has to go when the list is replaced;
    // the class would otherwise keep showing "own" where the token now says "new".
    EXPECT_EQ(reference->resolvedCachedValue(), std::nullopt);
    EXPECT_EQ(importNames(brand->imports()), std::vector<std::string>{"Base"});
    EXPECT_NE(brand->styleClassForName("card"), nullptr);
}

} // namespace
