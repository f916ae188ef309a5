/*
 * Checks the rules of a panel, above all the prompt rule: reading it from metadata, its errors and
 * their paths, its archive round trip and the URL of its after-service. Metadata goes through the
 * rules reader, which makes one prompt for each entry, and parameter values are resolved against
 * the data elements that the fixture supplies. Optional parts of the wrong shape are often taken
 * as absent, while wrong parameter lists fail the whole read. The service URL is not stored: it is
 * worked out from the service text and the current model's server, so it needs a model to be
 * installed.
 */
#include "NQFoundation/core/NQException.h"
#include "NQObjectsModel/actions/NQActionParameter.h"
#include "NQObjectsModel/actions/NQActionParameters.h"
#include "NQObjectsModel/application/NQApplication.h"
#include "NQObjectsModel/datatypes/NQProcedureParameterAttribute.h"
#include "NQObjectsModel/model/NQApplicationModel.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/model/NQReadContext.h"
#include "NQObjectsModel/panels/NQWorkWithRulePrompt.h"
#include "NQObjectsModel/panels/NQWorkWithRules.h"
#include "datatypes/NQDataTypesTestSupport.h"
#include "model/manager/NQModelManagerTestSupport.h"
#include "support/NQArchiveTestSupport.h"
#include "support/NQScopedLibraryState.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

using nqtest::json;

// The fixture owns the data elements and passes their address to each read. CustomerId is the only
// one, so a reference to another variable, such as &Gone, cannot be resolved.
class NQWorkWithRulesTest : public testing::Test {
protected:
    NQDataElementsByName elements{{"CustomerId", std::make_shared<NQProcedureParameterAttribute>(
                                                     "CustomerId", NQParameterKind::InOut)}};

    // No root path is given, so error paths start at the member itself, as in "prompt[1]".
    NQResult<std::shared_ptr<NQWorkWithRules>> read(std::string_view text) {
        return NQWorkWithRules::workWithRulesFromMetadata(json(text), &elements);
    }
    // Gives null when the read fails, when there is not exactly one rule, or when the rule is no
    // prompt, so callers check the pointer before using it.
    std::shared_ptr<NQWorkWithRulePrompt> onlyPrompt(std::string_view text) {
        auto rules = read(text);
        EXPECT_TRUE(rules.has_value()) << text;
        if (!rules || !*rules || (*rules)->rules().size() != 1) {
            ADD_FAILURE() << "not one rule: " << text;
            return nullptr;
        }
        return std::dynamic_pointer_cast<NQWorkWithRulePrompt>((*rules)->rules().front());
    }
};

// A missing set counts as 0 here, just like an empty one. Tests that care about absence compare
// the pointer with null instead.
std::size_t countOf(const NQWorkWithRulePrompt::Parameters& parameters) {
    return parameters ? parameters->actionParametersDescriptors().size() : 0;
}

