/*
 * Follows custom fonts from a loopback server to the font registry, in three layers of fixtures
 * that build on each other. The first runs the download operation alone and looks at the outcome
 * kept for each font. The second puts the download steps between a load and a finish operation and
 * reads the files or the error from the shared context. The third hands that context to the model
 * manager, which installs the fonts or reports the failure. Completion goes through the main
 * queue, so the tests have to serve that queue while they wait.
 */
#include "NQFoundation/files/NQTemporaryFiles.h"
#include "NQFoundation/files/NQTemporaryFolder.h"
#include "NQFoundation/fonts/NQFontRegistry.h"
#include "NQFoundation/threading/NQBlockOperation.h"
#include "NQFoundation/threading/NQMainQueue.h"
#include "NQFoundation/threading/NQOperationQueue.h"
#include "NQObjectsModel/model/NQCustomFontsDownload.h"
#include "NQObjectsModel/model/NQModelLoadOperationContext.h"
#include "NQObjectsModel/model/NQModelManager.h"
#include "NQObjectsModel/styles/NQCustomFontsDownloadOperation.h"
#include "NQObjectsModel/styles/NQStyleCustomFont.h"
#include "NQObjectsModel/themes/NQTheme.h"
#include "application/NQApplicationEnvironment.h"
#include "fonts/NQTestFonts.h"
#include "model/manager/NQModelManagerTestSupport.h"
#include "support/NQTestHTTPServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <variant>

namespace {

using Font = std::shared_ptr<NQStyleCustomFont>;

// The name is used for two arguments, so it is copied; the file name is used once and can be
// moved.
Font font(std::string name, std::string fileName) {
    return std::make_shared<NQStyleCustomFont>(name, std::move(fileName), name);
}

// A loopback server whose "/nqmetadata/" folder holds two real font files.
class NQCustomFontsDownloadTest : public testing::Test {
protected:
    // The folder has to exist before the server that serves it. Each file gets a family name of
    // its own, so a test can tell by content which font it received.
    NQCustomFontsDownloadTest() : _folder(*NQTemporaryFolder::create("nq-font-server")) {
        std::filesystem::create_directories(_folder.path() / "nqmetadata");
        nqtest::writeFile(_folder.path() / "nqmetadata" / "a.ttf", nqtest::renamedFontBytes("NQDownSansA"));
        nqtest::writeFile(_folder.path() / "nqmetadata" / "b.otf", nqtest::renamedFontBytes("NQDownSansB"));
        server = std::make_unique<NQTestHTTPServer>(_folder.path());
    }

    // The closing slash marks a folder, so that "a.ttf" resolves to "/nqmetadata/a.ttf" and does
    // not replace the last segment.
    NQURL metadataFolder() const { return *NQURL::URLWithString(server->baseURL() + "nqmetadata/"); }

    // Starts the operation and serves the main queue until it finished.
    static void run(const std::shared_ptr<NQCustomFontsDownloadOperation>& operation) {
        operation->start();
        // A failed ASSERT leaves this helper but not the test that called it, so the checks after
        // a timeout still run.
        ASSERT_TRUE(NQMainQueue::runUntil([&] { return operation->isFinished(); }, std::chrono::seconds(20)));
    }
    // An outcome has three states: none at all, a file or an error. When it is not a file, the
    // expectation records the failure and the empty path lets the test continue without an
    // exception from std::get.
    static std::filesystem::path
    fileOf(const std::optional<NQCustomFontsDownloadOperation::Outcome>& outcome) {
        EXPECT_TRUE(outcome && std::holds_alternative<std::filesystem::path>(*outcome));
        return outcome && std::holds_alternative<std::filesystem::path>(*outcome)
                   ? std::get<std::filesystem::path>(*outcome)
                   : std::filesystem::path();
    }
    // The counterpart of fileOf for errors. An error without a developer description also gives an
    // empty string, so a test for non-empty text asks for an outcome, an error and a description
    // at once.
    static std::string errorOf(const std::optional<NQCustomFontsDownloadOperation::Outcome>& outcome) {
        EXPECT_TRUE(outcome && std::holds_alternative<NQError>(*outcome));
        return outcome && std::holds_alternative<NQError>(*outcome)
                   ? std::get<NQError>(*outcome).developerDescription().value_or("")
                   : std::string();
    }
    // Temporary files with the extension, wherever a test left them.
    static int temporaryFilesWithExtension(std::string_view extension) {
        int count = 0;
        for (const auto& entry :
             std::filesystem::directory_iterator(NQTemporaryFiles::temporaryDirectory())) {
            count += entry.path().extension() == "." + std::string(extension);
        }
        return count;
    }

