// The leaves of a layout: data fields bound to the panel's data elements
// (with their labels, read-only and enter-key settings, custom properties
// and dynamic-data services), actions bound to its events, text blocks,
// images and user controls; what each reads and the errors that stop them.

#include "panels/NQLeafLayoutTestSupport.h"
#include "support/NQArchiveTestSupport.h"
#include "support/NQScopedLibraryState.h"

#include "NQFoundation/core/NQCodingPropertiesObject.h"
#include "NQObjectsModel/NQObjectsModelInitialize.h"
#include "NQObjectsModel/actions/NQActionParameter.h"
#include "NQObjectsModel/model/NQObjectsModelServices.h"
#include "NQObjectsModel/panels/NQDynamicControlService.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementAction.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementData.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementImage.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementTable.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementTextBlock.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementUserControl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using nqtest::json;
using Data = NQWorkWithLayoutElementData;

// Builds layout leaves from short JSON texts and checks either the finished element or the exact
// error text. Each test gets a fresh fixture object, with its own load context holding the
// customers' data elements and the events "Save" and "Share". Texts that should succeed go through
// read, and malformed ones through failure, which also reports the path at which reading stopped.
// Round-trip tests pass an element from read through an archive and compare the decoded copy with
// it. The control model registered here leaves a mark in custom properties, by which the user
// control tests see that it ran.
class NQLeafLayoutElements : public testing::Test {
protected:
    // Members are initialized before this body runs, so the services guard and the load context
    // already exist when the library is initialized and the control model is registered.
    NQLeafLayoutElements() {
        NQObjectsModelInitialize();
        // The "@RewrittenFor" property that later tests look up is added by this model. It copies
        // the properties it is given, so the original entries can still be checked beside the
        // mark.
        NQObjectsModelServices::registerControlModelService(std::make_shared<nqtest::MarkingControlModel>());
    }

    // Reads one element with a new reading context, so no path or state carries over between
    // calls. A failed read is reported by EXPECT_TRUE, which does not end the test; the caller
    // then gets null, as it also does when the element is of another kind. An ASSERT_NE on the
    // result is what stops a test before it dereferences null.
    template <typename Kind> std::shared_ptr<Kind> read(std::string_view metadata) {
        NQReadContext reading;
        auto built = NQWorkWithLayoutElement::workWithLayoutElementFromMentadata<Kind>(
            reading, json(metadata), context.get());
        EXPECT_TRUE(built) << metadata << ": " << nqtest::layoutFailure(built);
        return built ? std::dynamic_pointer_cast<Kind>(*built) : nullptr;
    }
    // The text of the error and where it was met.
    template <typename Kind> std::string failure(std::string_view metadata) {
        NQReadContext reading;
        // The step is kept in a named local so that it lasts through the read below. It is why the
        // expected paths start with "cell", as in "cell.CustomProperties".
        auto inCell = reading.at("cell");
        auto built = NQWorkWithLayoutElement::workWithLayoutElementFromMentadata<Kind>(
            reading, json(metadata), context.get());
        // A read that succeeds gives "no error", so a test expecting a message fails on the
        // comparison and shows why. Otherwise the result has the form "message at path"; an error
        // without a path ends in " at " with nothing after it.
        return built ? "no error"
                     : nqtest::layoutFailure(built) + " at " +
                           NQReadContext::pathOfError(built.error()).value_or("");
    }
    // Lists the names in the order the service holds its parameters, since the tests check order
    // as well as content. The service must not be null. A parameter without a target name shows as
    // "?" and keeps its place, so the positions of the others stay right.
    static std::vector<std::string> parameterNames(const std::shared_ptr<NQDynamicControlService>& service) {
        std::vector<std::string> names;
        for (const auto& parameter : service->dynamicDataServiceParameters()) {
            names.push_back(parameter->actionParameterCalledTargetParameterName().value_or("?"));
        }
        return names;
    }

