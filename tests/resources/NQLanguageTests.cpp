/*
 * Checks a language object that holds a table from message to translation, together with its codes
 * and its date and time formats. Most tests start from the same small Spanish table and look
 * messages up through translationFor, which trims a message for the search and restores its white
 * space in the answer. Others add entries, also while another thread reads, and send the object
 * through an archive and back. The last test writes archive keys by hand to show which archives
 * decode and which give a null object.
 */
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQObjectsModel/resources/NQLanguage.h"
#include "model/NQModelTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace {

using nqtest::decodeImpostor;
using nqtest::roundTrip;

// Every call builds a new object, so a test may add translations without touching another test.
// The time format is stored as the integer 24 but is read back as the text "24".
std::shared_ptr<NQLanguage> spanish() {
    return std::make_shared<NQLanguage>(
        "Spanish", NQLanguage::Translations{{"Save", "Guardar"}, {"Customer name", "Nombre del cliente"}}, "es",
        "UY",
        NQValue::dictionary({{"LangDateFormat", NQValue::string("DMY")}, {"LangTimeFormat", NQValue::integer(24)}}));
}

TEST(NQLanguage, KeepsItsCodesAndFormats) {
    auto language = spanish();
    EXPECT_EQ(language->name(), "Spanish");
    EXPECT_EQ(language->languageCode(), "es");
    EXPECT_EQ(language->countryCode(), "UY");
    EXPECT_EQ(language->dateFormat(), "DMY");
    EXPECT_EQ(language->timeFormat(), "24");
    // With a null value for the formats, a format is simply unset.
    auto bare = std::make_shared<NQLanguage>("English", NQLanguage::Translations{}, std::nullopt, std::nullopt,
                                             NQValue());
    EXPECT_EQ(bare->dateFormat(), std::nullopt);
    EXPECT_EQ(bare->languageCode(), std::nullopt);
}

TEST(NQLanguage, TranslatesTheTrimmedMessageKeepingItsWhiteSpace) {
    auto language = spanish();
    // For "  Save " the search uses "Save", finds "Guardar" and puts the two leading spaces and
    // the trailing one back around it. A message with no match comes back as it was given.
    const struct {
        std::optional<std::string> message;
        std::optional<std::string> translated;
    } cases[] = {
        {"Save", "Guardar"},
        {"  Save ", "  Guardar "},
        {"\tSave", "\tGuardar"},
        {"Save\n", "Guardar\n"},
        {"Customer name", "Nombre del cliente"},
        {"save", "save"},           // exact, case-sensitive
        {"  Delete ", "  Delete "}, // no translation: unchanged, white space included
        {"", ""},
        {std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(language->translationFor(c.message), c.translated) << c.message.value_or("(none)");
    }
}

TEST(NQLanguage, AnswersTheNotFoundTextWhenThereIsNoTranslation) {
    auto language = spanish();
    // The second argument replaces the default answer, which is the message itself. It also
    // answers an empty or missing message, and nullopt lets a caller see that nothing was found.
    EXPECT_EQ(language->translationFor("Delete", std::nullopt), std::nullopt);
    EXPECT_EQ(language->translationFor("Delete", "?"), "?");
    EXPECT_EQ(language->translationFor("", "?"), "?");
    EXPECT_EQ(language->translationFor(std::nullopt, "?"), "?");
    // A translation that exists wins over the not-found text.
    EXPECT_EQ(language->translationFor(" Save", std::nullopt), " Guardar");
}

TEST(NQLanguage, AMessageOfWhiteSpaceOnlyKeepsItOnce) {
    auto language = std::make_shared<NQLanguage>("Odd", NQLanguage::Translations{{"", "(blank)"}}, std::nullopt,
                                                 std::nullopt, NQValue());
    // The message trims to an empty text, which this table does translate. Its two spaces are both
    // leading and trailing, so restoring each side separately would give "  (blank)  "; they are
    // put back in front only.
    EXPECT_EQ(language->translationFor("  "), "  (blank)");
}

TEST(NQLanguage, AddedTranslationsAreReadAndArchived) {
    auto language = spanish();
    // The translation comes first and the message second. A message already in the table, such as
    // "Save" below, gets its new text.
    language->setTranslation("Borrar", "Delete");
    language->setTranslation("Guardar ya", "Save");
    // Without a translation nothing usable is added, so "Cancel" still comes back unchanged.
    language->setTranslation(std::nullopt, "Cancel");
    language->setTranslation("Cancelar", std::nullopt);
    language->setTranslation("Sí ", " Yes ");
    EXPECT_EQ(language->translationFor("Delete"), "Borrar");
    EXPECT_EQ(language->translationFor("Save"), "Guardar ya");
    EXPECT_EQ(language->translationFor("Cancel"), "Cancel");
    EXPECT_EQ(language->translations().count(" Yes "), 1u); // stored untrimmed
    // The search uses the trimmed message, so the key " Yes " is not matched by "Yes".
    EXPECT_EQ(language->translationFor("Yes"), "Yes");

    auto decoded = roundTrip<NQLanguage>(language);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->translations(), language->translations());
    EXPECT_EQ(decoded->translationFor("Delete"), "Borrar");
    EXPECT_EQ(decoded->name(), "Spanish");
    EXPECT_EQ(decoded->languageCode(), "es");
    EXPECT_EQ(decoded->countryCode(), "UY");
    EXPECT_EQ(decoded->dateFormat(), "DMY");
    EXPECT_EQ(decoded->timeFormat(), "24");
}