TEST_F(NQWorkWithRulesTest, ReadsEveryFieldOfAPrompt) {
    // The call value is a 36-character object type, a hyphen and the object name, and the reader
    // splits it into these two fields. The three parameter lists have 2, 1 and 3 entries, so lists
    // stored in each other's place would be noticed. A single object under "parameter" is read as
    // a list of one.
    auto prompt = onlyPrompt(R"({"prompt": {
        "@call": "a8b1a5b1-1e2f-4c2b-9c44-2c54b0c2b1a7-PromptCustomers",
        "@control": "CustomerId",
        "parameters": {"parameter": [{"@value": "CustomerId"}, {"@value": "'A'"}]},
        "afterService": {"@service": "Sales/Customers/Load",
                         "inputs": {"parameter": {"@value": "CustomerId"}},
                         "outputs": {"parameter": [{"@value": "CustomerId"}, {"@value": "1"}, {"@value": "2"}]}}}})");
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->ruleType(), 0);
    EXPECT_EQ(prompt->entityRulePromptCallObjectType(), "a8b1a5b1-1e2f-4c2b-9c44-2c54b0c2b1a7");
    EXPECT_EQ(prompt->entityRulePromptCallObjectName(), "PromptCustomers");
    EXPECT_EQ(prompt->entityRulePromptControlName(), "CustomerId");
    EXPECT_EQ(countOf(prompt->entityRulePromptParameters()), 2U);
    EXPECT_EQ(prompt->entityRulePromptAfterServiceURI(), "Sales/Customers/Load");
    EXPECT_EQ(countOf(prompt->entityRulePromptAfterServiceInputParameters()), 1U);
    EXPECT_EQ(countOf(prompt->entityRulePromptAfterServiceOutputParameters()), 3U);

    // The archive keeps the call as its two separate parts, and the differing list sizes again
    // tell the three sets apart.
    auto decoded = nqtest::roundTrip<NQWorkWithRulePrompt>(prompt);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->entityRulePromptCallObjectType(), "a8b1a5b1-1e2f-4c2b-9c44-2c54b0c2b1a7");
    EXPECT_EQ(decoded->entityRulePromptCallObjectName(), "PromptCustomers");
    EXPECT_EQ(decoded->entityRulePromptControlName(), "CustomerId");
    EXPECT_EQ(decoded->entityRulePromptAfterServiceURI(), "Sales/Customers/Load");
    EXPECT_EQ(countOf(decoded->entityRulePromptParameters()), 2U);
    EXPECT_EQ(countOf(decoded->entityRulePromptAfterServiceInputParameters()), 1U);
    EXPECT_EQ(countOf(decoded->entityRulePromptAfterServiceOutputParameters()), 3U);
}

TEST_F(NQWorkWithRulesTest, TakesOneOrAListOfPrompts) {
    // No prompts still gives a rules object, only an empty one. This differs from orders, where
    // missing metadata gives a null pointer.
    auto none = read(R"({})");
    ASSERT_TRUE(none.has_value());
    ASSERT_NE(*none, nullptr);
    EXPECT_TRUE((*none)->rules().empty());
    auto null = read(R"({"prompt": null})");
    ASSERT_TRUE(null.has_value());
    EXPECT_TRUE((*null)->rules().empty());

    // A list keeps its order, which is why the second rule must be B here and again after
    // decoding.
    auto list = read(R"({"prompt": [{"@control": "A"}, {"@control": "B"}]})");
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ((*list)->rules().size(), 2U);
    auto second = std::dynamic_pointer_cast<NQWorkWithRulePrompt>((*list)->rules()[1]);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->entityRulePromptControlName(), "B");

    auto decoded = nqtest::roundTrip<NQWorkWithRules>(*list);
    ASSERT_NE(decoded, nullptr);
    ASSERT_EQ(decoded->rules().size(), 2U);
    EXPECT_EQ(
        std::dynamic_pointer_cast<NQWorkWithRulePrompt>(decoded->rules()[1])->entityRulePromptControlName(),
        "B");
}

// Each text spoils other parts of the prompt, yet all of them must read with the same result: the
// control is A and the rest is absent.
TEST_F(NQWorkWithRulesTest, MissingPartsOfAPromptAreNone) {
    // A null, a text or a list where the after-service object belongs counts as no service, and so
    // does a service name that is a number. A call without the object type in front gives neither
    // type nor name, so "PromptCustomers" alone is not kept as a name.
    const std::string_view cases[] = {
        R"({"prompt": {"@control": "A"}})",
        R"({"prompt": {"@control": "A", "parameters": null, "afterService": "Sales/Load"}})",
        R"({"prompt": {"@control": "A", "afterService": {"@service": 7, "inputs": null}}})",
        R"({"prompt": {"@control": "A", "@call": "PromptCustomers", "afterService": [1]}})",
    };
    for (std::string_view text : cases) {
        auto prompt = onlyPrompt(text);
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->entityRulePromptControlName(), "A") << text;
        EXPECT_EQ(prompt->entityRulePromptCallObjectName(), std::nullopt) << text;
        EXPECT_EQ(prompt->entityRulePromptCallObjectType(), std::nullopt) << text;
        EXPECT_EQ(prompt->entityRulePromptParameters(), nullptr) << text;
        EXPECT_EQ(prompt->entityRulePromptAfterServiceURI(), std::nullopt) << text;
        EXPECT_EQ(prompt->entityRulePromptAfterServiceInputParameters(), nullptr) << text;
        EXPECT_EQ(prompt->entityRulePromptAfterServiceOutputParameters(), nullptr) << text;
        // Without a service there is nothing to build a URL from, so the answer is none and no
        // error.
        EXPECT_EQ(prompt->entityRulePromptAfterServiceURL(), std::nullopt) << text;
    }
    // The number is not turned into the text "12"; a control name that is no string is dropped.
    auto numericControl = onlyPrompt(R"({"prompt": {"@control": 12}})");
    ASSERT_NE(numericControl, nullptr);
    EXPECT_EQ(numericControl->entityRulePromptControlName(), std::nullopt);
}