    // Declared ahead of the context, so it is constructed before it and destroyed after it.
    NQScopedObjectsModelServices services;
    std::shared_ptr<NQWorkWithLayoutModelLoadContext> context = nqtest::leafLayoutContext();
};

// The three tables differ in how they match. Label positions and read-only codes need the exact
// case, while enter keys ignore it.
TEST_F(NQLeafLayoutElements, CodesOfDataFieldsComeFromTheirTables) {
    using Position = NQLayoutElementDataLabelPosition;
    // Left is the fallback as well as the answer for "Platform Default". The lower-case "top", the
    // integer 2 and a null value all end there instead of raising an error.
    for (const auto& [value, position] :
         std::vector<std::pair<NQValue, Position>>{{NQValue::string("None"), Position::None},
                                                   {NQValue::string("Platform Default"), Position::Left},
                                                   {NQValue::string("Top"), Position::Top},
                                                   {NQValue::string("top"), Position::Left},
                                                   {NQValue::string("Float"), Position::Float},
                                                   {NQValue::integer(2), Position::Left},
                                                   {NQValue(), Position::Left}}) {
        EXPECT_EQ(Data::labelPositionTypeFrom(value), position) << value.description();
    }
    using Readonly = NQLayoutElementDataReadonly;
    EXPECT_EQ(Data::readonlyFrom(NQValue::string("True")), Readonly::True);
    EXPECT_EQ(Data::readonlyFrom(NQValue::string("False")), Readonly::False);
    // A wrongly cased "true" is neither True nor False but Default, the same answer as for a
    // missing value.
    EXPECT_EQ(Data::readonlyFrom(NQValue::string("true")), Readonly::Default);
    EXPECT_EQ(Data::readonlyFrom(NQValue()), Readonly::Default);
    using EnterKey = NQLayoutElementDataEnterKey;
    // Case is ignored here, so "SeArCh" still finds Search. A name outside the table, such as
    // "Return", and a value that is not a string both give Default.
    EXPECT_EQ(Data::enterTypeKeyFromValue(NQValue::string("SeArCh")), EnterKey::Search);
    EXPECT_EQ(Data::enterTypeKeyFromValue(NQValue::string("join")), EnterKey::Join);
    EXPECT_EQ(Data::enterTypeKeyFromValue(NQValue::string("Return")), EnterKey::Default);
    EXPECT_EQ(Data::enterTypeKeyFromValue(NQValue::boolean(true)), EnterKey::Default);
}

