/*
 * Builds work-with objects in memory and checks how their pieces link to their owners, find each
 * other by name, translate captions and survive the archive. Most tests start from one shared
 * shape, Graph, while smaller helpers fill in the field structures that the make functions take.
 * Archive tests work in two ways: roundTrip encodes and decodes a real object, and decodeImpostor
 * decodes keys written by hand, which allows missing, mistyped or out-of-range values. The tests
 * of captions and of the model fallback depend on library-wide state, the current language and the
 * current model, so these must be set before the values are read.
 */
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/core/NQException.h"
#include "NQFoundation/core/NQNotFound.h"
#include "NQObjectsModel/actions/NQEventDescriptor.h"
#include "NQObjectsModel/actions/NQWorkWithActions.h"
#include "NQObjectsModel/model/NQKBObjectsModel.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/panels/NQWorkWithData.h"
#include "NQObjectsModel/panels/NQWorkWithDataElementAttribute.h"
#include "NQObjectsModel/panels/NQWorkWithDetail.h"
#include "NQObjectsModel/panels/NQWorkWithLevel.h"
#include "NQObjectsModel/panels/NQWorkWithModel.h"
#include "NQObjectsModel/panels/NQWorkWithParameterAttribute.h"
#include "NQObjectsModel/panels/NQWorkWithParameters.h"
#include "NQObjectsModel/panels/NQWorkWithRules.h"
#include "NQObjectsModel/panels/NQWorkWithSection.h"
#include "NQObjectsModel/panels/NQWorkWithSections.h"
#include "NQObjectsModel/resources/NQResources.h"
#include "resources/NQResourcesTestSupport.h"
#include "support/NQArchiveTestSupport.h"
#include "support/NQScopedLibraryState.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using nqtest::decodeImpostor;
using nqtest::roundTrip;

// Each provider gets one attribute element, so it is never empty. The business component and its
// level stay unset unless given, which lets tests tell a missing value from an empty one.
std::shared_ptr<NQWorkWithData> provider(std::string name, std::optional<std::string> bcName = std::nullopt,
                                         std::optional<std::string> level = std::nullopt) {
    NQWorkWithData::Fields fields;
    fields.dataProviderName = std::move(name);
    fields.elements = {std::make_shared<NQWorkWithDataElementAttribute>("CustomerId", std::nullopt, true)};
    fields.bcName = std::move(bcName);
    fields.level = std::move(level);
    return NQWorkWithData::make(std::move(fields));
}

// The data lists what the section owns, and dataProviderName picks its main provider from that
// list by name. Passing data without that name gives a section with no main provider.
std::shared_ptr<NQWorkWithSection> section(std::string name,
                                           std::vector<std::shared_ptr<NQWorkWithData>> data,
                                           std::optional<std::string> dataProviderName = std::nullopt,
                                           std::optional<std::string> caption = std::nullopt) {
    NQWorkWithSection::SectionFields fields;
    fields.name = std::move(name);
    fields.panel.caption = std::move(caption);
    fields.panel.dataProviderName = std::move(dataProviderName);
    fields.panel.data = std::move(data);
    return NQWorkWithSection::make(std::move(fields));
}

// Returns the fields and not a finished panel, because the caller still has to hand them to a make
// function together with the sections.
NQWorkWithPanelBase::Fields panel(std::optional<std::string> caption,
                                  std::optional<std::string> dataProviderName = std::nullopt,
                                  NQWorkWithPanelBase::DataProviders data = {},
                                  std::shared_ptr<NQWorkWithParameters> parameters = nullptr,
                                  std::shared_ptr<NQWorkWithRules> rules = nullptr) {
    NQWorkWithPanelBase::Fields fields;
    fields.caption = std::move(caption);
    fields.dataProviderName = std::move(dataProviderName);
    fields.data = std::move(data);
    fields.parameters = std::move(parameters);
    fields.rules = std::move(rules);
    return fields;
}

