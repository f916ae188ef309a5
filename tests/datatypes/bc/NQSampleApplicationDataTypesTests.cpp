// The sample application's business component and structured data type,
// read by a load of its documents from a loopback server.

#include "model/load/NQLoadTestApplications.h"
#include "model/load/NQLoadTestSupport.h"

#include "NQObjectsModel/datatypes/NQAttributeInfo.h"
#include "NQObjectsModel/datatypes/NQBusinessComponentAttribute.h"
#include "NQObjectsModel/datatypes/NQBusinessComponentChildLevel.h"
#include "NQObjectsModel/datatypes/NQBusinessComponentModel.h"
#include "NQObjectsModel/datatypes/NQBusinessComponentRootLevel.h"
#include "NQObjectsModel/datatypes/NQStructureDataTypeInfo.h"
#include "NQObjectsModel/datatypes/NQStructureDataTypeItemInfo.h"
#include "NQObjectsModel/datatypes/NQStructureDataTypeLevelInfo.h"
#include "NQObjectsModel/model/NQApplicationModel.h"

#include <gtest/gtest.h>

namespace {

// Adds nothing to the load fixture; it gives these tests a suite name of their own.
class NQSampleApplicationDataTypesTest : public NQLoadTest {};

TEST_F(NQSampleApplicationDataTypesTest,
       HasABusinessComponentOfTwoLevelsAndAStructuredDataTypeWithACollection) {
    // Declared before the server, so it is destroyed after it and the served documents exist as
    // long as the server does.
    NQLoadTestFolder folder;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(NQ_SOURCE_DIR) /
                                                                 "examples" / "sample-app")) {
        // Just the JSON documents at the top of the sample folder are copied; other files and
        // subfolders are passed over.
        if (entry.path().extension() == ".json") {
            // Repeated for each document, which does no harm: creating a folder that already
            // exists is not an error.
            std::filesystem::create_directories(folder.path() / "nqmetadata");
            std::filesystem::copy_file(entry.path(), folder.path() / "nqmetadata" / entry.path().filename());
        }
    }
    NQTestHTTPServer server(folder.path());
    auto context = std::make_shared<NQModelLoadOperationContext>(
        NQMakeTestApplication(server.baseURL(), "Home", NQApplicationEntryPointType::Menu));
    auto operation = std::make_shared<NQApplicationModelLoadOperation>(context);
    // The address ends in the same folder name the documents were copied to, so the two must be
    // changed together.
    auto error =
        operation->loadModelsFromMetadataBaseUrl(*NQURL::URLWithString(server.baseURL() + "nqmetadata/"), 1);
    ASSERT_FALSE(error) << error->localizedDescription();
    auto model = context->applicationModel();
    ASSERT_NE(model, nullptr);

    auto note = model->businessComponentForName("note");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->connectivitySupport(), NQConnectivitySupportType::Offline);
    ASSERT_EQ(note->allLevels().size(), 2u);
    auto root = note->rootLevel();
    EXPECT_EQ(root->primaryKey().size(), 1u);
    EXPECT_EQ(root->descriptionAttribute()->name(), "NoteTitle");
    // A child is found by its exact level name, so "photo" would not do, whereas the component
    // itself was found as "note".
    auto photo = root->childLevelWithLevelName("Photo");
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->primaryKey().size(), 2u);
    EXPECT_EQ(photo->businessComponent(), note);

    auto notebook = model->sdtInfoForName("Notebook");
    ASSERT_NE(notebook, nullptr);
    auto entries = notebook->rootLevel()->levelForName("entries");
    ASSERT_NE(entries, nullptr);
    // The type name uses the name of the collection's item, Entry, although the level is looked up
    // as "entries".
    EXPECT_EQ(entries->collectionItemSDTFieldInfo()->entityDataSDTFieldInfoSDTTypeName(), "Notebook.Entry");
    EXPECT_EQ(notebook->itemInfoForFieldSpecifier("entries(0).created")->dateFormat(),
              NQDataDateFormat::FourDigitYear);
    // The path passes from a collection element through its note field into the business
    // component's data type. It ends at the model's own attribute info, the same object and not a
    // copy.
    EXPECT_EQ(NQStructureDataTypeInfo::resolvedFieldInfoForFieldInfo(notebook, "entries(1).note.notetitle"),
              std::shared_ptr<NQEntityDataFieldInfo>(model->attributeInfoForName("NoteTitle")));
    // The component can also be found as a structured data type under its own name.
    EXPECT_NE(model->sdtInfoForName("Note"), nullptr);
}

} // namespace