TEST_F(NQLeafLayoutElements, ADataFieldBindsToItsDataElementAndReadsItsSettings) {
    // The "&" marks a variable and is not part of the name: "&Filter" is stored as "Filter" and
    // looked up under that name among the context's data elements.
    auto field =
        read<Data>(R"({"@attribute": "&Filter", "@controlName": "FilterField", "@fieldSpecifier": "Name",
        "@labelPosition": "Top", "@labelCaption": "Filter", "@inviteMessage": "Type here", "@readonly": "True",
        "@autolink": true, "@AutoGrow": true, "@EnterKeyCaption": "Go", "@EnterEvent": "'Refresh'",
        "@format": "HTML", "CustomProperties": {"@Mask": "###"}})");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->layoutElementType(), NQLayoutElementType::Data);
    EXPECT_EQ(field->layoutElementDataName(), "Filter");
    EXPECT_EQ(field->layoutElementDataFieldDescriptor(), nqtest::customerDataElements().at("Filter"));
    EXPECT_EQ(field->layoutElementFieldSpecifier(), "Name");
    EXPECT_EQ(field->layoutElementDataLabelPosition(), NQLayoutElementDataLabelPosition::Top);
    EXPECT_EQ(field->layoutElementDataLabelCaption(), "Filter");
    EXPECT_EQ(field->layoutElementDataControlPlaceholder(), "Type here");
    EXPECT_EQ(field->layoutElementDataReadonly(), NQLayoutElementDataReadonly::True);
    EXPECT_TRUE(field->layoutElementDataAutoLink());
    EXPECT_FALSE(field->layoutElementAutoGrow()) << "auto grow is read from the custom properties only";
    EXPECT_EQ(field->layoutElementDataEnterKeyCaption(), NQLayoutElementDataEnterKey::Go);
    // The metadata holds 'Refresh' in single quotes, and the pair is removed from the event name.
    EXPECT_EQ(field->layoutElementDataEnterEvent(), "Refresh");
    EXPECT_EQ(field->layoutElementTextFormat(), NQLayoutElementTextFormat::HTML);
    // A field is a user control only through "@ControlType" in its custom properties, which has no
    // entry here.
    EXPECT_EQ(field->layoutElementDataUserControl(), std::nullopt);
    EXPECT_EQ(field->layoutElementDataCustomProperties()->getPropertyValue("@Mask").asString(), "###");

    // The counterpart of the field above: "@AutoGrow" now stands inside the custom properties and
    // takes effect, and a caption is given together with the label position "None".
    auto bare =
        read<Data>(R"({"@attribute": "CustomerName", "@labelPosition": "None", "@labelCaption": "Name",
        "CustomProperties": {"@AutoGrow": true}})");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->layoutElementDataLabelCaption(), std::nullopt) << "no label, no caption";
    EXPECT_TRUE(bare->layoutElementAutoGrow());
    EXPECT_EQ(bare->layoutElementDataReadonly(), NQLayoutElementDataReadonly::Default);
    ASSERT_NE(bare->layoutElementDataCustomProperties(), nullptr);
    // Without any "CustomProperties" the field still has a properties object, holding an empty
    // dictionary, so callers need not test it for null.
    EXPECT_EQ(
        read<Data>(R"({"@attribute": "CustomerId"})")->layoutElementDataCustomProperties()->properties(),
        NQValue::dictionary({}));

    for (const auto& [written, event] : std::vector<std::pair<std::string, std::optional<std::string>>>{
             {R"("<none>")", std::nullopt},
             {R"("<Go To Next Field>")", "<Go To Next Field>"},
             {R"("'")", "'"},
             {R"("''")", ""},
             {R"("Refresh")", "Refresh"}}) {
        // The written value is spliced in as raw JSON, which is why each entry of the table
        // carries its own double quotes.
        auto withEvent = read<Data>(R"({"@attribute": "CustomerId", "@EnterEvent": )" + written + "}");
        EXPECT_EQ(withEvent->layoutElementDataEnterEvent(), event) << written;
    }
}

// The control type is taken from "@ControlType", and the control model then gets the custom
// properties to rewrite. What the field answers afterwards comes from the rewritten set, which
// must still hold what was written.
TEST_F(NQLeafLayoutElements, AUserControlFieldKeepsItsCustomPropertiesAsTheControlModelRewritesThem) {
    auto image =
        read<Data>(R"({"@attribute": "CustomerId", "@labelPosition": "None", "@labelCaption": "Photo",
        "@inviteMessage": "Photo", "CustomProperties": {"@ControlType": "Image", "@AutoGrow": true}})");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->layoutElementDataUserControl(), "Image");
    EXPECT_EQ(image->layoutElementDataCustomProperties()->getPropertyValue("@RewrittenFor").asString(),
              "Image");
    EXPECT_TRUE(image->layoutElementAutoGrow());
    // The invitation and the caption are both "Photo". The placeholder is dropped even though the
    // label position "None" keeps the label itself from showing.
    EXPECT_EQ(image->layoutElementDataControlPlaceholder(), std::nullopt)
        << "an image control shows no placeholder that repeats its label";
    // The same two texts on a "Map" control keep the placeholder, so the rule depends on the
    // control type and not on the equal texts alone.
    auto other =
        read<Data>(R"({"@attribute": "CustomerId", "@labelCaption": "Photo", "@inviteMessage": "Photo",
        "CustomProperties": {"@ControlType": "Map"}})");
    EXPECT_EQ(other->layoutElementDataControlPlaceholder(), "Photo");
}

