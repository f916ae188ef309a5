// Readers plugged into the load by registration: a kind of object that a test
// registers is read in the load and kept in the knowledge base; a kind or a
// step without a reader refuses its documents; registering while loads run
// is safe.

#include "model/load/NQLoadTestApplications.h"
#include "model/load/NQLoadTestSupport.h"

#include "NQObjectsModel/datatypes/NQProcedureParameter.h"
#include "NQObjectsModel/model/NQApplicationModel.h"
#include "NQObjectsModel/model/NQElementKinds.h"
#include "NQObjectsModel/model/NQMetadataReaders.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/model/NQNamedModelObjectChild.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

constexpr std::string_view gadgetIdentifier = "5b0c1c57-0d6c-4c0e-9d57-6f0e4d0a9a11";

// A gadget: a named object of its own ".gadget" document, whose "Size" is required.
NQResult<std::shared_ptr<NQNamedModelObjectChild>> readGadget(NQReadContext& context, std::string_view name,
                                                              const NQValue& document) {
    // The returned object keeps "Gadget" on the path while it lives, so it needs a name: as a
    // temporary it would be gone before the error is made.
    auto inGadget = context.at("Gadget");
    if (!document["Gadget"]["Size"].isNumber()) {
        // Entered before the error is built, which gives the path Gadget.Size. A size that is
        // text, such as "big", ends here too; the number itself is neither checked further nor
        // kept.
        auto inSize = context.at("Size");
        return NQFailure(context.error(document, "A gadget must have a size."));
    }
    // The name is the one from the pattern list, not one taken from the document.
    return std::make_shared<NQNamedModelObjectChild>(std::string(name));
}

class NQRegisteredReadersTest : public NQLoadTest {
protected:
    void SetUp() override {
        NQLoadTest::SetUp();
        folder.writeAll(NQLoadFixtureDocuments(), "nqmetadata");
        // One server for all loads of a test. It serves documents written later as well, which the
        // tests rely on that write after SetUp or between two loads.
        server = std::make_unique<NQTestHTTPServer>(folder.path());
    }
    void TearDown() override {
        // The current model is shared by the whole process, so it is cleared to keep a later test
        // from seeing this one's.
        NQModel::setCurrentModel(nullptr);
        NQLoadTest::TearDown();
    }

    // Takes the elements of the list as JSON text, separated by commas and without the brackets.
    // Main has to be among them, since load() uses it as the entry point.
    void listPatterns(const std::string& patterns) {
        write("main.nqapp.json",
              R"({"app": [{"BusinessComponentList": []}, {"Patterns": [)" + patterns + "]}]}");
    }
    void write(const std::string& document, const std::string& contents) {
        folder.write(std::filesystem::path("nqmetadata") / document, contents);
    }

    // A load of the fixture, with the test class's stand-ins for work-with objects and panels.
    std::optional<NQError> load() {
        context = std::make_shared<NQModelLoadOperationContext>(
            NQMakeTestApplication(server->baseURL(), "Main", NQApplicationEntryPointType::WorkWith));
        operation = std::make_shared<NQTestLoadOperation>(context);
        std::optional<NQError> error = operation->loadModelsFromMetadataBaseUrl(
            *NQURL::URLWithString(server->baseURL() + "nqmetadata/"), 7);
        // Adds a line with the document and path when the error has them, as in "at widget.gadget:
        // Gadget.Size". The refusals for a missing reader are expected without such a line.
        return error ? std::optional(operation->readContext().errorSayingWhere(*error)) : std::nullopt;
    }

    NQLoadTestFolder folder;
    std::unique_ptr<NQTestHTTPServer> server;
    std::shared_ptr<NQModelLoadOperationContext> context;
    std::shared_ptr<NQApplicationModelLoadOperation> operation;
};

// With the gadget kind registered for the test.
class NQGadgetReaderTest : public NQRegisteredReadersTest {
protected:
    // Registered when the fixture object is built, before SetUp, and taken back when it is
    // destroyed, after TearDown. The identifier is both the key in the registry and the "Type" in
    // the pattern list, and ".gadget" makes the document of Widget widget.gadget.json.
    NQRegistry<NQMetadataReaders::ObjectKind>::Scoped gadgets{
        NQMetadataReaders::objectKinds(), std::string(gadgetIdentifier),
        NQMetadataReaders::objectKind<NQNamedModelObjectChild>(".gadget", std::string(gadgetIdentifier),
                                                               "gadgets", readGadget)};
};

