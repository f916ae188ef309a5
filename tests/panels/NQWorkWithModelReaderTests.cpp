// The reader of panel documents: work-with objects and stand-alone panels
// into their work-with models, with the texts and paths of its errors.

#include "NQObjectsModel/actions/NQEventDescriptor.h"
#include "NQObjectsModel/actions/NQWorkWithActions.h"
#include "NQObjectsModel/panels/NQWorkWithData.h"
#include "NQObjectsModel/panels/NQWorkWithDataElementVariable.h"
#include "NQObjectsModel/panels/NQWorkWithDetail.h"
#include "NQObjectsModel/panels/NQWorkWithLevel.h"
#include "NQObjectsModel/panels/NQWorkWithModel.h"
#include "NQObjectsModel/panels/NQWorkWithModelReader.h"
#include "NQObjectsModel/panels/NQWorkWithParameterVariable.h"
#include "NQObjectsModel/panels/NQWorkWithParameters.h"
#include "NQObjectsModel/panels/NQWorkWithRules.h"
#include "NQObjectsModel/panels/NQWorkWithSection.h"
#include "NQObjectsModel/panels/NQWorkWithSections.h"
#include "panels/NQPanelReaderTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using nqtest::json;
using Reader = NQWorkWithModelReader;

// A document of one level whose detail panel is the given JSON object.
std::string withDetail(const std::string& detail) {
    // The panel text is spliced in as raw JSON, so it must be one complete JSON value, and the
    // three closing braces end the level, the instance and the document. The level is a lone
    // object and not a list, yet the reader reports it as level[0], which is why error paths from
    // these documents start with instance.level[0].detail.
    return R"({"instance": {"instanceProperties": {}, "level": {"@name": "Customer", "detail": )" + detail +
           "}}}";
}

// Adds two shortcuts to the shared panel fixture, which lends the reading context and the said()
// helper that turns an error into the compared text.
class NQWorkWithModelReaderTest : public nqtest::PanelReaderTest {
protected:
    // The name is passed beside the document because the JSON does not hold it. It becomes the
    // model's name and appears in errors such as "The work with Customers has no levels".
    NQResult<std::shared_ptr<NQWorkWithModel>> read(const std::string& document,
                                                    std::string_view name = "Customers") {
        return Reader::loadWorkWithFromMetadata(context, json(document), name);
    }
    // Reads a one-level document and returns the detail of its root level. A failed read is
    // recorded as a non-fatal failure and gives null, so a caller should assert on the result
    // before using it. The model handle ends with this call, and callers therefore check only
    // links inside the panel, not those up to its level.
    std::shared_ptr<NQWorkWithDetail> detail(const std::string& panel) {
        auto model = read(withDetail(panel));
        EXPECT_TRUE(model.has_value()) << (model ? "" : said(model.error()));
        return model && *model ? (*model)->workWithLevelRoot()->detail() : nullptr;
    }
};