// Input lists are split at commas and keep their order and the "&" of variables. For suggest and
// hide code, the item property takes the place of the first input; the plain service and the
// reverse hide code use their lists as written.
TEST_F(NQLeafLayoutElements, ServicesTakeTheirInputsInOrderAndSuggestLeadsWithItsItemOnlyWhenItHasInputs) {
    auto field = read<Data>(R"({"@attribute": "&Filter", "@controlName": "Filter", "CustomProperties": {
        "@service": "Sales/Customers/List", "@serviceInputs": "CustomerId,&Status",
        "@service_sg": "Sales/Customers/Suggest", "@service_sgInputs": "CustomerName,&FromDate",
        "@ControlItemDescription": "CustomerCity",
        "@service_hc": "Sales/Customers/Codes", "@service_hcInputs": "CustomerCountry",
        "@service_hc_rev": "Sales/Customers/Names", "@service_hc_revInputs": "CustomerName,CustomerCity"}})");
    ASSERT_NE(field, nullptr);
    ASSERT_NE(field->layoutElementDataDynamicDataService(), nullptr);
    EXPECT_EQ(field->layoutElementDataDynamicDataService()->dynamicDataServiceName(), "Filter");
    EXPECT_EQ(field->layoutElementDataDynamicDataService()->serviceUrlString(), "Sales/Customers/List");
    EXPECT_EQ(parameterNames(field->layoutElementDataDynamicDataService()),
              (std::vector<std::string>{"CustomerId", "&Status"}));
    ASSERT_NE(field->layoutElementDataDynamicDataServiceSuggest(), nullptr);
    // "CustomerName,&FromDate" becomes CustomerCity, &FromDate: the item description replaces the
    // first input and the second stays.
    EXPECT_EQ(parameterNames(field->layoutElementDataDynamicDataServiceSuggest()),
              (std::vector<std::string>{"CustomerCity", "&FromDate"}));
    ASSERT_NE(field->layoutElementDataDynamicDataServiceHideCode(), nullptr);
    // The only input, CustomerCountry, is replaced in the same way, which leaves CustomerCity
    // alone.
    EXPECT_EQ(parameterNames(field->layoutElementDataDynamicDataServiceHideCode()),
              (std::vector<std::string>{"CustomerCity"}));
    ASSERT_NE(field->layoutElementDataDynamicDataServiceHideCodeReverse(), nullptr);
    // No replacement here: both inputs come back as written, although the same item description is
    // present.
    EXPECT_EQ(parameterNames(field->layoutElementDataDynamicDataServiceHideCodeReverse()),
              (std::vector<std::string>{"CustomerName", "CustomerCity"}));

    // A suggest or hide code without inputs has no parameters: its item has no input to lead.
    auto noInputs = read<Data>(R"({"@attribute": "Filter", "CustomProperties": {"@service_sg": "Suggest",
        "@InputType": "Values", "@ControlItemValues": "CustomerId", "@service_hc": "Codes"}})");
    ASSERT_NE(noInputs, nullptr);
    ASSERT_NE(noInputs->layoutElementDataDynamicDataServiceSuggest(), nullptr);
    // With the input type "Values" the item is named by "@ControlItemValues". It is given, so the
    // read succeeds, yet it is not added as a parameter of its own.
    EXPECT_TRUE(
        noInputs->layoutElementDataDynamicDataServiceSuggest()->dynamicDataServiceParameters().empty());
    EXPECT_EQ(noInputs->layoutElementDataDynamicDataServiceHideCode(), nullptr)
        << "not for the Values input type";
    EXPECT_EQ(noInputs->layoutElementDataDynamicDataService(), nullptr);

    // The hide code service is kept for the descriptions input type in any case, here all
    // capitals, and for a null type, which counts as not given.
    for (const char* inputType : {R"("DESCRIPTIONS")", "null"}) {
        auto hideCode = read<Data>(std::string(R"({"@attribute": "Filter", "CustomProperties": {"@service_hc":
            "Codes", "@ControlItemDescription": "CustomerName", "@InputType": )") +
                                   inputType + "}}");
        EXPECT_NE(hideCode->layoutElementDataDynamicDataServiceHideCode(), nullptr) << inputType;
    }
}