// A work-with object of one level whose detail has two sections; the list
// and the detail each have a data provider of their own.
struct Graph {
    // Members are initialised in the order of their declaration and each uses earlier ones, so the
    // leaves must stay above their owners: providers, sections, panels, level, model. Moving one
    // up would pass on a pointer that is not yet set. The struct also keeps every piece alive for
    // the whole test.
    std::shared_ptr<NQWorkWithData> listData = provider("Customers", "Customer");
    std::shared_ptr<NQWorkWithData> detailData = provider("Customer", "Customer", "CustomerLevel");
    std::shared_ptr<NQWorkWithData> invoicesData = provider("Invoices", "Invoice", "InvoiceLevel");
    // This section has no data on purpose and serves as the case without a main provider, next to
    // the invoices section that has one.
    std::shared_ptr<NQWorkWithSection> general = section("General", {}, std::nullopt, "General");
    std::shared_ptr<NQWorkWithSection> invoices = section("Invoices", {invoicesData}, "Invoices", "Invoices");
    // The order counts, since the round-trip test reaches the invoices section by index 1.
    std::shared_ptr<NQWorkWithSections> sections = NQWorkWithSections::make({general, invoices});
    std::shared_ptr<NQWorkWithParameters> parameters = NQWorkWithParameters::make(
        {std::make_shared<NQWorkWithParameterAttribute>("CustomerId", std::nullopt)});
    // The list has rules but no parameters, and the detail has parameters but no rules, so each
    // member is tested both present and absent.
    std::shared_ptr<NQWorkWithDetail> list = NQWorkWithDetail::make(
        panel("Customers", "Customers", {listData}, nullptr, std::make_shared<NQWorkWithRules>()), nullptr);
    std::shared_ptr<NQWorkWithDetail> detail =
        NQWorkWithDetail::make(panel("Customer", "Customer", {detailData}, parameters), sections);
    std::shared_ptr<NQWorkWithLevel> level = NQWorkWithLevel::make("Customer", "The customer", list, detail);
    // The security level is not an argument of its own. It sits in the properties dictionary, from
    // which securityLevel() must find it.
    std::shared_ptr<NQWorkWithModel> model = NQWorkWithModel::make(
        "WorkWithCustomer", "Customer", {level}, nullptr,
        NQValue::dictionary({{"@IntegratedSecurityLevel", NQValue::string("SecurityLow")}}));
};

// No test code sets an owner. The links appear when each piece is handed to the make function of
// the next one up, and from a section they must reach through sections, detail and level to the
// model.
TEST(NQWorkWithModel, LinksEveryPieceToItsOwners) {
    Graph graph;
    EXPECT_EQ(graph.model->businessComponent(), "Customer");
    EXPECT_EQ(graph.model->securityLevel(), "SecurityLow");
    EXPECT_EQ(graph.model->workWithLevelRoot(), graph.level);
    EXPECT_EQ(graph.level->workWithModel(), graph.model);
    EXPECT_EQ(graph.level->desc(), "The customer");
    for (const auto& panel : {graph.list, graph.detail}) {
        EXPECT_EQ(panel->workWithLevel(), graph.level);
        EXPECT_EQ(panel->workWithModel(), graph.model);
    }
    EXPECT_EQ(graph.sections->workWithDetail(), graph.detail);
    EXPECT_EQ(graph.sections->workWithLevel(), graph.level);
    for (const auto& each : graph.sections->sections()) {
        EXPECT_EQ(each->workWithSections(), graph.sections);
        EXPECT_EQ(each->workWithDetail(), graph.detail);
        EXPECT_EQ(each->workWithLevel(), graph.level);
        EXPECT_EQ(each->workWithModel(), graph.model);
    }
    // A panel is the parent of its data providers and of its parameters.
    EXPECT_EQ(graph.detailData->parentModelObject(), std::static_pointer_cast<NQModelObject>(graph.detail));
    EXPECT_EQ(graph.invoicesData->parentModelObject(),
              std::static_pointer_cast<NQModelObject>(graph.invoices));
    EXPECT_EQ(graph.parameters->parentModelObject(), std::static_pointer_cast<NQModelObject>(graph.detail));
}