TEST_F(NQGadgetReaderTest, AKindATestRegistersIsReadIntoTheKnowledgeBase) {
    // Widget and WIDGET are one name to the load, so the single document written below serves both
    // entries.
    listPatterns(R"({"Name": "Main"}, {"Name": "Widget", "Type": ")" + std::string(gadgetIdentifier) +
                 R"("}, {"Name": "WIDGET", "Type": ")" + std::string(gadgetIdentifier) + R"("})");
    write("widget.gadget.json", R"({"Gadget": {"Size": 3}})");

    ASSERT_EQ(load(), std::nullopt);
    std::shared_ptr<NQApplicationModel> model = context->applicationModel();
    ASSERT_NE(model, nullptr);
    // The table is keyed by the name in lower case, while the object keeps the spelling of the
    // first entry, Widget.
    const auto& table = model->tables().table<NQNamedModelObjectChild>(gadgetIdentifier);
    ASSERT_EQ(table.size(), 1u);
    // The first object of a name wins; the container adopts it.
    EXPECT_EQ(table.at("widget")->name(), "Widget");
    EXPECT_EQ(table.at("widget")->parentModelObject(), model);
    EXPECT_EQ(model->tables().objectForName(gadgetIdentifier, "widget"), table.at("widget"));
}

TEST_F(NQGadgetReaderTest, AnErrorOfARegisteredReaderNamesItsDocumentAndPath) {
    listPatterns(R"({"Name": "Main"}, {"Name": "Widget", "Type": ")" + std::string(gadgetIdentifier) +
                 R"("})");
    write("widget.gadget.json", R"({"Gadget": {"Size": "big"}})");

    std::optional<NQError> error = load();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->localizedDescription(), "A gadget must have a size.\nat widget.gadget: Gadget.Size");
    EXPECT_EQ(context->applicationModel(), nullptr);
}

TEST_F(NQRegisteredReadersTest, AKindWithoutReaderIsRefused) {
    // Takes the place of the registered work-with kind under the same key while this object lives.
    // The kind stays known, but its reader is null, so the load can still say in words what it
    // cannot read.
    NQRegistry<NQMetadataReaders::ObjectKind>::Scoped noWorkWithReader(
        NQMetadataReaders::objectKinds(), std::string(NQObjectTypeIdentifierWorkWith),
        {".ww", std::string(NQObjectTypeIdentifierWorkWith), "work-with objects", nullptr});
    std::optional<NQError> error = load();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->localizedDescription(),
              "The metadata 'Main.ww' cannot be read: this build has no reader for work-with objects.");
}

TEST_F(NQRegisteredReadersTest, ADashboardWithoutItsReaderIsRefused) {
    NQRegistry<NQMetadataReaders::ObjectKind>::Scoped noDashboardReader(
        NQMetadataReaders::objectKinds(), std::string(NQObjectTypeIdentifierDashboard),
        {".menu", std::string(NQObjectTypeIdentifierDashboard), "dashboards", nullptr});
    // Main stays a work-with object with its own reader, so the refusal falls on Home alone.
    listPatterns(R"({"Name": "Main"}, {"Name": "Home", "Type": ")" +
                 std::string(NQObjectTypeIdentifierDashboard) + R"("})");
    std::optional<NQError> error = load();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->localizedDescription(),
              "The metadata 'Home.menu' cannot be read: this build has no reader for dashboards.");
}

TEST_F(NQRegisteredReadersTest, AStepWithoutReaderRefusesItsDocumentOnlyWhenPresent) {
    NQRegistry<NQMetadataReaders::Step>::Scoped noStyleObjectReader(
        NQMetadataReaders::steps(), "styleObjects",
        {NQReadingPlace::StyleObjects, nullptr, "themes", "style objects"});
    // Passes although the step has no reader. Writing themes.json is all that changes before the
    // second load, which is then refused: a missing reader matters only once there is a document
    // for it.
    ASSERT_EQ(load(), std::nullopt);
    write("themes.json", R"({"Themes": []})");
    std::optional<NQError> error = load();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->localizedDescription(),
              "The metadata 'themes' cannot be read: this build has no reader for style objects.");
}