    NQTemporaryFolder _folder;
    // Declared after the folder and so destroyed before it: the server stops while its files still
    // exist.
    std::unique_ptr<NQTestHTTPServer> server;
};

TEST_F(NQCustomFontsDownloadTest, DownloadsEveryFontIntoATemporaryFileOfItsExtension) {
    auto operation = std::make_shared<NQCustomFontsDownloadOperation>();
    Font a = font("Field A", "a.ttf");
    Font b = font("Field B", "b.otf");
    operation->setBaseUrl(metadataFolder());
    operation->setCustomFonts({a, b});
    run(operation);

    std::filesystem::path fileA = fileOf(operation->resultForCustomFont(a));
    std::filesystem::path fileB = fileOf(operation->resultForCustomFont(b));
    EXPECT_EQ(fileA.extension(), ".ttf");
    EXPECT_EQ(fileB.extension(), ".otf");
    // Reads the family from the downloaded file itself, which shows that the content arrived and
    // not just a file with the right extension.
    EXPECT_EQ(NQFontRegistry::familyNamesOfFontFile(fileA), (std::vector<std::string>{"NQDownSansA"}));
    EXPECT_EQ(operation->firstResultError(), std::nullopt);
    // A new object with the same name and file finds nothing, so callers have to keep the pointers
    // they passed to setCustomFonts.
    EXPECT_EQ(operation->resultForCustomFont(font("Field A", "a.ttf")), std::nullopt)
        << "results are per font object";
    // The operation leaves finished files to its caller, so the test has to delete them.
    std::filesystem::remove(fileA);
    std::filesystem::remove(fileB);
}

TEST_F(NQCustomFontsDownloadTest, AMissingFontFailsAloneAndLeavesNoFile) {
    auto operation = std::make_shared<NQCustomFontsDownloadOperation>();
    Font missing = font("Gone", "gone.x-nqgone");
    Font a = font("Field A", "a.ttf");
    operation->setBaseUrl(metadataFolder());
    operation->setCustomFonts({missing, a});
    run(operation);

    // Position 0 means that the description begins with this text; more may follow it.
    EXPECT_EQ(errorOf(operation->resultForCustomFont(missing))
                  .find("Could not download custom font 'Gone' from " + server->baseURL() +
                        "nqmetadata/gone.x-nqgone (not found)."),
              0u)
        << errorOf(operation->resultForCustomFont(missing));
    // One failed font is enough to set this, although the other font arrived.
    EXPECT_TRUE(operation->firstResultError());
    std::filesystem::remove(fileOf(operation->resultForCustomFont(a)));
    EXPECT_EQ(temporaryFilesWithExtension("x-nqgone"), 0);
}

TEST_F(NQCustomFontsDownloadTest, NothingToFetchOrNoBaseURL) {
    auto empty = std::make_shared<NQCustomFontsDownloadOperation>();
    empty->setBaseUrl(metadataFolder());
    // An operation without fonts still has to finish, or this would run into the timeout.
    run(empty);
    EXPECT_EQ(empty->firstResultError(), std::nullopt);
    EXPECT_TRUE(server->requestedPaths().empty());

    auto noBase = std::make_shared<NQCustomFontsDownloadOperation>();
    Font a = font("Field A", "a.ttf");
    Font b = font("Field B", "b.otf");
    // With no base URL set, each font gets the error as its own outcome, and no request is sent.
    noBase->setCustomFonts({a, b});
    run(noBase);
    EXPECT_EQ(errorOf(noBase->resultForCustomFont(a)).find("NQCustomFontsDownloadOperation baseUrl is nil."),
              0u);
    EXPECT_EQ(errorOf(noBase->resultForCustomFont(b)), errorOf(noBase->resultForCustomFont(a)));
    EXPECT_TRUE(server->requestedPaths().empty());
}

TEST_F(NQCustomFontsDownloadTest, AFontFileNameIsOneSegmentUnderTheMetadataFolder) {
    // The names climb out of the folder, enter a subfolder, name a folder, are empty or hold a
    // backslash. Each gets a new operation, so one outcome cannot hide another.
    for (const char* name : {"../a.ttf", "sub/a.ttf", "..", ".", "", "a\\b.ttf"}) {
        auto operation = std::make_shared<NQCustomFontsDownloadOperation>();
        Font hostile = font("Hostile", name);
        operation->setBaseUrl(metadataFolder());
        operation->setCustomFonts({hostile});
        run(operation);
        EXPECT_FALSE(errorOf(operation->resultForCustomFont(hostile)).empty()) << name;
    }
    EXPECT_TRUE(server->requestedPaths().empty()) << "nothing outside the folder is asked for";
}

TEST_F(NQCustomFontsDownloadTest, ACancelledDownloadHasNoResults) {
    // Set before the start, so that the transfer is still under way when the cancellation comes.
    server->respondSlowly("/nqmetadata/slow.x-nqslow");
    auto operation = std::make_shared<NQCustomFontsDownloadOperation>();
    Font slow = font("Slow", "slow.x-nqslow");
    Font a = font("Field A", "a.ttf");
    operation->setBaseUrl(metadataFolder());
    operation->setCustomFonts({slow, a});
    operation->start();
    // Waits for the request to reach the server. Cancelling earlier could end the operation before
    // the transfer began, and the check for leftover files would then prove nothing.
    ASSERT_TRUE(NQMainQueue::runUntil([&] { return server->requestCount("/nqmetadata/slow.x-nqslow") == 1; },
                                      std::chrono::seconds(20)));
    operation->cancel();
    // The test still has to wait after cancel, since the operation may need the main queue to
    // finish.
    ASSERT_TRUE(NQMainQueue::runUntil([&] { return operation->isFinished(); }, std::chrono::seconds(20)));
    // A cancelled font has no outcome at all, not an error, so callers can tell cancellation from
    // failure.
    EXPECT_EQ(operation->resultForCustomFont(slow), std::nullopt);
    EXPECT_EQ(operation->resultForCustomFont(a), std::nullopt);
    EXPECT_EQ(operation->firstResultError(), std::nullopt);
    EXPECT_EQ(temporaryFilesWithExtension("x-nqslow"), 0);
}

// The steps of a load: preparation, download and collection, between a load
// and a finish operation, for an application model whose themes declare fonts.
class NQCustomFontsLoadStepsTest : public NQCustomFontsDownloadTest {
protected:
    // Builds an application model with one theme that declares the fonts, runs the steps around
    // two simple blocks and returns the context that all of them share. The context holds either
    // the downloaded files or the error.
    std::shared_ptr<NQModelLoadOperationContext> runSteps(std::vector<Font> fonts) {
        auto theme = NQTheme::create("Carmine");
        theme->setCustomFonts(std::move(fonts));
        nqtest::ApplicationModelSpec spec;
        spec.themes = {theme};
        spec.serverBaseUrl = server->baseURL();
        auto application = nqtest::makeApplicationModel(spec);
        auto context = std::make_shared<NQModelLoadOperationContext>(application);
        // Stands in for the real load: it puts the finished model into the context, where the
        // steps after it find the themes.
        auto load = std::make_shared<NQBlockOperation>(
            [context, application] { context->internalSetLoadedApplicationModel(application); });
        auto finish = std::make_shared<NQBlockOperation>();
        NQOperationQueue queue;
        // The steps are added before the load they have to follow. Their order must therefore come
        // from the operations themselves and not from the order of adding.
        for (const auto& operation : NQCustomFontsDownload::operationsForContext(context, load, finish)) {
            queue.addOperation(operation);
        }
        queue.addOperation(load);
        queue.addOperation(finish);
        // The finish block comes last, so once it is done the context has its outcome. The queue
        // is local and has to last until then.
        EXPECT_TRUE(NQMainQueue::runUntil([&] { return finish->isFinished(); }, std::chrono::seconds(20)));
        return context;
    }
};

TEST_F(NQCustomFontsLoadStepsTest, TheDownloadedFilesReachTheFinishStep) {
    auto context =
        runSteps({font("Field A", "a.ttf"), font("Field A again", "a.ttf"), font("Field B", "b.otf")});
    EXPECT_FALSE(context->error());
    auto files = context->downloadedCustomFontsByFileName();
    ASSERT_TRUE(files);
    // Three fonts name two different files. The result is keyed by file name, so "a.ttf" appears
    // once and is fetched once.
    ASSERT_EQ(files->size(), 2u);
    EXPECT_EQ(server->requestCount("/nqmetadata/a.ttf"), 1u) << "one download per file name";

    // Installed in a fonts folder, they are found by their family.
    auto fonts = NQTemporaryFolder::create("nq-installed-fonts");
    ASSERT_TRUE(fonts);
    for (const auto& [fileName, file] : *files) {
        // Renaming moves each file, so none stays behind in the temporary directory.
        std::filesystem::rename(file, fonts->path() / fileName);
    }
    NQCustomFontsDownload::registerFontsInDirectory(fonts->path());
    EXPECT_EQ(NQFontRegistry::fileOfFontFamily("NQDownSansB"), fonts->path() / "b.otf");
}

TEST_F(NQCustomFontsLoadStepsTest, OneFailedFontFailsTheLoadAndLeavesNoFile) {
    // The same kind of font file under an extension of its own, so that its leftovers can be
    // counted.
    nqtest::writeFile(_folder.path() / "nqmetadata" / "a.x-nqkept", nqtest::renamedFontBytes("NQDownSansK"));
    auto context = runSteps({font("Field A", "a.x-nqkept"), font("Gone", "gone.ttf")});
    // Shows that the good font really was fetched. Without this, the count of zero below could
    // mean that it was never downloaded.
    ASSERT_EQ(server->requestCount("/nqmetadata/a.x-nqkept"), 1u);
    ASSERT_TRUE(context->error());
    EXPECT_NE(context->error()->description().find("Could not download custom font"), std::string::npos);
    // There is no partial result: one failed font leaves no map, even for the font that arrived.
    EXPECT_FALSE(context->downloadedCustomFontsByFileName());
    EXPECT_EQ(temporaryFilesWithExtension("x-nqkept"), 0) << "the fonts that did arrive are removed too";
}

// The manager's finish step after the download steps of a load.
class NQCustomFontsFinishStepTest : public NQCustomFontsLoadStepsTest {
protected:
    // Runs the finish step; answers the error that reached the blocks waiting for a model.
    std::optional<NQError> finish(const std::shared_ptr<NQModelLoadOperationContext>& context) {
        // The block has to be waiting before the finish step runs, since that step is what passes
        // a failure on to it.
        manager->executeWithModelLoaded(
            [this](const std::shared_ptr<NQModel>&, const std::optional<NQError>& error) {
                waitingBlockCalled = true;
                waitingBlockError = error;
            });
        manager->modelLoadOperationDidFinishWithContext(context);
        bool reached = false;
        // The main queue runs its blocks in order. Once this one has run, those queued there by
        // the finish step have had their turn, so a waiting block that was not called by now was
        // left waiting.
        nq_dispatch_on_main_queue([&reached] { reached = true; });
        EXPECT_TRUE(NQMainQueue::runUntil([&] { return reached; }, std::chrono::seconds(20)));
        EXPECT_EQ(waitingBlockCalled, waitingBlockError.has_value())
            << "only a failed load reaches the waiting blocks";
        return waitingBlockError;
    }
    // Asks for the directory of the application the context was made for. Without such a directory
    // the answer is an empty path.
    std::filesystem::path fontsFolder(const std::shared_ptr<NQModelLoadOperationContext>& context) const {
        auto directory =
            NQModelManager::defaultModelFileDirectoryURLForApplication(context->applicationToLoad(), false);
        return directory ? NQModelManager::modelCustomFontsDirectoryURLForDirectoryURL(*directory)
                         : std::filesystem::path();
    }

