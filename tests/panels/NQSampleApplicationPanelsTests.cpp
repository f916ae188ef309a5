// The sample application's work-with object and stand-alone panel: loaded
// from a loopback server, cached, and read back from the cache whole, with
// their events.

#include "actions/NQActionTestSupport.h"

#include "NQObjectsModel/actions/NQEventDescriptor.h"
#include "NQObjectsModel/actions/NQWorkWithActions.h"
#include "NQObjectsModel/model/NQApplicationModel.h"
#include "NQObjectsModel/panels/NQWorkWithData.h"
#include "NQObjectsModel/panels/NQWorkWithDataElementVariable.h"
#include "NQObjectsModel/panels/NQWorkWithDataSublevel.h"
#include "NQObjectsModel/panels/NQWorkWithDetail.h"
#include "NQObjectsModel/panels/NQWorkWithLevel.h"
#include "NQObjectsModel/panels/NQWorkWithModel.h"
#include "NQObjectsModel/panels/NQWorkWithParameter.h"
#include "NQObjectsModel/panels/NQWorkWithParameters.h"
#include "NQObjectsModel/panels/NQWorkWithSection.h"
#include "NQObjectsModel/panels/NQWorkWithSections.h"
#include "model/manager/NQModelManagerTestFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using NQSampleApplicationPanels = nqtest::ModelManagerTest;

// Gives the names in element order, so comparisons with a list also check the order. An element
// without a name becomes "?", which keeps one entry per element and lets the gap show in the
// failure text.
std::vector<std::string> namesOf(const NQWorkWithDataBase::Elements& elements) {
    std::vector<std::string> names;
    for (const auto& element : elements) {
        names.push_back(element->name().value_or("?"));
    }
    return names;
}

// Each event as "name: action tree"; the root actions' links are checked on the way.
std::vector<std::string> eventShapes(const std::shared_ptr<NQWorkWithActions>& actions) {
    std::vector<std::string> shapes;
    // No actions object gives the same empty list as one without events. Where the difference
    // matters, the caller tests the pointer itself, as for the second section below.
    if (!actions) {
        return shapes;
    }
    for (const auto& event : actions->events()) {
        // A non-fatal check, since gtest's ASSERT macros return without a value and cannot be used
        // in a function that returns one.
        EXPECT_TRUE(nqtest::parentLinksHold(event->eventRootActionDescriptor()));
        // For example, the event "Share" whose root action calls ShareNote with one attribute
        // gives "Share: call1:ShareNote(attr NoteId)".
        shapes.push_back(event->eventName().value_or("?") + ": " +
                         nqtest::actionShape(event->eventRootActionDescriptor()));
    }
    return shapes;
}