TEST_F(NQRegisteredReadersTest, ARegisteredStepSeesWhatWasReadBeforeItsPlace) {
    bool workWithsSeen = false;
    bool settingsSeen = false;
    // Declared after the two flags, which its function holds by reference, so it is gone before
    // they are.
    NQRegistry<NQMetadataReaders::Step>::Scoped looking(
        NQMetadataReaders::steps(), "looking",
        {NQReadingPlace::Resources, [&](NQReadContext& readContext) -> std::optional<NQError> {
             // The tables and settings are those of the running load: at this place the listed
             // objects and the settings are already there, while the finished model is not needed
             // yet.
             const NQKBObjectsTables& tables = readContext.tables();
             workWithsSeen = tables.objectForName(NQObjectTypeIdentifierWorkWith, "main") &&
                             tables.objectForName(NQObjectTypeIdentifierWorkWith, "detail");
             settingsSeen = readContext.settings() != nullptr;
             return std::nullopt;
         }});
    ASSERT_EQ(load(), std::nullopt);
    EXPECT_TRUE(workWithsSeen);
    EXPECT_TRUE(settingsSeen);
}

// Registration racing loads: the registries are guarded, and what a load
// iterates is its own snapshot.
TEST_F(NQRegisteredReadersTest, RegisteringWhileLoadingIsSafe) {
    std::atomic<bool> loading{true};
    std::thread registering([&] {
        int round = 0;
        while (loading) {
            // The names go round from racing-0 to racing-3, so the same keys are added and removed
            // over and over.
            const std::string name = "racing-" + std::to_string(round++ % 4);
            // A running load may pick this step up, so it does nothing and reports no error. The
            // kind added next can do without a reader, as no pattern lists it.
            NQMetadataReaders::steps().add(
                name, {NQReadingPlace::Resources, [](NQReadContext&) { return std::optional<NQError>(); }});
            NQMetadataReaders::objectKinds().add(name, {".racing", name, "racing objects", nullptr});
            NQKBObjectsTables::registerKind<NQNamedModelObjectChild>(name, name + ".nq");
            NQElementKinds<NQProcedureParameter>::registry().add(name, nullptr);
            // Each round removes what it added before the loop looks at the flag again, so nothing
            // is left over when the thread ends.
            NQMetadataReaders::steps().remove(name);
            NQMetadataReaders::objectKinds().remove(name);
            NQKBObjectsTables::kinds().remove(name);
            NQElementKinds<NQProcedureParameter>::registry().remove(name);
        }
    });
    for (int round = 0; round < 20; ++round) {
        // Expectations, not assertions: an early return would destroy a thread that has not been
        // joined, and that ends the whole program.
        EXPECT_EQ(load(), std::nullopt) << round;
        EXPECT_NE(context->applicationModel(), nullptr) << round;
    }
    // Has to come before the join, which would otherwise wait forever for the loop to end.
    loading = false;
    registering.join();
    for (int round = 0; round < 4; ++round) {
        EXPECT_FALSE(NQMetadataReaders::steps().contains("racing-" + std::to_string(round)));
    }
}

// The test loads' readers read one after the other: once their tests end, a
// load of the library reads the listed objects at once again, as it does in
// a program that never ran those tests (its elements' ids depend on it).
TEST(NQLoadStandIns, LeaveTheLibrarysReadersWhenTheyGo) {
    // The result of find is dereferenced unchecked, so this is only for identifiers that are
    // registered.
    const auto concurrencyOf = [](std::string_view identifier) {
        return NQMetadataReaders::objectKinds().find(identifier)->concurrency;
    };
    for (std::string_view identifier :
         {NQObjectTypeIdentifierWorkWith, NQObjectTypeIdentifierPanel, NQObjectTypeIdentifierDashboard}) {
        EXPECT_EQ(concurrencyOf(identifier), NQReadConcurrency::Concurrent) << identifier;
        {
            const NQTestLoadOperation::ScopedStandIns standIns;
            EXPECT_EQ(concurrencyOf(identifier), NQReadConcurrency::OneAtATime) << identifier;
        }
        EXPECT_EQ(concurrencyOf(identifier), NQReadConcurrency::Concurrent) << identifier;
    }
}

} // namespace
