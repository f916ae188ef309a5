/*
 * Stores user data through a model and checks both what a second model reads back and what lies in
 * the property-list file. The file is loaded on first use, moved from an older folder if needed,
 * and written again when an entry is set or an existing one removed. Because equal application
 * models lead to the same file, making another model stands for restarting the application. The
 * later tests cover broken files, a failed save, a process killed while writing, and a model with
 * no file at all.
 */
#include "NQFoundation/bundle/NQPropertyListSerialization.h"
#include "NQFoundation/files/NQFiles.h"
#include "NQObjectsModel/model/NQApplicationModel.h"
#include "NQObjectsModel/model/NQModel.h"
#include "model/manager/NQModelManagerTestSupport.h"
#include "model/userdata/NQUserDataTestSupport.h"
#include "support/NQRecordingLogger.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

// Each call builds an equal application model, so all these models share one user data file while
// holding their own copy in memory.
std::shared_ptr<NQModel> newModel() { return NQModel::create(nullptr, nqtest::makeApplicationModel(), NQValue()); }

// Reads the file without a model. A missing or broken file gives an absent value, which the
// callers notice through their expectations.
NQValue readPlist(const std::filesystem::path& path) {
    auto value = NQPropertyListSerialization::propertyListWithContentsOfFile(path);
    return value ? *value : NQValue();
}

class NQModelUserDataTest : public testing::Test {
protected:
    nqtest::ScopedStorageService _storage;
    NQScopedRecordingLogger _log;
};

TEST_F(NQModelUserDataTest, SurvivesARestartOfTheApplication) {
    auto first = newModel();
    first->setUserData(NQValue::string("kept"), "token");
    first->setUserData(NQValue::integer(42), "count");
    std::optional<std::filesystem::path> path = first->userDataFilePath();
    ASSERT_TRUE(path);
    EXPECT_EQ(path->filename(), "nq.userdata.plist");
    EXPECT_EQ(path->parent_path(),
              *_storage.service()->applicationAppSupportDirectoryForApplication(nqtest::makeApplicationModel(), false));
    // The first model is still alive here, so the value was saved when it was set and not when the
    // model went away.
    EXPECT_EQ(readPlist(*path)["token"].stringView(), "kept");
    first.reset();

    auto second = newModel();
    EXPECT_EQ(second->getUserDataForKey("token").stringView(), "kept");
    EXPECT_EQ(second->getUserDataForKey("count").asInt64(), 42);
    EXPECT_TRUE(second->getUserDataForKey("missing").isAbsent());
}

TEST_F(NQModelUserDataTest, NoneRemovesAnEntryAndRemovingAnAbsentKeyWritesNothing) {
    auto model = newModel();
    model->removeUserDataForKey("never-set");
    EXPECT_FALSE(std::filesystem::exists(*model->userDataFilePath())) << "nothing to save";

    model->setUserData(NQValue::string("v"), "k");
    // Setting an absent value works as a removal, in memory and in the file.
    model->setUserData(NQValue(), "k");
    EXPECT_TRUE(model->getUserDataForKey("k").isAbsent());
    EXPECT_FALSE(readPlist(*model->userDataFilePath()).contains("k"));

    model->setUserData(NQValue::string("v"), "k");
    auto before = std::filesystem::last_write_time(*model->userDataFilePath());
    // Deleting the file by hand turns its existence into a sign of saving. Removing "other" leaves
    // it missing; removing "k", which the model still holds in memory, writes it anew.
    std::filesystem::remove(*model->userDataFilePath());
    model->removeUserDataForKey("other");
    EXPECT_FALSE(std::filesystem::exists(*model->userDataFilePath())) << "an absent key saves nothing";
    model->removeUserDataForKey("k");
    EXPECT_TRUE(std::filesystem::exists(*model->userDataFilePath()));
    EXPECT_GE(std::filesystem::last_write_time(*model->userDataFilePath()), before);
    EXPECT_TRUE(model->userData().empty());
}

TEST_F(NQModelUserDataTest, MovesTheFileFromItsLegacyPlacesOnFirstUse) {
    auto application = nqtest::makeApplicationModel();
    // The documents folder is looked at before the caches folder.
    auto documents = std::filesystem::path(*_storage.service()->applicationDocumentsDirectoryForApplication(application, true));
    auto caches = std::filesystem::path(*_storage.service()->applicationCachesDirectoryForApplication(application, true));
    // The two legacy files hold different values, so the value read later tells which one was
    // taken. They also differ in format.
    ASSERT_FALSE(NQPropertyListSerialization::writePropertyListToFile(
        NQValue::dictionary({{"from", NQValue::string("documents")}}), NQPropertyListFormat::XML,
        documents / "nq.userdata.plist"));
    ASSERT_FALSE(NQPropertyListSerialization::writePropertyListToFile(
        NQValue::dictionary({{"from", NQValue::string("caches")}}), NQPropertyListFormat::Binary,
        caches / "nq.userdata.plist"));

    auto model = newModel();
    // This first read triggers the move. The search ends at the documents file, so the one in
    // caches must stay where it is.
    EXPECT_EQ(model->getUserDataForKey("from").stringView(), "documents");
    EXPECT_TRUE(std::filesystem::exists(*model->userDataFilePath()));
    EXPECT_FALSE(std::filesystem::exists(documents / "nq.userdata.plist"));
    EXPECT_TRUE(std::filesystem::exists(caches / "nq.userdata.plist"));

    // The documents file is gone by now, so a model that passed over the new place would answer
    // "caches".
    EXPECT_EQ(newModel()->getUserDataForKey("from").stringView(), "documents") << "read from its new place";
    ASSERT_EQ(model->legacyUserDataFilePath().size(), 2u);
    EXPECT_EQ(model->legacyUserDataFilePath()[0], documents / "nq.userdata.plist");
    EXPECT_EQ(model->legacyUserDataFilePath()[1], caches / "nq.userdata.plist");
}