TEST_F(NQLeafLayoutElements, MalformedDataFieldsSayWhatAndWhere) {
    // Each pair holds the metadata and the full text that failure returns. The path goes down to
    // "cell.CustomProperties" only when the custom properties themselves have the wrong shape; a
    // missing item or an unknown variable inside them is reported at the cell. The missing item
    // property that is named follows the input type: "@ControlItemValues" for "Values", otherwise
    // "@ControlItemDescription". An unknown field is named without its "&", an unknown service
    // input with it.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"@attribute": ""})", "Data layout element has an invalid field reference at cell"},
        {R"({"@attribute": "&Nope"})", "Data layout element field 'Nope' data element not found at cell"},
        {R"({"@attribute": "Filter", "CustomProperties": [1]})",
         "Data layout element field 'Filter' has invalid custom properties. at cell.CustomProperties"},
        {R"({"@attribute": "Filter", "@controlName": "Find", "CustomProperties": {"@service_sg": "S"}})",
         "Control 'Find' has Suggest but is missing '@ControlItemDescription' property at cell"},
        {R"({"@attribute": "Filter", "@controlName": "Find", "CustomProperties": {"@service_sg": "S",
            "@InputType": "Values", "@ControlItemDescription": "CustomerName"}})",
         "Control 'Find' has Suggest but is missing '@ControlItemValues' property at cell"},
        {R"({"@attribute": "Filter", "@controlName": "Find", "CustomProperties": {"@service_hc": "S"}})",
         "Control 'Find' has Hide Code but is missing '@ControlItemDescription' property at cell"},
        {R"({"@attribute": "Filter", "CustomProperties": {"@service": "S", "@serviceInputs": "CustomerId,&Nope"}})",
         "Could not find definition for variable '&Nope' at cell"},
    };
    for (const auto& [metadata, said] : cases) {
        EXPECT_EQ(failure<Data>(metadata), said) << metadata;
    }
    // "Filter" is a known data element in the fixture's context, so the error comes from the null
    // context alone: the read fails with the ordinary not-found message. The lambda is called on
    // the spot, and its result is read without a path because no step was entered.
    auto withoutContext = [&] {
        NQReadContext reading;
        return NQWorkWithLayoutElement::workWithLayoutElementFromMentadata<Data>(
            reading, json(R"({"@attribute": "Filter"})"), nullptr);
    }();
    EXPECT_EQ(nqtest::layoutFailure(withoutContext),
              "Data layout element field 'Filter' data element not found");
}

// Encodes and decodes a field whose settings differ from the fallbacks, such as Right and False,
// so that a value lost in the archive cannot pass as a default.
TEST_F(NQLeafLayoutElements, ADataFieldRoundTripsWithItsServicesAndDataElement) {
    auto field = read<Data>(R"({"@attribute": "Filter", "@labelPosition": "Right", "@labelCaption": "Find",
        "@readonly": "False", "@EnterKeyCaption": "next", "@EnterEvent": "Refresh", "CustomProperties":
        {"@service": "Sales.Lookup", "@serviceInputs": "CustomerId", "@AutoGrow": true}})");
    ASSERT_NE(field, nullptr);
    auto decoded = nqtest::roundTrip<Data>(field);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->description(), field->description());
    EXPECT_EQ(decoded->layoutElementDataLabelPosition(), NQLayoutElementDataLabelPosition::Right);
    EXPECT_EQ(decoded->layoutElementDataReadonly(), NQLayoutElementDataReadonly::False);
    EXPECT_EQ(decoded->layoutElementDataEnterKeyCaption(), NQLayoutElementDataEnterKey::Next);
    EXPECT_TRUE(decoded->layoutElementAutoGrow());
    // The data element must come back with the field, since decoding through roundTrip is given no
    // load context here.
    ASSERT_NE(decoded->layoutElementDataFieldDescriptor(), nullptr);
    EXPECT_EQ(parameterNames(decoded->layoutElementDataDynamicDataService()),
              (std::vector<std::string>{"CustomerId"}));
}