    nqapplicationtest::NQApplicationEnvironment environment;
    // Declared before the manager: a block still waiting when the manager goes is called then.
    bool waitingBlockCalled = false;
    // Keeps the last error handed to the waiting block, and stays empty if the block is not
    // called.
    std::optional<NQError> waitingBlockError;
    std::shared_ptr<NQModelManager> manager = std::make_shared<NQModelManager>();
};

TEST_F(NQCustomFontsFinishStepTest, TheFontsLandInTheModelsFontsFolderAndAreFound) {
    nqtest::writeFile(_folder.path() / "nqmetadata" / "field.ttf", nqtest::renamedFontBytes("NQFinalSans"));
    auto context = runSteps({font("Field", "field.ttf")});
    ASSERT_FALSE(context->error());
    // An empty answer means that the waiting block was not called, as finish itself checks.
    EXPECT_EQ(finish(context), std::nullopt);
    const std::filesystem::path fonts = fontsFolder(context);
    EXPECT_EQ(fonts.filename(), "NQCustomFonts");
    // The file has to be in its final place as well as registered, because the registry answers
    // with that path.
    EXPECT_TRUE(std::filesystem::is_regular_file(fonts / "field.ttf"));
    EXPECT_EQ(NQFontRegistry::fileOfFontFamily("NQFinalSans"), fonts / "field.ttf");
}

TEST_F(NQCustomFontsFinishStepTest, AFailedFontFailsTheLoadAndInstallsNothing) {
    auto context = runSteps({font("Field A", "a.ttf"), font("Gone", "gone.ttf")});
    std::optional<NQError> failure = finish(context);
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->description().find("Could not download custom font 'Gone'"), std::string::npos)
        << failure->description();
    // The good font "a.ttf" is not installed either; the folder is not even created.
    EXPECT_FALSE(std::filesystem::exists(fontsFolder(context)));
}

} // namespace