// Covers the full path from document to linked objects. The raw string is interrupted once to
// splice in the attribute reference built by the helper.
TEST_F(NQWorkWithModelReaderTest, ReadsAWorkWithObjectWithItsLevelsAndPanels) {
    auto model = read(R"({"instance": {
        "@businessComponent": "Customer",
        "instanceProperties": {"@Version": "16.0", "@IntegratedSecurityLevel": "SecurityNone"},
        "level": [
          {"@name": "Customer", "@description": "Customers",
           "list": {"@caption": "Customers", "@DataProvider": "List",
                    "data": {"@DataProvider": "List", "attribute": {"@attribute": ")" +
                      nqtest::attributeReference("CustomerId") + R"(", "@isKey": true}}},
           "detail": {"@caption": "Customer"}},
          {"@name": "Orders"}]}})");
    ASSERT_TRUE(model.has_value()) << said(model.error());
    const auto& customers = *model;
    ASSERT_NE(customers, nullptr);
    EXPECT_EQ(customers->name(), "Customers");
    EXPECT_EQ(customers->businessComponent(), "Customer");
    EXPECT_EQ(customers->metadataVersion(), "16.0");
    ASSERT_EQ(customers->levels().size(), 2u);
    const auto& root = customers->workWithLevelRoot();
    EXPECT_EQ(root->name(), "Customer");
    EXPECT_EQ(root->storedDesc(), "Customers");
    // The links back to the owners must name these very objects, not equal copies.
    EXPECT_EQ(root->workWithModel(), customers);
    ASSERT_NE(root->list(), nullptr);
    EXPECT_EQ(root->list()->caption(), "Customers");
    EXPECT_EQ(root->list()->dataProviderName(), "List");
    ASSERT_EQ(root->list()->data().size(), 1u);
    // The provider has no "@bc" of its own, and the panel does not borrow "Customer" from the
    // model's "@businessComponent".
    EXPECT_EQ(root->list()->bcName(), std::nullopt);
    EXPECT_EQ(root->list()->workWithLevel(), root);
    EXPECT_EQ(root->detail()->caption(), "Customer");
    // Members missing from the document stay null instead of becoming empty objects.
    EXPECT_EQ(root->detail()->sections(), nullptr);
    EXPECT_EQ(root->detail()->layoutsManager(), nullptr);
    // The level is written "Orders" and found as "ORDERS", so the lookup ignores case. It also
    // shows that a level needs only a name, since this one has neither list nor detail.
    const auto& orders = customers->workWithLevelForName("ORDERS");
    ASSERT_NE(orders, nullptr);
    EXPECT_EQ(orders->list(), nullptr);
    EXPECT_EQ(orders->detail(), nullptr);
}

// A master document is a success that holds a null pointer, so callers must test the pointer as
// well as the result. The empty level list would be refused in an ordinary document, and here it
// is not.
TEST_F(NQWorkWithModelReaderTest, AMasterDocumentYieldsNoObject) {
    auto model = read(R"({"instance": {"instanceProperties": {"@IsMaster": true}, "level": []}})");
    ASSERT_TRUE(model.has_value());
    EXPECT_EQ(*model, nullptr);
}

// Parameters resolve against two sources: "&Total" is a variable of the panel, and "&Item" is
// declared only inside the data provider, which the JSON lists after the parameters. The ampersand
// marks a variable and is not part of its name.
TEST_F(NQWorkWithModelReaderTest, ReadsTheVariablesDataAndParametersOfAPanel) {
    auto panel = detail(R"({"variables": {"variable": [{"Name": "Total", "Type": "Numeric"}]},
        "parameters": {"parameter": [{"@name": "&Total"}, {"@name": "&Item"}, {"@value": "CustomerId"}]},
        "data": {"@DataProvider": "Lines", "variable": {"Name": "Item", "Type": "Numeric"}}})");
    ASSERT_NE(panel, nullptr);
    const auto& parameters = panel->parameters()->parameters();
    ASSERT_EQ(parameters.size(), 3u);
    EXPECT_EQ(parameters[0]->name(), "Total");
    EXPECT_EQ(parameters[0]->paramName(), std::nullopt);
    EXPECT_TRUE(std::dynamic_pointer_cast<NQWorkWithParameterVariable>(parameters[1]));
    // "CustomerId" has no ampersand, so it needs no variable definition to be read.
    EXPECT_EQ(parameters[2]->type(), 0);
    EXPECT_EQ(panel->parameters()->parentModelObject(), panel);
    EXPECT_EQ(panel->data().front()->parentModelObject(), panel);
}