TEST_F(NQLeafLayoutElements, AnActionTakesWhatItsLayoutLeavesOutFromTheLookOfItsEvent) {
    // The layout gives only the name, visibility and size; class, caption, image and image
    // position must come from the look the context holds for "Share".
    auto share = read<NQWorkWithLayoutElementAction>(
        R"({"@actionElement": "Share", "@visible": true, "@width": -10, "@height": 32.5})");
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(share->layoutElementType(), NQLayoutElementType::Action);
    EXPECT_EQ(share->layoutElementActionName(), "Share");
    EXPECT_EQ(share->eventDescriptor(), context->eventsByName().at("Share"));
    EXPECT_EQ(share->layoutElementClassFullName(), "Action.Share");
    EXPECT_EQ(share->caption(), "Share it");
    EXPECT_EQ(share->layoutElementActionImageName(), "ShareIcon");
    EXPECT_EQ(share->layoutElementActionImagePosition(), NQActionUIImagePosition::AfterText);
    // A negative width is raised to 0, so -10 by 32.5 becomes 0 by 32.5; the height is untouched.
    EXPECT_EQ(share->layoutElementActionSize(), (NQSize{0, 32.5}));
    EXPECT_FALSE(share->layoutElementVisible()) << "shown only when its look allows it too";
    EXPECT_TRUE(share->layoutElementEnabled());

    // Whatever the layout states itself wins over the look: class, caption, image and image
    // position all differ from those of "Share".
    auto own = read<NQWorkWithLayoutElementAction>(R"({"@actionElement": "Share", "@class": "Button.Own",
        "@caption": "Send", "@image": "9fb193d9-64a4-4d30-b129-ff7c76830f7e-Send",
        "@imagePosition": "Behind Text", "@format": "HTML", "@enabled": false})");
    EXPECT_EQ(own->layoutElementClassFullName(), "Button.Own");
    EXPECT_EQ(own->caption(), "Send");
    // The identifier and the hyphen in front of the image name are dropped, leaving "Send".
    EXPECT_EQ(own->layoutElementActionImageName(), "Send");
    EXPECT_EQ(own->layoutElementActionImagePosition(), NQActionUIImagePosition::BehindText);
    EXPECT_EQ(own->layoutElementTextFormat(), NQLayoutElementTextFormat::HTML);
    EXPECT_FALSE(own->layoutElementEnabled());

    // "Save" has an event but no look in the context, so this shows the defaults: no caption, the
    // image before the text, and visible.
    auto save = read<NQWorkWithLayoutElementAction>(R"({"@actionElement": "Save"})");
    EXPECT_EQ(save->caption(), std::nullopt);
    EXPECT_EQ(save->layoutElementActionImagePosition(), NQActionUIImagePosition::BeforeText);
    EXPECT_TRUE(save->layoutElementVisible());
    EXPECT_EQ(save->workWithLayoutElementProperties(), NQValue());

    // The copy must keep the resolved values, the width of 0 and the hidden state, and not the -10
    // and true that the metadata held.
    auto decoded = nqtest::roundTrip<NQWorkWithLayoutElementAction>(share);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->description(), share->description());
    EXPECT_EQ(decoded->layoutElementActionSize(), (NQSize{0, 32.5}));
    EXPECT_FALSE(decoded->layoutElementVisible());

    // A missing action name and a name without an event are separate errors. "Delete" fails
    // because the context has events for "Save" and "Share" only.
    EXPECT_EQ(failure<NQWorkWithLayoutElementAction>(R"({"@caption": "Go"})"),
              "Action layout element has an invalid action reference. at cell");
    EXPECT_EQ(failure<NQWorkWithLayoutElementAction>(R"({"@actionElement": "Delete"})"),
              "Action descriptor not found for action name 'Delete' at cell");
}