// Level names ignore case, unlike provider names. No match and no name both give null.
TEST(NQWorkWithModel, FindsLevelsIgnoringCase) {
    Graph graph;
    auto orders = NQWorkWithLevel::make("Orders", std::nullopt);
    auto model =
        NQWorkWithModel::make("WorkWithCustomer", std::nullopt, {graph.level, orders}, nullptr, NQValue());
    EXPECT_EQ(model->workWithLevelForName("CUSTOMER"), graph.level);
    EXPECT_EQ(model->workWithLevelForName("orders"), orders);
    EXPECT_EQ(model->workWithLevelForName("Invoice"), nullptr);
    EXPECT_EQ(model->workWithLevelForName(std::nullopt), nullptr);

    // The short form of make gives a model without levels, whose root is null, so callers cannot
    // take a root level for granted.
    auto empty = NQWorkWithModel::make("Login", NQValue());
    EXPECT_TRUE(empty->levels().empty());
    EXPECT_EQ(empty->workWithLevelRoot(), nullptr);
    EXPECT_EQ(empty->businessComponent(), std::nullopt);
}

TEST(NQWorkWithModel, FindsDataProvidersOfPanelsAndSections) {
    Graph graph;
    // The search starts with the panel's own providers and then goes into its sections. Passing
    // false stops it after the first step, so "Invoices" is no longer found.
    EXPECT_EQ(graph.detail->workWithDataForName("Customer"), graph.detailData);
    EXPECT_EQ(graph.detail->workWithDataForName("Invoices"), graph.invoicesData);
    EXPECT_EQ(graph.detail->workWithDataForName("Invoices", false), nullptr);
    // Provider names must match in case, so "invoices" does not find "Invoices".
    EXPECT_EQ(graph.detail->workWithDataForName("invoices"), nullptr);
    EXPECT_EQ(graph.detail->workWithDataForName(std::nullopt), nullptr);
    EXPECT_EQ(graph.list->workWithDataForName("Invoices"), nullptr);
    EXPECT_EQ(graph.detail->bcName(), "Customer");

    EXPECT_EQ(graph.invoices->sectionWorkWithData(), graph.invoicesData);
    // Component and level both come from the main provider of the section, here the one named
    // "Invoices".
    EXPECT_EQ(graph.invoices->businessComponentName(), "Invoice");
    EXPECT_EQ(graph.invoices->businessComponentLevel(), "InvoiceLevel");
    // The search goes down but not up: a section does not see the providers of the detail that
    // owns it.
    EXPECT_EQ(graph.invoices->workWithDataForName("Customer"), nullptr);
    EXPECT_EQ(graph.general->sectionWorkWithData(), nullptr);
    EXPECT_EQ(graph.general->businessComponentName(), std::nullopt);
    EXPECT_EQ(graph.general->defaultActionIndex(), NQNotFound);

    // The provider has the business component "Customer", but the panel names no main provider, so
    // its own component stays unset. Owning a single provider does not make that one the main one.
    auto withoutMain = NQWorkWithDetail::make(panel(std::nullopt, std::nullopt, {graph.listData}), nullptr);
    EXPECT_EQ(withoutMain->bcName(), std::nullopt);
}

// The model is reached by way of the container that holds the work-with object, so setWorkWith has
// to come before the panels are asked. A section takes the same way through its detail and level.
TEST(NQWorkWithModel, PanelsFindTheirModelThroughTheirWorkWithObject) {
    Graph graph;
    auto container = NQKBObjectsModel::create();
    auto model = NQModel::create(container);
    container->setWorkWith(graph.model);
    EXPECT_EQ(graph.detail->nqModel(), model);
    EXPECT_EQ(graph.invoices->nqModel(), model);

    // A panel outside any work-with object falls back to the current model.
    auto current = NQModel::create(NQKBObjectsModel::create());
    // The scoped object makes this model the current one for the rest of the test, and it must
    // exist before the loose panel asks for its model.
    NQScopedCurrentModel scoped(current);
    auto loose = NQWorkWithDetail::make({}, nullptr);
    EXPECT_EQ(loose->nqModel(), current);
}