// Event parameters resolve against the panel's variables. Both "variable" and "parameter" are
// written here as a lone object in place of a list, which the reader accepts as a list of one.
TEST_F(NQWorkWithModelReaderTest, ReadsTheEventsOfAPanelAgainstItsVariables) {
    auto panel = detail(R"({"variables": {"variable": {"Name": "Total", "Type": "Numeric"}},
        "actions": {"action": [{"@name": "Refresh", "@call": "84a12160-f59b-4ad7-a683-ea4481ac23e9-Sum",
                                "parameters": {"parameter": {"@value": "&Total"}}},
                               {"@name": "Help", "@Link": "example.com"}]}})");
    ASSERT_NE(panel, nullptr);
    auto actions = std::dynamic_pointer_cast<NQWorkWithActions>(panel->actions());
    ASSERT_NE(actions, nullptr);
    // The events keep the order of the document, so index 0 is "Refresh" and index 1 is "Help".
    ASSERT_EQ(actions->events().size(), 2u);
    EXPECT_EQ(actions->events()[0]->eventName(), "Refresh");
    EXPECT_NE(actions->events()[0]->eventRootActionDescriptor(), nullptr);
    EXPECT_EQ(actions->events()[1]->eventName(), "Help");

    // The panel declares no variables, so "&Nope" cannot be resolved. One bad parameter fails the
    // whole document and does not merely drop the event.
    auto unknownVariable = read(withDetail(R"({"actions": {"action": {"@name": "Refresh",
        "@call": "84a12160-f59b-4ad7-a683-ea4481ac23e9-Sum", "parameters": {"parameter": {"@value": "&Nope"}}}}})"));
    EXPECT_FALSE(unknownVariable.has_value());
}

// The first section sets the optional members and the second sets almost none, to show both what
// is read and what is left empty.
TEST_F(NQWorkWithModelReaderTest, ReadsSections) {
    auto panel = detail(R"({"sections": {"section": [
        {"@code": "General", "@caption": "General", "@DataProvider": "General", "@linkClass": "Link",
         "@image": "9fb193d9-64a4-4d30-b129-ff7c76830f7e-On", "@unselectedImage": "9fb193d9-64a4-4d30-b129-ff7c76830f7e-Off",
         "data": {"@DataProvider": "General", "@bc": "Customer"}},
        {"@code": "Notes", "@caption": 5}]}})");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->sections(), nullptr);
    const auto& sections = panel->sections()->sections();
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0]->name(), "General");
    EXPECT_EQ(sections[0]->linkClassFullName(), "Link");
    // The image properties hold a long reference, and only the part after its identifier, "On" or
    // "Off", is the image name.
    EXPECT_EQ(sections[0]->selectedImageName(), "On");
    EXPECT_EQ(sections[0]->unselectedImageName(), "Off");
    // The section gets its business component from the "@bc" of the provider that its
    // "@DataProvider" names.
    EXPECT_EQ(sections[0]->businessComponentName(), "Customer");
    // The panel has no "General" provider of its own, so the lookup goes on into its sections.
    EXPECT_EQ(panel->workWithDataForName("General"), sections[0]->data().front());
    // A number is accepted as a caption and read as the text "5". The same leniency does not hold
    // for "@code", where a number is refused.
    EXPECT_EQ(sections[1]->caption(), "5");
    EXPECT_TRUE(sections[1]->data().empty());
    EXPECT_EQ(sections[1]->workWithDetail(), panel);

    // Null counts as no sections at all, while an empty object gives a sections object with an
    // empty list. An explicit empty "section" list is an error, as the table of malformed
    // documents shows.
    EXPECT_EQ(detail(R"({"sections": null})")->sections(), nullptr);
    auto empty = detail(R"({"sections": {}})");
    ASSERT_NE(empty->sections(), nullptr);
    EXPECT_TRUE(empty->sections()->sections().empty());
}

// Two prompts in a list give two rules and a lone prompt object gives one. Rules of a section stay
// with it and are not added to the panel's count.
TEST_F(NQWorkWithModelReaderTest, ReadsTheRulesOfPanelsAndSections) {
    auto panel = detail(R"({"rules": {"prompt": [{"@control": "A"}, {"@control": "B"}]},
        "sections": {"section": {"@code": "S", "rules": {"prompt": {"@control": "C"}}}}})");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->rules(), nullptr);
    EXPECT_EQ(panel->rules()->rules().size(), 2u);
    ASSERT_NE(panel->sections()->sections().front()->rules(), nullptr);
    EXPECT_EQ(panel->sections()->sections().front()->rules()->rules().size(), 1u);
    EXPECT_EQ(detail(R"({"rules": null})")->rules(), nullptr);
}

