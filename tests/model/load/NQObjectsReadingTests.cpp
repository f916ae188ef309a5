// The listed objects and the business components read at once on several
// threads give what reading them one after the other gives: the same model,
// the same documents told in the same order, the same first error; a host's
// reader that may not run beside others is never entered twice at once.

#include "archiving/PlistTestSupport.h"
#include "model/load/NQLoadTestSupport.h"

#include "NQObjectsModel/application/NQApplicationDescriptor.h"
#include "NQObjectsModel/application/NQApplicationEntryPoint.h"
#include "NQObjectsModel/datatypes/NQAttributeInfo.h"

#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/json/NQJSON.h"
#include "NQFoundation/notifications/NQNotificationCenter.h"
#include "NQObjectsModel/model/NQApplicationModel.h"
#include "NQObjectsModel/model/NQObjectsReading.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElement.h"
#include "support/NQScopedReadingWidth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

namespace {

const std::string panelType = "d82625fd-5892-40b0-99c9-5c8559c197fc";
constexpr int extraPanelCount = 40;
// More than one stretch of them (NQMetadataReaders::readInStretches).
constexpr int extraBusinessComponentCount = 130;

// What one load gave.
struct Outcome {
    std::vector<std::string> told;
    std::optional<std::string> error;
    std::vector<uint8_t> archive;
    // That of the attribute the extra business components give one each.
    std::optional<std::string> superType;
};

// The archive as XML, each layout element id replaced by the rank of its
// first appearance: ids are unique, handed out as elements are built, and
// objects read at once build theirs interleaved.
std::string withIdsByRank(const std::vector<uint8_t>& archive) {
    PlistPointer root = libplistFromBinary(archive);
    plist_t objects = plist_dict_get_item(root.get(), "$objects");
    std::map<uint64_t, uint64_t> ranks;
    for (uint32_t index = 0; objects && index < plist_array_get_size(objects); ++index) {
        plist_t object = plist_array_get_item(objects, index);
        for (const char* key : {"elementId.nq", "controlId.nq"}) {
            plist_t id =
                plist_get_node_type(object) == PLIST_DICT ? plist_dict_get_item(object, key) : nullptr;
            if (id && plist_get_node_type(id) == PLIST_UINT) {
                uint64_t value = 0;
                plist_get_uint_val(id, &value);
                plist_set_uint_val(id, ranks.try_emplace(value, ranks.size()).first->second);
            }
        }
    }
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root.get(), &xml, &length);
    std::string text(xml, length);
    plist_to_xml_free(xml);
    return text;
}

// Where two texts first differ, for a failure message short enough to read.
std::string firstDifference(const std::string& one, const std::string& other) {
    const auto [at, _] = std::ranges::mismatch(one, other);
    const auto offset = static_cast<std::size_t>(at - one.begin());
    const std::size_t from = offset < 200 ? 0 : offset - 200;
    return "at " + std::to_string(offset) + ":\n" + one.substr(from, 400) + "\n----\n" +
           other.substr(from, 400);
}

// The archives are the same but for the ids' values.
testing::AssertionResult sameButTheIds(const std::vector<uint8_t>& one, const std::vector<uint8_t>& other) {
    const std::string oneText = withIdsByRank(one);
    const std::string otherText = withIdsByRank(other);
    if (oneText == otherText) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << firstDifference(oneText, otherText);
}

// With an identifier of its own, so that every load of it builds the same model.
class IdentifiedApplication : public NQApplicationDescriptor {
public:
    using NQApplicationDescriptor::NQApplicationDescriptor;
    std::optional<std::string> appUUID() const override {
        return std::string("5d0f6c1e-2b8a-4f3e-9a7d-1c4e8b2f6a03");
    }
};

std::shared_ptr<NQApplication> identifiedApplication() {
    auto application = std::make_shared<IdentifiedApplication>(NQURL::URLWithString("http://localhost/"));
    application->setEntryPoints({std::make_shared<NQApplicationEntryPoint_Menu>("Home", NQValue())});
    return application;
}

class NQObjectsReadingTest : public NQLoadTest {
protected:
    // The sample application with many more panels.
    void SetUp() override {
        NQLoadTest::SetUp();
        const std::filesystem::path sample = std::filesystem::path(NQ_SOURCE_DIR) / "examples/sample-app";
        for (const auto& entry : std::filesystem::directory_iterator(sample)) {
            std::ifstream file(entry.path(), std::ios::binary);
            std::stringstream contents;
            contents << file.rdbuf();
            documents[entry.path().filename().string()] = contents.str();
        }
        std::string patterns;
        for (int index = 0; index < extraPanelCount; ++index) {
            const std::string name = "Extra" + std::to_string(index);
            patterns += R"({"Name": ")" + name + R"(", "Type": ")" + panelType + "\"}, ";
            documents[NQString::lowercase(name) + ".panel.json"] = documents.at("notecard.panel.json");
        }
        std::string& listing = documents.at("home.nqapp.json");
        listing.insert(listing.find("{\"Name\": \"About\""), patterns);