TEST(NQWorkWithModel, APlainPanelHasNoOwners) {
    // The base class can be created by itself, but it has no owner to answer with.
    NQWorkWithPanelBase panel;
    // The inner catch checks the text and throws again, because EXPECT_THROW needs the exception
    // to leave the statement. Without the rethrow the check would fail even with the right text.
    EXPECT_THROW(
        {
            try {
                (void)panel.workWithModel();
            } catch (const NQException& exception) {
                EXPECT_STREQ(exception.what(),
                             "-[NQWorkWithPanelBase workWithModel] must be overridden in a subclass.");
                throw;
            }
        },
        NQException);
    EXPECT_THROW((void)panel.workWithLevel(), NQException);
    // The base panel throws here too, and does not fall back to the current model as a loose
    // detail does.
    EXPECT_THROW((void)panel.nqModel(), NQException);
}

TEST(NQWorkWithModel, SectionCaptionsKeepTheTextOfTheirExpression) {
    // A leading "=" or "!", the surrounding quotes and a closing ".ToString()" in either case are
    // dropped: ="Orders".ToString() gives Orders. Text that consists only of such marks gives an
    // empty string, while a missing caption stays missing.
    const struct {
        std::optional<std::string> written;
        std::optional<std::string> stored;
    } cases[] = {
        {R"(="Orders".ToString())", "Orders"},
        {R"(="Orders".TOSTRING())", "Orders"},
        {R"(='Orders')", "Orders"},
        {R"(!"Orders")", "Orders"},
        {"Orders", "Orders"},
        {"=", ""},
        {".ToString()", ""},
        {"", ""},
        {std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        // The captions go through a section because only sections reduce them to their text.
        auto each = section("General", {}, std::nullopt, c.written);
        EXPECT_EQ(each->storedCaption(), c.stored) << c.written.value_or("(none)");
    }
    // The other panels store their caption as given.
    auto list = NQWorkWithDetail::make(panel(R"(="Orders")"), nullptr);
    EXPECT_EQ(list->storedCaption(), R"(="Orders")");
}

// A suite of its own is needed, since GoogleTest does not let TEST and TEST_F share a suite name.
class NQWorkWithModelCaptions : public nqtest::CurrentLanguageTest {};

// The caption is kept as written and translated on every read, so a panel
// read before the languages, or reloaded from the cache, follows the current language.
TEST_F(NQWorkWithModelCaptions, AreTranslatedWhenRead) {
    auto resources =
        NQResources::create(nqtest::sampleLanguages(), {}, "English", NQResourcesTranslationType::Static);
    makeCurrent(resources);
    NQResources::updateCurrentLanguageLocaleForceLayoutDirection();
    auto translatable = section("General", {}, std::nullopt, R"(="Customer".ToString())");
    auto marked = section("General", {}, std::nullopt, R"(!"Customer")");
    auto list = NQWorkWithDetail::make(panel("Customer"), nullptr);
    auto none = NQWorkWithDetail::make({}, nullptr);
    // The section is archived and decoded while English is current. If the archive held the
    // translated text, the Spanish check below would fail for this one.
    auto decoded = roundTrip<NQWorkWithSection>(translatable);
    ASSERT_NE(decoded, nullptr);

    EXPECT_TRUE(resources->setCurrentLanguageNamed("Spanish"));
    // Four different origins lead to the same stored text "Customer", and thus to the same
    // translation. The "!" mark does not keep a caption from being translated.
    for (const auto& panel :
         std::vector<std::shared_ptr<NQWorkWithPanelBase>>{translatable, marked, list, decoded}) {
        EXPECT_EQ(panel->storedCaption(), "Customer");
        EXPECT_EQ(panel->caption(), "Cliente");
    }
    EXPECT_EQ(none->caption(), std::nullopt);
    // Switching back shows that the earlier read of "Cliente" was not remembered by the panel.
    EXPECT_TRUE(resources->setCurrentLanguageNamed("English"));
    EXPECT_EQ(decoded->caption(), "Customer");
}

// Compares values with the original graph but links with the decoded one: owners must point to the
// new objects, never back to the old.
TEST(NQWorkWithModel, RoundTripsTheWholeGraph) {
    Graph graph;
    auto decoded = roundTrip<NQWorkWithModel>(graph.model);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->name(), "WorkWithCustomer");
    EXPECT_EQ(decoded->businessComponent(), "Customer");
    EXPECT_EQ(decoded->securityLevel(), "SecurityLow");
    ASSERT_EQ(decoded->levels().size(), 1U);
    auto level = decoded->levels().front();
    EXPECT_EQ(level->name(), "Customer");
    EXPECT_EQ(level->storedDesc(), "The customer");
    EXPECT_EQ(level->workWithModel(), decoded);

    auto list = level->list();
    auto detail = level->detail();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(list->workWithLevel(), level);
    EXPECT_EQ(detail->workWithModel(), decoded);
    EXPECT_EQ(list->storedCaption(), "Customers");
    EXPECT_EQ(list->dataProviderName(), "Customers");
    // The rules object is empty and still has to come back as an object. Members that were null,
    // such as the list's sections, must stay null.
    EXPECT_NE(list->rules(), nullptr);
    EXPECT_EQ(list->sections(), nullptr);
    EXPECT_EQ(list->parameters(), nullptr);
    ASSERT_NE(detail->parameters(), nullptr);
    EXPECT_EQ(detail->parameters()->parameters().size(), 1U);
    // This needs both the main provider's name and the provider itself to survive, as the
    // component is looked up through them.
    EXPECT_EQ(detail->bcName(), "Customer");
    ASSERT_EQ(detail->data().size(), 1U);
    EXPECT_EQ(detail->data().front()->parentModelObject(), std::static_pointer_cast<NQModelObject>(detail));

    ASSERT_NE(detail->sections(), nullptr);
    EXPECT_EQ(detail->sections()->workWithDetail(), detail);
    ASSERT_EQ(detail->sections()->sections().size(), 2U);
    auto invoices = detail->sections()->sections()[1];
    EXPECT_EQ(invoices->name(), "Invoices");
    EXPECT_EQ(invoices->workWithModel(), decoded);
    EXPECT_EQ(invoices->defaultActionIndex(), NQNotFound);
    EXPECT_EQ(invoices->businessComponentLevel(), "InvoiceLevel");
    // Both ways must lead to one object. Decoding the provider twice would give equal contents but
    // different pointers.
    EXPECT_EQ(detail->workWithDataForName("Invoices"), invoices->sectionWorkWithData());
}