// The second section fails because its code is the number 4 and not a string. The failure leaves
// "customers.ww" on the context's processing path, so the file can still be named after the read
// has returned.
TEST_F(NQWorkWithModelReaderTest, AFailedSectionLeavesItsDocumentOnTheProcessingPath) {
    const NQValue document = json(withDetail(R"({"sections": {"section": [{"@code": "A"}, {"@code": 4}]}})"));
    auto model = context.readingDocument(
        "customers", ".ww", [&] { return Reader::loadWorkWithFromMetadata(context, document, "Customers"); });
    ASSERT_FALSE(model.has_value());
    EXPECT_EQ(context.processingPath(), std::vector<std::string>{"customers.ww"});
    // The place is added on a second line, the file first and then the JSON path. The index counts
    // from zero, so section[1] is the one with the numeric code.
    EXPECT_EQ(context.errorSayingWhere(model.error()).localizedDescription(),
              "Seccion's metadata must have a '@code' property\nat customers.ww: "
              "instance.level[0].detail.sections.section[1]");
}

TEST_F(NQWorkWithModelReaderTest, RefusesMalformedDocumentsWithTheirTextsAndPaths) {
    struct Case {
        std::string document;
        std::string said;
    };
    // Texts are compared whole, spelling included. Paths name the innermost value that was
    // refused, and a lone value is indexed as a list of one: "section": 1 fails at section[0]. An
    // empty list has no element to blame, so "section": [] fails at its parent, sections.
    // Malformed rules have no text of their own and give the general sentence with domain and
    // code.
    const Case cases[] = {
        {R"({"instance": {"level": []}})", "The work with Customers has no levels at instance"},
        {R"({"instance": {"level": [3]}})",
         "Expected WorkWith Level's metadata to be a JSON object. at instance.level[0]"},
        {R"({"instance": {"level": {"@name": ""}}})",
         "Invalid WorkWith Level's name in metadata. at instance.level[0]"},
        {withDetail("[]"),
         "Expected WorkWith Detail's metadata to be a JSON object. at instance.level[0].detail"},
        {withDetail(R"({"sections": []})"),
         "Expected Sections' metadata to be a JSON object at instance.level[0].detail.sections"},
        {withDetail(R"({"sections": {"section": []}})"),
         "Could not find any Section in Sections metadata. at instance.level[0].detail.sections"},
        {withDetail(R"({"sections": {"section": 1}})"),
         "Expected Seccion's metadata to be a JSON object. at instance.level[0].detail.sections.section[0]"},
        {withDetail(R"({"sections": {"section": {"@code": ""}}})"),
         "Seccion's metadata must have a '@code' property at instance.level[0].detail.sections.section[0]"},
        {withDetail(R"({"sections": {"section": {"@code": "A", "@DataProvider": 1}}})"),
         "Seccion's metadata must have a data provider at instance.level[0].detail.sections.section[0]"},
        {withDetail(R"({"parameters": {"parameter": {"@value": "&Total"}}})"),
         "Variable '&Total' doesn't have a definition at instance.level[0].detail.parameters.parameter[0]"},
        {withDetail(R"({"actions": {"action": [{"@name": ""}]}})"),
         "Event descriptor's must have a name. at instance.level[0].detail.actions.action[0]"},
        {withDetail(R"({"layout": {"@Type": "View", "@Orientation": "Portrait", "table": {"row": 3}}})"),
         "Layout element has invalid metadata at instance.level[0].detail.layout.table.row"},
        {R"({"instance": {"level": {"@name": "A"}, "notifications": []}})",
         "Expected metadata for event descriptors to be a JSON object. at instance.notifications"},
        {withDetail(R"({"rules": []})"), "The operation couldn't be completed. (NQModelErrorDomain error 0.) "
                                         "at instance.level[0].detail.rules"},
    };
    for (const Case& bad : cases) {
        auto model = read(bad.document);
        // A document that is wrongly accepted has no error to read, so the test must stop here
        // before calling error().
        ASSERT_FALSE(model.has_value()) << bad.document;
        EXPECT_EQ(said(model.error()), bad.said) << bad.document;
    }
}

} // namespace
