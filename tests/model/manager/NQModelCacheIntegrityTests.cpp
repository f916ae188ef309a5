// The model cache never serves a model other than the one it wrote: a changed
// byte, a cut file, a file of an earlier version, a special file in place of
// a cache file or a writer killed midway is a miss and a clean reload, or
// the same model.

#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/files/NQFiles.h"
#include "NQObjectsModel/model/NQApplicationModel.h"
#include "NQObjectsModel/model/NQModelInfo.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElement.h"
#include "model/manager/NQModelManagerTestFixture.h"
#include "support/NQRecordingLogger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <set>
#include <spawn.h>
#include <string_view>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

using nqtest::ModelManagerTest;
using nqtest::RecordingDelegate;
using Bytes = std::vector<uint8_t>;

// The archive of a served model's application model, to tell models apart.
Bytes archiveOf(const std::shared_ptr<NQModel>& model) {
    return NQKeyedArchiver::archivedDataWithRootObject(model->applicationModel()).value();
}

// The sample application with an identifier of its own, so that every load
// of it builds the same model (without one, each load makes a new identifier;
// each load also numbers its layout elements from 1 again).
class IdentifiedApplication : public NQApplicationDescriptor {
public:
    using NQApplicationDescriptor::NQApplicationDescriptor;
    std::optional<std::string> appUUID() const override {
        return std::string("0b5c2f4e-7a31-4d8e-9c6a-2e1f3d4b5a69");
    }
};

std::shared_ptr<NQApplicationDescriptor> identifiedApplication(const std::string& serverURL) {
    auto application = std::make_shared<IdentifiedApplication>(NQURL::URLWithString(serverURL));
    application->setEntryPoints({std::make_shared<NQApplicationEntryPoint_Menu>("Home", NQValue())});
    return application;
}

class NQModelCacheIntegrity : public ModelManagerTest {
protected:
    void SetUp() override {
        application = identifiedApplication(server->baseURL() + "FieldNotes/");
        NQWorkWithLayoutElement::restartLayoutElementIds();
        std::shared_ptr<NQModel> loaded = loadThroughDelegate(application);
        ASSERT_NE(loaded, nullptr);
        reference = archiveOf(loaded);
        info = NQFiles::dataWithContentsOfFile(modelInfoFile(application)).value();
        model = NQFiles::dataWithContentsOfFile(applicationModelFile(application)).value();
        ASSERT_EQ(model, reference) << "the cache holds the model that was loaded";
        // A model decoded from the file archives its tables in another order
        // than a model just loaded: a hit is compared with the file decoded.
        decodedReference = NQKeyedArchiver::archivedDataWithRootObject(
                               NQKeyedUnarchiver::unarchivedObjectOfClass<NQApplicationModel>(model).value())
                               .value();
        writtenInfo = NQKeyedUnarchiver::unarchivedObjectOfClass<NQModelInfo>(info).value();
    }

    void writeFiles(const Bytes& infoBytes, const Bytes& modelBytes) const {
        ASSERT_TRUE(NQFiles::writeDataAtomically(modelInfoFile(application), infoBytes));
        ASSERT_TRUE(NQFiles::writeDataAtomically(applicationModelFile(application), modelBytes));
    }

    // One request on the cache as it is now: a hit must serve the model that
    // was written; a miss must load again, cleanly, and leave a cache that
    // serves that model. Answers whether it was a hit.
    bool requestServesTheSameModel(const std::string& what) {
        auto delegate = std::make_shared<RecordingDelegate>();
        NQWorkWithLayoutElement::restartLayoutElementIds();
        if (std::shared_ptr<NQModel> served = manager->loadModelForApplication(application, delegate)) {
            EXPECT_EQ(archiveOf(served), decodedReference) << what << ": a different model was served";
            const NQModelInfo& servedInfo = *served->info();
            EXPECT_EQ(servedInfo.applicationModelDigest(), writtenInfo->applicationModelDigest()) << what;
            EXPECT_EQ(servedInfo.localMetadataVersion(), writtenInfo->localMetadataVersion()) << what;
            EXPECT_EQ(servedInfo.compatibilityDeviceSystemVersion(),
                      writtenInfo->compatibilityDeviceSystemVersion())
                << what;
            return true;
        }
        EXPECT_TRUE(serveUntil([&] { return delegate->calls() == 1; })) << what;
        manager->waitUntilCacheWritten();
        EXPECT_TRUE(delegate->failed.empty()) << what;
        if (delegate->loaded.size() == 1) {
            EXPECT_EQ(archiveOf(delegate->loaded[0]), reference) << what;
        }
        EXPECT_EQ(NQFiles::dataWithContentsOfFile(applicationModelFile(application)).value_or(Bytes()),
                  reference)
            << what << ": the reload rewrote the cache";
        return false;
    }