TEST_F(NQLeafLayoutElements, TextBlocksImagesAndUserControls) {
    // Text blocks and images read "@AutoGrow" from the element itself, unlike data fields, which
    // take it from their custom properties.
    auto text = read<NQWorkWithLayoutElementTextBlock>(R"({"@caption": "Notes", "@AutoGrow": true})");
    EXPECT_EQ(text->layoutElementTextBlockCaption(), "Notes");
    EXPECT_TRUE(text->layoutElementAutoGrow());
    EXPECT_EQ(read<NQWorkWithLayoutElementTextBlock>("{}")->layoutElementTextBlockCaption(), std::nullopt);

    auto image = read<NQWorkWithLayoutElementImage>(
        R"({"@image": "9fb193d9-64a4-4d30-b129-ff7c76830f7e-FieldNotesLogo", "@AutoGrow": true})");
    EXPECT_EQ(image->layoutElementImageName(), "FieldNotesLogo");
    EXPECT_TRUE(image->layoutElementAutoGrow());
    EXPECT_EQ(failure<NQWorkWithLayoutElementImage>(R"({"@controlName": "Logo"})"),
              "Image layout element has an invalid image reference for control 'Logo' at cell");

    // Each entry of "table" becomes a container table of the control. An empty object is a valid
    // table, so two are expected.
    auto control = read<NQWorkWithLayoutElementUserControl>(R"({"@controlType": "Chart",
        "CustomProperties": {"@Series": "Sales"}, "table": [{"@controlName": "Legend"}, {}]})");
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->layoutElementUserControlType(), "Chart");
    EXPECT_EQ(
        control->layoutElementUserControlCustomProperties()->getPropertyValue("@RewrittenFor").asString(),
        "Chart");
    // This has to be an ASSERT, because calling front on an empty list below would be undefined.
    ASSERT_EQ(control->layoutElementUserControlContainerTables().size(), 2u);
    EXPECT_EQ(control->tables().front()->layoutElementControlName(), "Legend");
    // The control takes its id before its tables do, so a table's id is the greater one.
    EXPECT_GT(control->tables().front()->layoutElementId(), control->layoutElementId());
    EXPECT_FALSE(control->answersChildQueries()) << "not a container";
    // Nothing is required of a user control: the type may be missing and the tables empty, and a
    // properties object is there all the same.
    auto bare = read<NQWorkWithLayoutElementUserControl>("{}");
    EXPECT_TRUE(bare->layoutElementUserControlContainerTables().empty());
    EXPECT_EQ(bare->layoutElementUserControlType(), std::nullopt);
    EXPECT_NE(bare->layoutElementUserControlCustomProperties(), nullptr);
    EXPECT_EQ(
        failure<NQWorkWithLayoutElementUserControl>(R"({"@controlName": "Chart", "CustomProperties": 1})"),
        "User control layout element has invalid custom properties metadata for control 'Chart' at "
        "cell.CustomProperties");
    // The index in the path counts from zero, so the string in second place is reported as
    // table[1]; the valid first table does not hide the error.
    EXPECT_EQ(failure<NQWorkWithLayoutElementUserControl>(R"({"table": [{}, "Legend"]})"),
              "Layout element has invalid metadata at cell.table[1]");

    auto decoded = nqtest::roundTrip<NQWorkWithLayoutElementUserControl>(control);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->description(), control->description());
    EXPECT_EQ(nqtest::roundTrip<NQWorkWithLayoutElementImage>(image)->layoutElementImageName(),
              "FieldNotesLogo");
    EXPECT_EQ(nqtest::roundTrip<NQWorkWithLayoutElementTextBlock>(text)->caption(), "Notes");
}

} // namespace