        // Business components after "Note", each giving the note body a super type of its own.
        const std::string& note = documents.at("note.bc.json");
        const std::string noteBody = R"({"Name": "NoteBody")";
        std::string businessComponents;
        for (int index = 0; index < extraBusinessComponentCount; ++index) {
            const std::string name = "ExtraBC" + std::to_string(index);
            businessComponents += R"(, {"n": ")" + name + "\"}";
            std::string document = note;
            document.replace(document.find(noteBody), noteBody.size(),
                             noteBody + R"(, "SuperType": "Super)" + std::to_string(index) + "\"");
            documents[NQString::lowercase(name) + ".bc.json"] = document;
        }
        const std::string noteListed = R"({"n": "Note"})";
        listing.insert(listing.find(noteListed) + noteListed.size(), businessComponents);
    }

    // Cancelled, when given, once that document is told.
    Outcome load(int width, const std::string& cancelAt = {}) {
        const NQScopedReadingWidth readingWidth(width);
        NQWorkWithLayoutElement::restartLayoutElementIds();
        NQLoadTestFolder folder;
        folder.writeAll(documents);
        auto context = std::make_shared<NQModelLoadOperationContext>(application);
        auto operation = std::make_shared<NQApplicationModelLoadOperation>(context);
        Outcome outcome;
        NQNotificationObserverToken observer = NQNotificationCenter::defaultCenter()->addObserver(
            NQApplicationModelLoadOperationDidReadDocumentNotification, operation,
            [&outcome, &operation, &cancelAt](const NQNotification& notification) {
                EXPECT_FALSE(outcome.error);
                outcome.told.emplace_back(
                    notification.userInfo()[NQApplicationModelLoadOperationDocumentNameKey].stringView());
                if (outcome.told.back() == cancelAt) {
                    operation->cancel();
                }
            });
        if (std::optional<NQError> error = operation->loadModelsFromMetadataBaseUrl(folder.fileURL(), 7)) {
            outcome.error = operation->readContext().errorSayingWhere(*error).localizedDescription();
        } else if (std::shared_ptr<NQApplicationModel> model = context->applicationModel()) {
            outcome.archive = NQKeyedArchiver::archivedDataWithRootObject(model).value();
            outcome.superType = model->attributeInfoForName("NoteBody")->superType();
        }
        return outcome;
    }

    std::map<std::string, std::string> documents;
    const std::shared_ptr<NQApplication> application = identifiedApplication();
};

TEST_F(NQObjectsReadingTest, ReadAtOnceTheModelIsArchivedAsReadOneAfterTheOther) {
    const Outcome serial = load(1);
    ASSERT_FALSE(serial.error) << *serial.error;
    ASSERT_FALSE(serial.archive.empty());
    const Outcome atOnce = load(6);
    ASSERT_FALSE(atOnce.error) << *atOnce.error;
    EXPECT_EQ(atOnce.told, serial.told);
    EXPECT_TRUE(sameButTheIds(atOnce.archive, serial.archive));
    EXPECT_EQ(std::ranges::count(serial.told, "extra7.panel.json"), 1);
    EXPECT_EQ(std::ranges::count(serial.told, "extrabc7.bc.json"), 1);
    // The first business component in list order that gives the attribute a super type gives its own.
    EXPECT_EQ(serial.superType, "Super0");
    EXPECT_EQ(atOnce.superType, "Super0");
    // Each object's element ids come from its own block, however the threads went.
    EXPECT_TRUE(load(2).archive == atOnce.archive);
}

// Two broken panels: the load ends with the error of the first in list
// order, at its path; nothing read after it is told.
TEST_F(NQObjectsReadingTest, TheFirstErrorInListOrderEndsTheReading) {
    documents["extra9.panel.json"] = R"({"instance": 9})";
    documents["extra3.panel.json"] = R"({"instance": 3})";
    const Outcome serial = load(1);
    ASSERT_TRUE(serial.error);
    EXPECT_NE(serial.error->find("at extra3.panel"), std::string::npos) << *serial.error;
    for (int width : {2, 6}) {
        const Outcome atOnce = load(width);
        ASSERT_TRUE(atOnce.error) << width;
        EXPECT_EQ(*atOnce.error, *serial.error) << width;
        EXPECT_EQ(atOnce.told, serial.told) << width;
        EXPECT_EQ(atOnce.told.back(), "extra3.panel.json") << width;
    }
}