    std::shared_ptr<NQApplicationDescriptor> application;
    Bytes reference;
    Bytes decodedReference;
    std::shared_ptr<NQModelInfo> writtenInfo;
    Bytes info;
    Bytes model;
};

// Every offset of a file, or a sample that always holds its first and last
// 16 bytes (the archive's header and the end of its trailer) and a spread of the rest.
std::vector<std::size_t> offsetsOf(std::size_t size) {
    const bool everyOffset = std::getenv("NQ_CACHE_EVERY_OFFSET") != nullptr;
    std::set<std::size_t> offsets;
    constexpr std::size_t edge = 16;
    constexpr std::size_t spread = 40;
    for (std::size_t offset = 0; offset < size; ++offset) {
        if (everyOffset || offset < edge || offset + edge >= size ||
            offset % std::max<std::size_t>(1, size / spread) == 0) {
            offsets.insert(offset);
        }
    }
    return {offsets.begin(), offsets.end()};
}

TEST_F(NQModelCacheIntegrity, AFlippedByteInEitherFileIsAMissOrTheSameModel) {
    std::size_t hits = 0;
    std::size_t requests = 0;
    for (const bool inInfo : {true, false}) {
        const Bytes& original = inInfo ? info : model;
        for (std::size_t offset : offsetsOf(original.size())) {
            Bytes changed = original;
            // A different bit pattern at each offset: low bit, high bit, all bits.
            static constexpr uint8_t masks[] = {0x01, 0x80, 0xFF};
            changed[offset] ^= masks[offset % 3];
            writeFiles(inInfo ? changed : info, inInfo ? model : changed);
            const std::string what =
                std::string(inInfo ? "info" : "model") + " byte " + std::to_string(offset);
            hits += requestServesTheSameModel(what) ? 1 : 0;
            ++requests;
            if (HasFailure()) {
                return;
            }
        }
    }
    RecordProperty("requests", static_cast<int>(requests));
    RecordProperty("hits", static_cast<int>(hits));
}

TEST_F(NQModelCacheIntegrity, ACutFileIsAMiss) {
    for (const bool inInfo : {true, false}) {
        const Bytes& original = inInfo ? info : model;
        for (std::size_t size : offsetsOf(original.size())) {
            const Bytes cut(original.begin(), original.begin() + static_cast<std::ptrdiff_t>(size));
            writeFiles(inInfo ? cut : info, inInfo ? model : cut);
            const std::string what =
                std::string(inInfo ? "info" : "model") + " cut to " + std::to_string(size);
            EXPECT_FALSE(requestServesTheSameModel(what)) << what;
            if (HasFailure()) {
                return;
            }
        }
    }
}

TEST_F(NQModelCacheIntegrity, AModelInfoWithoutDigestIsAMissAndLogged) {
    {
        NQScopedRecordingLogger logger;
        const Bytes withoutDigest =
            NQKeyedArchiver::archivedDataWithRootObject(std::make_shared<NQModelInfo>()).value();
        writeFiles(withoutDigest, model);
        EXPECT_FALSE(requestServesTheSameModel("a cache written before the digest"));
        const std::vector<std::string> messages = logger->messages();
        EXPECT_NE(std::find(messages.begin(), messages.end(),
                            "The cached app model has no digest in its model info: it is loaded again."),
                  messages.end());
    }
    EXPECT_TRUE(requestServesTheSameModel("the cache the reload wrote"));
}

TEST_F(NQModelCacheIntegrity, AModelFileOfAnotherLoadIsAMiss) {
    // A model file that decodes perfectly well, beside the info of another.
    auto other = std::make_shared<NQModelInfo>();
    other->setApplicationModelDigestForData(Bytes{'o', 't', 'h', 'e', 'r'});
    writeFiles(NQKeyedArchiver::archivedDataWithRootObject(other).value(), model);
    EXPECT_FALSE(requestServesTheSameModel("an info of another model file"));
}