// A piece archived by itself comes back without its owner, even though the original owner is still
// alive in the graph. What it owns does come along, as the section's provider shows.
TEST(NQWorkWithModel, BackPointersAreKeptOnlyWithTheirTarget) {
    Graph graph;
    auto level = roundTrip<NQWorkWithLevel>(graph.level);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->workWithModel(), nullptr);
    auto section = roundTrip<NQWorkWithSection>(graph.invoices);
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->workWithSections(), nullptr);
    EXPECT_EQ(section->storedCaption(), "Invoices");
    EXPECT_EQ(section->sectionWorkWithData()->bcName(), "Invoice");
}

TEST(NQWorkWithModel, SectionDefaultEventIndexRoundTrips) {
    // The keys are written by hand so that the index can be chosen freely. The section has no
    // events at all, yet the index 2 is kept as read and written out again unchanged.
    auto decoded = decodeImpostor<NQWorkWithSection>([](NQKeyedArchiver& coder) {
        coder.encodeObjectArray(std::vector<std::shared_ptr<const NQObject>>(), "data.nq");
        coder.encodeString("General", "name.nq");
        coder.encodeInteger(2, "defaultAction.nq");
    });
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->defaultActionIndex(), 2U);
    auto again = roundTrip<NQWorkWithSection>(decoded);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->defaultActionIndex(), 2U);

    auto none = decodeImpostor<NQWorkWithSection>([](NQKeyedArchiver& coder) {
        coder.encodeObjectArray(std::vector<std::shared_ptr<const NQObject>>(), "data.nq");
        coder.encodeString("General", "name.nq");
        // In the archive INT64_MAX stands for no default event and is read back as NQNotFound.
        coder.encodeInteger(INT64_MAX, "defaultAction.nq");
    });
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->defaultActionIndex(), NQNotFound);
}