TEST_F(NQWorkWithRulesTest, MalformedEntriesFailWhereTheyAre) {
    // An empty description means the error carries no developer text, and an empty path means that
    // the metadata as a whole was refused. Paths have an index only where the metadata has a list:
    // a lone bad prompt is at "prompt", the second of a list at "prompt[1]". Parameters that are
    // present must be valid, so an empty list or the number 5 fails the read, unlike the dropped
    // parts in the test before.
    const struct {
        std::string_view text;
        std::optional<std::string> description;
        std::optional<std::string> path;
    } cases[] = {
        {R"([])", std::nullopt, std::nullopt},
        {R"({"prompt": [{"@control": "A"}, 3]})", std::nullopt, "prompt[1]"},
        {R"({"prompt": "A"})", std::nullopt, "prompt"},
        {R"({"prompt": {"parameters": {"parameter": {"@value": "&Gone"}}}})",
         "Could not find definition for variable '&Gone'", "prompt.parameters.parameter"},
        {R"({"prompt": [{"parameters": {"parameter": []}}]})", "Action parameters has 0 parameters.",
         "prompt[0].parameters.parameter"},
        {R"({"prompt": {"afterService": {"@service": "Load", "outputs": 5}}})",
         "Action parameters invalid metadata.", "prompt.afterService.outputs"},
        {R"({"prompt": {"afterService": {"inputs": {"parameter": [{"@value": "1"}, 2]}}}})",
         "Action parameter invalid metadata.", "prompt.afterService.inputs.parameter[1]"},
    };
    for (const auto& c : cases) {
        auto rules = read(c.text);
        ASSERT_FALSE(rules.has_value()) << c.text;
        EXPECT_TRUE(rules.error().isModelError()) << c.text;
        EXPECT_EQ(rules.error().developerDescription(), c.description) << c.text;
        // The path travels inside the error, so it can still be asked for after the read has
        // ended.
        EXPECT_EQ(NQReadContext::pathOfError(rules.error()), c.path) << c.text;
    }
    // The prompt reader refuses a non-object by itself too, and needs no data elements to do so.
    auto prompt = NQWorkWithRulePrompt::workWithRulePromptFromMetadata(json("[]"), nullptr);
    ASSERT_FALSE(prompt.has_value());
    EXPECT_TRUE(prompt.error().isModelError());
}