TEST_F(NQObjectsReadingTest, TheFirstBrokenBusinessComponentInListOrderEndsTheReading) {
    documents["extrabc9.bc.json"] = R"({"NqObject": 9})";
    documents["extrabc3.bc.json"] = R"({"NqObject": {"Structure": {"Levels": [{"Name": 3}]}}})";
    const Outcome serial = load(1);
    ASSERT_TRUE(serial.error);
    EXPECT_NE(serial.error->find("at extrabc3.bc: NqObject.Structure.Levels[0]"), std::string::npos)
        << *serial.error;
    for (int width : {2, 6}) {
        const Outcome atOnce = load(width);
        ASSERT_TRUE(atOnce.error) << width;
        EXPECT_EQ(*atOnce.error, *serial.error) << width;
        EXPECT_EQ(atOnce.told, serial.told) << width;
        EXPECT_EQ(atOnce.told.back(), "extrabc3.bc.json") << width;
    }
}

// Cancelled while the business components or the panels are read, the load
// ends there, as read one after the other: nothing told after the document,
// neither model nor error.
TEST_F(NQObjectsReadingTest, ACancelledLoadEndsAtTheObjectBeingTaken) {
    for (const std::string cancelAt : {"extrabc5.bc.json", "extra5.panel.json"}) {
        const Outcome serial = load(1, cancelAt);
        EXPECT_FALSE(serial.error) << cancelAt;
        EXPECT_TRUE(serial.archive.empty()) << cancelAt;
        ASSERT_FALSE(serial.told.empty()) << cancelAt;
        EXPECT_EQ(serial.told.back(), cancelAt);
        const Outcome atOnce = load(6, cancelAt);
        EXPECT_FALSE(atOnce.error) << cancelAt;
        EXPECT_TRUE(atOnce.archive.empty()) << cancelAt;
        EXPECT_EQ(atOnce.told, serial.told) << cancelAt;
    }
}

// The objects of a list, read in a context of elements in memory: each one
// wanted is taken in list order, with the changes it left, on the thread
// that reads the list; the first error in list order ends the reading.
struct ListReading {
    std::vector<std::size_t> taken;
    std::vector<std::size_t> changed;
    std::optional<NQError> error;
};

ListReading readList(int width, std::size_t count, const std::vector<std::size_t>& broken) {
    ListReading result;
    NQReadContext context;
    NQObjectsReading reading(width);
    const std::thread::id listThread = std::this_thread::get_id();
    result.error = reading.read(
        context, {.count = count,
                  .readAhead = [](std::size_t index) { return index % 3 != 2; },
                  .wanted = [](std::size_t index) { return index % 5 != 4; },
                  .read = [&](NQReadContext& beside, std::size_t index) -> std::optional<NQError> {
                      beside.changeInOrder([&result, &listThread, index] {
                          EXPECT_EQ(std::this_thread::get_id(), listThread);
                          result.changed.push_back(index);
                      });
                      if (std::ranges::find(broken, index) != broken.end()) {
                          return NQError("NQObjectsReadingTest", static_cast<int64_t>(index));
                      }
                      return std::nullopt;
                  },
                  .taken = [&](std::size_t index) { result.taken.push_back(index); }});
    return result;
}

TEST(NQObjectsReadingObjectsTest, EachObjectWantedIsTakenInListOrderWithTheChangesItLeft) {
    std::vector<std::size_t> wanted;
    for (std::size_t index = 0; index < 60; ++index) {
        if (index % 5 != 4) {
            wanted.push_back(index);
        }
    }
    for (int width : {1, 2, 6}) {
        const ListReading reading = readList(width, 60, {});
        EXPECT_FALSE(reading.error) << width;
        EXPECT_EQ(reading.taken, wanted) << width;
        EXPECT_EQ(reading.changed, wanted) << width;
    }
}

TEST(NQObjectsReadingObjectsTest, TheFirstErrorInListOrderEndsTheReadingOnceItsObjectIsTaken) {
    const std::vector<std::size_t> upToTheError{0, 1, 2, 3, 5, 6, 7};
    for (int width : {1, 2, 6}) {
        const ListReading reading = readList(width, 60, {31, 7, 4});
        ASSERT_TRUE(reading.error) << width;
        EXPECT_EQ(reading.error->code(), 7) << width;
        EXPECT_EQ(reading.taken, upToTheError) << width;
        EXPECT_EQ(reading.changed, upToTheError) << width;
    }
}