// Everything the sample's panels declare, as the model holds it.
void expectSamplePanels(const std::shared_ptr<NQModel>& model) {
    ASSERT_NE(model, nullptr);
    const auto& application = model->applicationModel();
    ASSERT_NE(application, nullptr);
    EXPECT_EQ(application->workWithForName("MasterPage"), nullptr) << "a master document yields no object";

    auto notes = std::dynamic_pointer_cast<NQWorkWithModel>(application->workWithForName("WorkWithNote"));
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->businessComponent(), "Note");
    // The business component is stored as "Note" but found as "note", so this lookup ignores case.
    // It must give the very object that the lookup by name gave.
    EXPECT_EQ(application->workWithForBusinessComponent("note"), notes);
    EXPECT_EQ(notes->connectivitySupport(), NQConnectivitySupportType::Offline);
    ASSERT_EQ(notes->levels().size(), 1u);
    const auto& level = notes->workWithLevelRoot();
    // The level links back to the object that owns it; after a cache read this link has to be
    // restored to the same object.
    EXPECT_EQ(level->workWithModel(), notes);

    const auto& list = level->list();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->caption(), "Notes");
    // Notifications belong to the work-with object itself, while the events checked next belong to
    // its list.
    EXPECT_EQ(eventShapes(notes->notifications()),
              (std::vector<std::string>{"NoteShared: call2:WorkWithNote"}));
    EXPECT_EQ(
        eventShapes(list->actions()),
        (std::vector<std::string>{"Sync: call1:SyncNotes", "Help: link:http://example.com/help/notes"}));
    // The list holds its data items together and names the one that feeds it, so the item is
    // resolved by that name and not by position.
    const auto& notesList =
        NQWorkWithData::workWithDataForDataProviderName(list->dataProviderName(), list->data());
    ASSERT_NE(notesList, nullptr);
    EXPECT_TRUE(notesList->isCollection());
    EXPECT_EQ(notesList->refreshTimeout(), 60u);
    EXPECT_EQ(notesList->bcName(), "Note");
    EXPECT_EQ(list->bcName(), "Note");
    EXPECT_EQ(namesOf(notesList->elements()),
              (std::vector<std::string>{"NoteId", "NoteTitle", "NotePriority"}));
    // The key is a subset of the elements: of the three names above only NoteId identifies a note.
    EXPECT_EQ(namesOf(notesList->keyElements()), (std::vector<std::string>{"NoteId"}));
    // NoteCreated is kept apart as ignored output, which is why it does not appear among the
    // element names above.
    ASSERT_TRUE(notesList->ignoreOutputElementsByName());
    EXPECT_TRUE(notesList->ignoreOutputElementsByName()->contains("NoteCreated"));
    // Field lookup ignores case too: the element is named NoteTitle.
    EXPECT_NE(notesList->entityDataFieldDescriptorForName("noteTitle"), nullptr);
    ASSERT_NE(notesList->dataProviderParameters(), nullptr);
    const auto& search = notesList->dataProviderParameters()->parameters().front();
    EXPECT_EQ(search->name(), "Search");
    EXPECT_EQ(search->paramName(), "Search");
    EXPECT_EQ(search->kind(), NQParameterKind::In);

    const auto& detail = level->detail();
    ASSERT_NE(detail, nullptr);
    ASSERT_NE(detail->parameters(), nullptr);
    // Parameters can be found by the field they stand for. The cast below reaches the concrete
    // type, which holds the field information that ties the parameter to its attribute.
    const auto& noteId = detail->parameters()->parameterDescriptorForFieldName("NoteId");
    ASSERT_NE(noteId, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<NQWorkWithParameter>(noteId)->entityDataFieldInfo(), nullptr);
    ASSERT_NE(detail->sections(), nullptr);
    const auto& sections = detail->sections()->sections();
    // Fatal, because both sections are reached by unchecked index.
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0]->name(), "General");
    EXPECT_EQ(sections[0]->selectedImageName(), "FieldNotesIcon");
    EXPECT_EQ(sections[0]->businessComponentName(), "Note");
    // Sections link back to the work-with object as the level does, and to the same instance.
    EXPECT_EQ(sections[0]->workWithModel(), notes);
    EXPECT_EQ(eventShapes(sections[0]->actions()),
              (std::vector<std::string>{"Share: call1:ShareNote(attr NoteId)"}));
    // The two sections differ: the first has an event but no default one, and the second has no
    // actions object at all, which eventShapes alone could not tell from an empty one.
    EXPECT_EQ(sections[0]->defaultEventDescriptor(), nullptr);
    EXPECT_EQ(sections[1]->actions(), nullptr);
    // Photos is a nested level of the note with its own data item, and Tags is a sublevel inside
    // it, so this part covers two depths of nesting.
    const auto& photos = detail->workWithDataForName("NotePhotos");
    ASSERT_NE(photos, nullptr);
    EXPECT_EQ(photos->level(), "Photo");
    ASSERT_EQ(photos->sublevels().size(), 1u);
    const auto& tags = photos->sublevels().front();
    EXPECT_EQ(tags->level(), "Tags");
    // The sublevel points back to the data item that contains it.
    EXPECT_EQ(tags->rootLevel(), photos);
    EXPECT_EQ(namesOf(tags->elements()), (std::vector<std::string>{"Tag"}));
    // A sublevel can be looked up like a field of its parent, and the answer is the sublevel
    // object itself, not a separate descriptor.
    EXPECT_EQ(photos->entityDataFieldDescriptorForName("Tags"), tags);

    // A stand-alone panel is held in the same model type as the work-with object, but has no
    // business component; its content hangs on the detail of its root level.
    auto about = std::dynamic_pointer_cast<NQWorkWithModel>(application->workWithForName("about"));
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->businessComponent(), std::nullopt);
    const auto& aboutPanel = about->workWithLevelRoot()->detail();
    ASSERT_NE(aboutPanel, nullptr);
    EXPECT_EQ(aboutPanel->caption(), "About Field Notes");
    EXPECT_EQ(eventShapes(aboutPanel->actions()),
              (std::vector<std::string>{"Visit: link:http://example.com/fieldnotes"}));
    const auto& aboutData = aboutPanel->data();
    ASSERT_EQ(aboutData.size(), 1u);
    // These elements are variables of the panel, and they are listed through the same accessor as
    // the attributes of the notes list.
    EXPECT_EQ(namesOf(aboutData.front()->elements()), (std::vector<std::string>{"Author", "NotesWritten"}));
    const auto& appVersion = aboutPanel->parameters()->parameters().front();
    EXPECT_EQ(appVersion->name(), "AppVersion");
    EXPECT_EQ(appVersion->type(), 1);
}

TEST_F(NQSampleApplicationPanels, LoadFromTheServerAndComeBackWholeFromTheCache) {
    auto application = serverApplication();
    auto loaded = loadThroughDelegate(application);
    expectSamplePanels(loaded);
    // Checked between the two loads: the model file must already be on disk before the second load
    // is asked to use it.
    ASSERT_TRUE(std::filesystem::exists(applicationModelFile(application)));

    auto cached = manager->loadModelForApplication(application, nullptr);
    ASSERT_NE(cached, nullptr) << "the cached model is answered at once";
    EXPECT_NE(cached, loaded);
    expectSamplePanels(cached);
    // The count is taken after both loads, so a single package request means that the second one
    // did not go back to the server for it.
    EXPECT_EQ(packageRequests(), 1u);
}

} // namespace