// The list keeps the order of the names and allows repeats, which the tests of the default index
// rely on.
std::shared_ptr<NQWorkWithActions> eventsNamed(std::vector<std::string> names) {
    NQWorkWithActions::Events events;
    for (auto& name : names) {
        events.push_back(NQEventDescriptor::create(std::move(name), NQEventType::Plain, nullptr, nullptr));
    }
    return std::make_shared<NQWorkWithActions>(std::move(events));
}

// The default is given by name, and make turns it into an index into the section's events.
std::shared_ptr<NQWorkWithSection> sectionWithDefault(std::shared_ptr<NQWorkWithActions> actions,
                                                      std::optional<std::string> defaultActionName) {
    NQWorkWithSection::SectionFields fields;
    fields.name = "General";
    fields.panel.actions = std::move(actions);
    fields.defaultActionName = std::move(defaultActionName);
    return NQWorkWithSection::make(std::move(fields));
}

TEST(NQWorkWithModel, SectionDefaultEventIsTheFirstEventOfExactlyThatName) {
    // With Refresh, Share, Share the name "Share" matches at 1 and 2, and the first match wins.
    // Comparing the pointer with events()[1] tells the two apart, which their equal names could
    // not.
    auto section = sectionWithDefault(eventsNamed({"Refresh", "Share", "Share"}), "Share");
    EXPECT_EQ(section->defaultActionIndex(), 1U);
    ASSERT_NE(section->defaultEventDescriptor(), nullptr);
    EXPECT_EQ(section->defaultEventDescriptor(), section->actions()->events()[1]);
    EXPECT_NE(section->description().find("\n\tdefaultEventDescriptor: <NQEventDescriptor"),
              std::string::npos)
        << section->description();
    auto decoded = roundTrip<NQWorkWithSection>(section);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->defaultActionIndex(), 1U);
    ASSERT_NE(decoded->defaultEventDescriptor(), nullptr);
    EXPECT_EQ(decoded->defaultEventDescriptor()->eventName(), "Share");

    // Three ways to have no default: a name that differs in case, no name at all, and a name
    // without any events to search.
    struct Case {
        std::shared_ptr<NQWorkWithActions> actions;
        std::optional<std::string> name;
    };
    for (const auto& [actions, name] :
         {Case{eventsNamed({"Refresh"}), "refresh"}, Case{eventsNamed({"Refresh"}), std::nullopt},
          Case{nullptr, "Refresh"}}) {
        auto none = sectionWithDefault(actions, name);
        EXPECT_EQ(none->defaultActionIndex(), NQNotFound) << name.value_or("(none)");
        EXPECT_EQ(none->defaultEventDescriptor(), nullptr);
        // Having no default must also survive the archive and not turn into an index such as 0.
        auto again = roundTrip<NQWorkWithSection>(none);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->defaultActionIndex(), NQNotFound);
    }
}