// A model file changed where it still decodes (a character of a text) and
// where it no longer does (cut short) is refused with the mismatch: that is
// what is logged, never what its decoding gave, and the model is loaded again.
TEST_F(NQModelCacheIntegrity, AChangedModelFileIsRefusedWithTheMismatchWhetherItDecodesOrNot) {
    const std::string_view text = "noteboard";
    Bytes renamed = model;
    const auto at = std::search(renamed.begin(), renamed.end(), text.begin(), text.end());
    ASSERT_NE(at, renamed.end());
    *at = 'm';
    const auto decoded = NQKeyedUnarchiver::unarchivedObjectOfClass<NQApplicationModel>(renamed);
    ASSERT_TRUE(decoded.has_value() && *decoded) << "the changed file still decodes";
    EXPECT_NE(NQKeyedArchiver::archivedDataWithRootObject(*decoded).value(), decodedReference);
    const Bytes cut(model.begin(), model.begin() + static_cast<std::ptrdiff_t>(model.size() / 2));
    ASSERT_FALSE(NQKeyedUnarchiver::unarchivedObjectOfClass<NQApplicationModel>(cut).has_value());

    const std::pair<const char*, const Bytes*> cases[] = {{"a changed character", &renamed},
                                                          {"a cut file", &cut}};
    for (const auto& [what, changed] : cases) {
        NQScopedRecordingLogger logger;
        writeFiles(info, *changed);
        EXPECT_FALSE(requestServesTheSameModel(what)) << what;
        EXPECT_TRUE(
            logger->contains("The cached app model does not match its model info: it is loaded again."))
            << what;
        for (const std::string& message : logger->messages()) {
            EXPECT_FALSE(message.starts_with("Could not decode app model")) << what << ": " << message;
        }
    }
}

TEST_F(NQModelCacheIntegrity, ASpecialFileInPlaceOfACacheFileIsAMiss) {
    for (const bool inInfo : {true, false}) {
        const std::filesystem::path file =
            inInfo ? modelInfoFile(application) : applicationModelFile(application);
        writeFiles(info, model);
        std::filesystem::remove(file);
        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        EXPECT_FALSE(requestServesTheSameModel(file.filename().string() + " as a FIFO"));
    }
}

// ---- A writer killed midway ----

// The child of the test below: loads the application again and again without
// the cache, so that it is always writing the cache files, until it is killed.
// It shares the parent's server, storage folders and so cache directory.
TEST_F(ModelManagerTest, DISABLED_CacheWriterChild) {
    const char* serverURL = std::getenv("NQ_CACHE_WRITER_SERVER");
    const char* storage = std::getenv("NQ_CACHE_WRITER_STORAGE");
    ASSERT_TRUE(serverURL && storage);
    NQObjectsModelServices::registerApplicationStorageService(
        std::make_shared<NQXDGApplicationStorageService>(std::filesystem::path(storage) / "data",
                                                         std::filesystem::path(storage) / "caches"));
    auto application = identifiedApplication(serverURL);
    for (int round = 0; round < 10000; ++round) {
        NQWorkWithLayoutElement::restartLayoutElementIds();
        ASSERT_NE(loadThroughDelegate(application, false), nullptr);
    }
}

TEST_F(NQModelCacheIntegrity, AWriterKilledMidwayLeavesAMissOrTheSameModel) {
    const std::string serverURL = server->baseURL() + "FieldNotes/";
    const std::string storage = environment.folder().string();
    // A killed child leaves its own temporary folder behind: it makes it in
    // this test's folder, which goes with the test.
    const std::filesystem::path childTemporary = environment.folder() / "child-temporary";
    std::filesystem::create_directories(childTemporary);
    std::vector<std::string> variables{"NQ_CACHE_WRITER_SERVER=" + serverURL,
                                       "NQ_CACHE_WRITER_STORAGE=" + storage,
                                       "TMPDIR=" + childTemporary.string()};
    for (char** variable = environ; *variable; ++variable) {
        if (std::string_view(*variable).starts_with("TMPDIR=")) {
            continue;
        }
        variables.emplace_back(*variable);
    }
    std::vector<char*> childEnvironment;
    for (std::string& variable : variables) {
        childEnvironment.push_back(variable.data());
    }
    childEnvironment.push_back(nullptr);
    std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=ModelManagerTest.DISABLED_CacheWriterChild";
    std::string disabled = "--gtest_also_run_disabled_tests";
    char* arguments[] = {program.data(), filter.data(), disabled.data(), nullptr};

    // Twenty kills at moments spread over a load and the cache write that follows its delivery.
    for (int round = 0; round < 20; ++round) {
        const std::size_t before = packageRequests();
        pid_t child = 0;
        ASSERT_EQ(
            ::posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, childEnvironment.data()), 0);
        // Kill it once it is writing, at a different moment each round.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (packageRequests() < before + 2 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(3000 * round));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own: " << status;
        requestServesTheSameModel("after a writer was killed, round " + std::to_string(round));
    }
}

} // namespace