// The service's URL is made like every server URL: each piece of its path
// encoded, on the server's own origin.
TEST_F(NQWorkWithRulesTest, TheAfterServiceURLStaysOnTheServer) {
    auto application = nqtest::makeApplicationModel();
    // The server address ends in a path of its own, FieldNotes, which each accepted service must
    // stay below.
    auto model = NQApplicationModel::create(NQURL::URLWithString("https://apps.example.com/FieldNotes/"), 15,
                                            application->appUUID(), 3, 2, 1, application->mainEntryPoint(),
                                            {}, nullptr, application->settings());
    // The prompt has no link to a server; it takes the address from the current model, so the
    // model must stay installed while the URLs are asked for.
    NQScopedCurrentModel current(NQModel::create(nullptr, model, NQValue()));
    // The service is treated as a path and never as a finished URL. A space becomes %20, and
    // ?all=1 becomes %3Fall%3D1, part of the last piece and not a query. A single leading slash
    // changes nothing: "/rest/Load" still lands below FieldNotes. Going up with "..", naming
    // another host with "//" or giving a full address yields no URL at all.
    const struct {
        std::string_view service;
        std::optional<std::string> url;
    } cases[] = {
        {"rest/Sales/Customers Load", "https://apps.example.com/FieldNotes/rest/Sales/Customers%20Load"},
        {"/rest/Load?all=1", "https://apps.example.com/FieldNotes/rest/Load%3Fall%3D1"},
        {"../Other/rest/Load", std::nullopt},
        {"//evil.example.net/rest/Load", std::nullopt},
        {"https://evil.example.net/rest/Load", std::nullopt},
    };
    for (const auto& c : cases) {
        NQWorkWithRulePrompt prompt;
        // The setter takes even the refused texts; the decision is made only when the URL is asked
        // for.
        prompt.setEntityRulePromptAfterServiceURI(std::string(c.service));
        std::optional<NQURL> url = prompt.entityRulePromptAfterServiceURL();
        EXPECT_EQ(url ? std::optional(url->absoluteString()) : std::nullopt, c.url) << c.service;
    }
}

TEST(NQWorkWithRule, APlainRuleHasNoType) {
    NQWorkWithRule rule;
    // Caught by hand and not with EXPECT_THROW, because the text of the exception is checked as
    // well. The failure line is reached only if nothing was thrown.
    try {
        (void)rule.ruleType();
        ADD_FAILURE() << "no exception";
    } catch (const NQException& exception) {
        EXPECT_STREQ(exception.what(), "-[NQWorkWithRule ruleType] must be overridden in a subclass.");
    }
}

TEST(NQWorkWithRulePrompt, SettersReplaceEachField) {
    NQWorkWithRulePrompt prompt;
    // An empty set can be built directly, although the reader refuses an empty list. It keeps the
    // nested descriptions below short, and the getters must return this same pointer.
    auto parameters = std::make_shared<NQActionParameters>();
    prompt.setEntityRulePromptCallObjectName("PromptCustomers");
    prompt.setEntityRulePromptCallObjectType("a8b1a5b1-1e2f-4c2b-9c44-2c54b0c2b1a7");
    prompt.setEntityRulePromptParameters(parameters);
    prompt.setEntityRulePromptControlName("CustomerId");
    prompt.setEntityRulePromptAfterServiceURI("Load");
    prompt.setEntityRulePromptAfterServiceInputParameters(parameters);
    prompt.setEntityRulePromptAfterServiceOutputParameters(parameters);
    EXPECT_EQ(prompt.entityRulePromptCallObjectName(), "PromptCustomers");
    EXPECT_EQ(prompt.entityRulePromptCallObjectType(), "a8b1a5b1-1e2f-4c2b-9c44-2c54b0c2b1a7");
    EXPECT_EQ(prompt.entityRulePromptParameters(), parameters);
    EXPECT_EQ(prompt.entityRulePromptControlName(), "CustomerId");
    EXPECT_EQ(prompt.entityRulePromptAfterServiceURI(), "Load");
    EXPECT_EQ(prompt.entityRulePromptAfterServiceInputParameters(), parameters);
    EXPECT_EQ(prompt.entityRulePromptAfterServiceOutputParameters(), parameters);
    // The text is compared whole, so the order of the fields, the tab before each and the nested
    // set descriptions are all fixed. A new or renamed field in the description has to be added
    // here too.
    EXPECT_EQ(
        prompt.description(),
        "<NQWorkWithRulePrompt>:\n\tcallObjectName: PromptCustomers"
        "\n\tcallObjectType: a8b1a5b1-1e2f-4c2b-9c44-2c54b0c2b1a7"
        "\n\tcontrolName: CustomerId\n\tparameters: <NQActionParameters>: parameters = ()"
        "\n\tafterServiceURI: Load\n\tafterServiceInputParameters: <NQActionParameters>: parameters = ()"
        "\n\tafterServiceOutputParameters: <NQActionParameters>: parameters = ()");
}

} // namespace