TEST(NQWorkWithModel, ACachedDefaultIndexPastTheEventsGivesNoEvent) {
    // The archive holds one event, so index 0 is the only valid one and 5 lies past the end. The
    // section still decodes, and the check against the list happens when the event is asked for. A
    // negative index, in contrast, makes decoding fail.
    auto decoded = decodeImpostor<NQWorkWithSection>([](NQKeyedArchiver& coder) {
        coder.encodeObjectArray(std::vector<std::shared_ptr<const NQObject>>(), "data.nq");
        coder.encodeObject(eventsNamed({"Refresh"}), "actions.nq");
        coder.encodeString("General", "name.nq");
        coder.encodeInteger(5, "defaultAction.nq");
    });
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->defaultEventDescriptor(), nullptr);
}

TEST(NQWorkWithModel, APanelWithoutEventsCanBeGivenAnEmptyList) {
    Graph graph;
    ASSERT_EQ(graph.list->actions(), nullptr);
    // The list of the graph starts without events, so this call has to create the object.
    graph.list->createEmptyActionsIfNeeded();
    ASSERT_NE(graph.list->actions(), nullptr);
    EXPECT_TRUE(graph.list->actions()->events().empty());

    auto section = sectionWithDefault(eventsNamed({"Refresh"}), "Refresh");
    // The pointer is kept from before the call to prove that existing events are not replaced. A
    // new empty list would also leave the default index pointing at nothing.
    const auto actions = section->actions();
    section->createEmptyActionsIfNeeded();
    EXPECT_EQ(section->actions(), actions);
    EXPECT_EQ(section->defaultEventDescriptor(), actions->events().front());
}

TEST(NQWorkWithModel, EventsInTheCacheMustBeListsOfEvents) {
    // The two keys belong to different classes: "actions.nq" to a panel and "notifications.nq" to
    // the model. Both must hold a list of events.
    for (std::string_view key : {"actions.nq", "notifications.nq"}) {
        const bool isPanel = key == "actions.nq";
        auto encoder = [&](NQKeyedArchiver& coder) {
            coder.encodeString("WW", "name.nq");
            // The other required key is written as well, so that a refusal can only come from the
            // rules object stored in place of the events.
            coder.encodeObjectArray(std::vector<std::shared_ptr<const NQObject>>(),
                                    isPanel ? "data.nq" : "levels.nq");
            coder.encodeObject(std::make_shared<NQWorkWithRules>(), key);
        };
        // The two branches give different pointer types, so both are converted to the common base
        // before they can share one conditional.
        auto refused = isPanel ? std::shared_ptr<NQObject>(decodeImpostor<NQWorkWithDetail>(encoder))
                               : std::shared_ptr<NQObject>(decodeImpostor<NQWorkWithModel>(encoder));
        EXPECT_EQ(refused, nullptr) << key;
    }
    // The counterpart with real events shows that the key itself is accepted when its value has
    // the right class.
    Graph graph;
    auto model = NQWorkWithModel::make("WorkWithCustomer", "Customer", {graph.level}, eventsNamed({"Pushed"}),
                                       NQValue::dictionary({}));
    auto decoded = roundTrip<NQWorkWithModel>(model);
    ASSERT_NE(decoded, nullptr);
    ASSERT_NE(decoded->notifications(), nullptr);
    EXPECT_EQ(decoded->notifications()->events().front()->eventName(), "Pushed");
}