TEST(NQLanguage, ReadsWhileTranslationsAreAdded) {
    auto language = spanish();
    // The writer adds entries while this thread looks up one it never changes, so each read must
    // find "Guardar" whatever the state of the additions.
    std::thread writer([&] {
        for (int i = 0; i < 200; ++i) {
            language->setTranslation("T" + std::to_string(i), "M" + std::to_string(i));
        }
    });
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(language->translationFor("Save"), "Guardar");
    }
    // The thread must be joined before the last check, which needs all 200 entries, and before the
    // thread object is destroyed, since destroying a joinable thread ends the program.
    writer.join();
    EXPECT_EQ(language->translationFor("M199"), "T199");
}

// Leaves out the one key named by omitted; an empty text matches neither and so writes them all.
void encodeLanguageKeys(NQKeyedArchiver& coder, std::string_view omitted, const NQValue& translations) {
    if (omitted != "name.nq") {
        coder.encodeString("Spanish", "name.nq");
    }
    if (omitted != "t.nq") {
        coder.encodeValue(translations, "t.nq");
    }
    coder.encodeString("es", "lc.nq");
}

TEST(NQLanguage, DecodingNeedsANameAndATableOfTexts) {
    const NQValue texts = NQValue::dictionary({{"Save", NQValue::string("Guardar")}});
    auto decoded = decodeImpostor<NQLanguage>(
        "NQLanguage", [&](NQKeyedArchiver& coder) { encodeLanguageKeys(coder, "", texts); });
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->translationFor("Save"), "Guardar");
    EXPECT_EQ(decoded->languageCode(), "es");
    EXPECT_EQ(decoded->countryCode(), std::nullopt);

    // The name and the table are both required. A table that is an array, or that holds a number
    // among its texts, refuses the whole archive rather than losing just that entry.
    const struct {
        std::string_view omitted;
        NQValue translations;
    } refused[] = {
        {"name.nq", texts},
        {"t.nq", texts},
        {"", NQValue::array({NQValue::string("Guardar")})},
        {"", NQValue::dictionary({{"Save", NQValue::integer(1)}})},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(decodeImpostor<NQLanguage>(
                      "NQLanguage",
                      [&](NQKeyedArchiver& coder) { encodeLanguageKeys(coder, c.omitted, c.translations); }),
                  nullptr)
            << c.omitted << " " << c.translations.description();
    }
    // The key cc.nq may be absent, as in the first case, but an integer under it makes the
    // decoding fail.
    EXPECT_EQ(decodeImpostor<NQLanguage>("NQLanguage",
                                         [&](NQKeyedArchiver& coder) {
                                             encodeLanguageKeys(coder, "", texts);
                                             coder.encodeInteger(7, "cc.nq");
                                         }),
              nullptr);
}

} // namespace