TEST_F(NQModelUserDataTest, AnUnreadableFileGivesAnEmptyDictionaryAndALogLine) {
    auto model = newModel();
    // Asking for the path does not load the data, so the broken file can still be put in place
    // before the first read.
    auto path = *model->userDataFilePath(true);
    {
        std::ofstream file(path);
        file << "not a property list";
    }
    EXPECT_TRUE(model->userData().isDictionary());
    EXPECT_TRUE(model->userData().empty());
    EXPECT_NE(_log->allText().find("Could not load user data [0/3]"), std::string::npos) << _log->allText();

    // An array is no user data either.
    ASSERT_FALSE(NQPropertyListSerialization::writePropertyListToFile(NQValue::array({NQValue::integer(1)}),
                                                                      NQPropertyListFormat::XML, path));
    // The first model has already loaded its dictionary, so a new one is needed to read the
    // changed file.
    auto other = newModel();
    EXPECT_TRUE(other->userData().empty());
}

TEST_F(NQModelUserDataTest, AFailedSaveKeepsTheOldFileAndLogsNoValue) {
    auto model = newModel();
    model->setUserData(NQValue::string("s3cret-token"), "token");
    auto path = *model->userDataFilePath();
    // The bytes of the good file are kept to compare with those after the failed save.
    auto saved = NQFiles::dataWithContentsOfFile(path);
    ASSERT_TRUE(saved);

    // An object value has no property-list form.
    model->setUserData(NQValue::object(std::make_shared<NQObject>()), "object");
    auto after = NQFiles::dataWithContentsOfFile(path);
    ASSERT_TRUE(after);
    EXPECT_EQ(*after, *saved);
    const std::string log = _log->allText();
    EXPECT_NE(log.find("Invalid model user data type in: " + path.string()), std::string::npos) << log;
    // The failed save still involves the whole dictionary, token included, so the log may name the
    // file but none of its values.
    EXPECT_EQ(log.find("s3cret-token"), std::string::npos) << log;
    // The folder may hold the user data file and nothing else, which also catches a half-written
    // file left beside it.
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path())) {
        EXPECT_EQ(entry.path(), path) << "no temporary file is left behind";
    }
}

TEST_F(NQModelUserDataTest, AProcessKilledWhileWritingLeavesAWholeFile) {
    auto model = newModel();
    model->setUserData(NQValue::string("initial"), "state");
    const auto path = *model->userDataFilePath();
    // A large value makes each write take longer, so the kill is more likely to land in the middle
    // of one.
    const std::string large(200'000, 'x');

    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The loop has no end, so the child stays in it until it is killed and does not run on
        // into the rest of the test. Round 0 stores "even", round 1 "odd", and so on.
        for (int round = 0;; ++round) {
            model->setUserData(NQValue::string(round % 2 ? "odd" : "even"), "state");
            model->setUserData(NQValue::string(large + std::to_string(round)), "filler");
        }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ::kill(child, SIGKILL);
    // The child is waited for before the file is read, so nothing is writing to it any more.
    int status = 0;
    ::waitpid(child, &status, 0);

    NQValue contents = readPlist(path);
    // A partly written file would not parse, and readPlist() would then give an absent value
    // instead of a dictionary.
    ASSERT_TRUE(contents.isDictionary()) << "the file is the old one or a new one, never a part";
    std::string_view state = contents["state"].stringView();
    // "initial" is allowed because the child may be killed before its first save is complete.
    EXPECT_TRUE(state == "initial" || state == "odd" || state == "even") << state;
}

// With no application model there is no folder to store in, so the path is nullopt and setting a
// value must still work.
TEST_F(NQModelUserDataTest, AModelWithoutApplicationModelKeepsItsUserDataInMemory) {
    auto model = NQModel::create(std::make_shared<NQKBObjectsModel>());
    EXPECT_EQ(model->userDataFilePath(), std::nullopt);
    EXPECT_TRUE(model->legacyUserDataFilePath().empty());
    model->setUserData(NQValue::string("v"), "k");
    EXPECT_EQ(model->getUserDataForKey("k").stringView(), "v");
}

} // namespace