TEST(NQWorkWithModel, DecodingNeedsTheRequiredKeys) {
    // An empty list is enough for a required key: the key must be there, but its list may have no
    // elements.
    const auto emptyList = [](NQKeyedArchiver& coder, std::string_view key) {
        coder.encodeObjectArray(std::vector<std::shared_ptr<const NQObject>>(), key);
    };
    // Each case writes every required key but one.
    EXPECT_EQ(
        decodeImpostor<NQWorkWithModel>([](NQKeyedArchiver& coder) { coder.encodeString("WW", "name.nq"); }),
        nullptr);
    EXPECT_EQ(decodeImpostor<NQWorkWithModel>([&](NQKeyedArchiver& coder) { emptyList(coder, "levels.nq"); }),
              nullptr);
    // Name and levels together suffice, which proves that the two refusals above were each caused
    // by the one missing key and that the model's other keys are optional.
    EXPECT_NE(decodeImpostor<NQWorkWithModel>([&](NQKeyedArchiver& coder) {
                  coder.encodeString("WW", "name.nq");
                  emptyList(coder, "levels.nq");
              }),
              nullptr);
    EXPECT_EQ(decodeImpostor<NQWorkWithDetail>(
                  [](NQKeyedArchiver& coder) { coder.encodeString("A", "caption.nq"); }),
              nullptr);
    // A panel needs only its data, so the caption in the case above does not make up for it.
    EXPECT_NE(decodeImpostor<NQWorkWithDetail>([&](NQKeyedArchiver& coder) { emptyList(coder, "data.nq"); }),
              nullptr);
    EXPECT_EQ(decodeImpostor<NQWorkWithSections>([](NQKeyedArchiver&) {}), nullptr);
    EXPECT_NE(
        decodeImpostor<NQWorkWithSections>([&](NQKeyedArchiver& coder) { emptyList(coder, "sections.nq"); }),
        nullptr);
    // A section needs both its data and its name, and each of the two cases leaves out one of
    // them.
    EXPECT_EQ(decodeImpostor<NQWorkWithSection>([&](NQKeyedArchiver& coder) { emptyList(coder, "data.nq"); }),
              nullptr);
    EXPECT_EQ(
        decodeImpostor<NQWorkWithSection>([](NQKeyedArchiver& coder) { coder.encodeString("G", "name.nq"); }),
        nullptr);
    // Values of the wrong kind are refused too.
    EXPECT_EQ(decodeImpostor<NQWorkWithSection>([&](NQKeyedArchiver& coder) {
                  emptyList(coder, "data.nq");
                  coder.encodeString("G", "name.nq");
                  // Everything required is present, so the negative index alone causes the
                  // refusal.
                  coder.encodeInteger(-1, "defaultAction.nq");
              }),
              nullptr);
    EXPECT_EQ(decodeImpostor<NQWorkWithDetail>([&](NQKeyedArchiver& coder) {
                  emptyList(coder, "data.nq");
                  // A rules object is a valid archived object of the wrong class, so this tests
                  // the check of the class and not a damaged archive.
                  coder.encodeObject(std::make_shared<NQWorkWithRules>(), "sections.nq");
              }),
              nullptr);
    EXPECT_EQ(decodeImpostor<NQWorkWithLevel>([](NQKeyedArchiver& coder) {
                  coder.encodeString("Customer", "name.nq");
                  coder.encodeObject(std::make_shared<NQWorkWithRules>(), "list.nq");
              }),
              nullptr);
}

TEST(NQWorkWithModel, DescriptionsShowTheirFields) {
    Graph graph;
    EXPECT_NE(graph.model->description().find(": \n\tbc: Customer\n\tlevels: ("), std::string::npos);
    const std::string detail = graph.detail->description();
    // The doubled "<" comes from nesting: the detail wraps the description of its panel part and
    // adds its sections after it. Only the start is compared here.
    EXPECT_TRUE(detail.starts_with("<<NQWorkWithDetail>\n\tcaption: Customer\n\tdataProviderName: Customer"))
        << detail;
    // The graph gives its detail neither events nor rules, so both print as (null) and are not
    // left out.
    EXPECT_NE(detail.find("\n\tactions: (null)\n\trules: (null)>: \n\tsections: <NQWorkWithSections>"),
              std::string::npos)
        << detail;
    EXPECT_NE(graph.general->description().find("\n\tname: General\n\tdefaultEventDescriptor: (null)"),
              std::string::npos);
}

} // namespace