// A long list of attributes, read in stretches, at once when the width
// allows: the table and the first error are those of reading the elements
// one after the other; a later attribute of a name replaces an earlier one.
struct AttributesRead {
    std::optional<std::string> error;
    std::optional<std::string> errorPath;
    std::map<std::string, uint64_t> lengths;
};

AttributesRead readAttributes(int width, const std::vector<std::size_t>& broken) {
    const NQScopedReadingWidth readingWidth(width);
    std::string list;
    for (std::size_t index = 0; index < 1000; ++index) {
        list += index ? ", " : "";
        list += std::ranges::find(broken, index) != broken.end()
                    ? std::to_string(index)
                    : R"({"Name": "Att)" + std::to_string(index % 700) +
                          R"(", "Type": "VarChar", "Length": )" + std::to_string(1000 + index) + "}";
    }
    auto operation = std::make_shared<NQApplicationModelLoadOperation>(
        std::make_shared<NQModelLoadOperationContext>(identifiedApplication()));
    AttributesRead result;
    if (std::optional<NQError> error = operation->loadAttributesInformationFromMetadata(
            NQJSON::parse(R"({"atts": [)" + list + "]}").value())) {
        result.error = error->localizedDescription();
        result.errorPath = NQReadContext::pathOfError(*error);
    }
    for (const auto& [name, attribute] :
         operation->readContext().tables().table<NQAttributeInfo>(NQObjectTypeIdentifierAttribute)) {
        result.lengths.emplace(name, attribute->length());
    }
    return result;
}

class NQReadingInStretchesTest : public NQLoadTest {};

TEST_F(NQReadingInStretchesTest, ALongListGivesTheTableReadOneElementAfterTheOther) {
    const AttributesRead serial = readAttributes(1, {});
    ASSERT_FALSE(serial.error) << *serial.error;
    ASSERT_EQ(serial.lengths.size(), 700u);
    EXPECT_EQ(serial.lengths.at("att5"), 1705u);
    EXPECT_EQ(serial.lengths.at("att300"), 1300u);
    for (int width : {2, 6}) {
        const AttributesRead atOnce = readAttributes(width, {});
        EXPECT_FALSE(atOnce.error) << width;
        EXPECT_EQ(atOnce.lengths, serial.lengths) << width;
    }
}

TEST_F(NQReadingInStretchesTest, TheFirstBrokenElementInListOrderEndsTheReadingAtItsPath) {
    for (int width : {1, 2, 6}) {
        const AttributesRead reading = readAttributes(width, {900, 300, 301});
        ASSERT_TRUE(reading.error) << width;
        EXPECT_EQ(*reading.error, "Expected Attribute's metadata to be a JSON object.") << width;
        EXPECT_EQ(reading.errorPath, "atts[300]") << width;
        EXPECT_TRUE(reading.lengths.empty()) << width;
    }
}

// The layout elements of the "data" kind read by a host's reader, as a host
// registers one: it may not run beside others.
std::atomic<int> inside{0};
std::atomic<int> mostInside{0};
std::atomic<int> entered{0};
NQWorkWithLayoutElement::Kinds::Kind libraryDataKind;

NQResult<std::shared_ptr<NQWorkWithLayoutElement>>
hostDataKind(NQReadContext& context, const NQValue& metadata,
             const NQWorkWithLayoutElement::Context* layout) {
    const int now = ++inside;
    mostInside = std::max(mostInside.load(), now);
    ++entered;
    // Stay a while, so that another thread would come in if it could.
    for (int turn = 0; turn < 100; ++turn) {
        std::this_thread::yield();
    }
    auto element = libraryDataKind(context, metadata, layout);
    --inside;
    return element;
}

TEST_F(NQObjectsReadingTest, AHostElementKindThatMayNotRunBesideOthersIsNeverEnteredTwiceAtOnce) {
    libraryDataKind = *NQWorkWithLayoutElement::Kinds::registry().find("data");
    ASSERT_EQ(libraryDataKind.concurrency, NQReadConcurrency::Concurrent);
    NQRegistry<NQWorkWithLayoutElement::Kinds::Kind>::Scoped host(NQWorkWithLayoutElement::Kinds::registry(),
                                                                  "data", &hostDataKind);
    const Outcome serial = load(1);
    ASSERT_FALSE(serial.error) << *serial.error;
    const int enteredSerially = entered.exchange(0);
    EXPECT_GT(enteredSerially, extraPanelCount);

    const Outcome atOnce = load(6);
    ASSERT_FALSE(atOnce.error) << *atOnce.error;
    EXPECT_EQ(entered, enteredSerially);
    EXPECT_EQ(mostInside, 1);
    EXPECT_TRUE(sameButTheIds(atOnce.archive, serial.archive));
}

} // namespace
