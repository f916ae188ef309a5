// The host's expression evaluator: its registration, the clear error when
// the library asks for it before there is one, and the two conveniences.

#include "actions/NQExpressionTestSupport.h"

#include "NQFoundation/threading/NQCancelableOperation.h"
#include "NQObjectsModel/actions/NQExpressionWithFieldSpecifierResolver.h"
#include "NQObjectsModel/model/NQExpressionEvaluatorService.h"
#include "NQObjectsModel/model/NQObjectsModelServices.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Registered services outlive a single test, so they are reset at both ends: the test starts
// without an evaluator and leaves none behind, even when an assertion ends it early.
class ServicesScope {
public:
    ServicesScope() { NQObjectsModelServices::resetForTesting(); }
    ~ServicesScope() { NQObjectsModelServices::resetForTesting(); }
};

class Cancel : public NQCancelableOperation {
public:
    void cancel() override { cancelled = true; }
    bool cancelled = false;
};

// Answers what the test sets, keeping the completion until the test calls back.
class ScriptedEvaluator : public NQExpressionEvaluatorService {
public:
    // Nothing is evaluated here. The completion is stored and the fixed operation returned, so the
    // test decides when a result arrives and can compare both pointers.
    std::shared_ptr<NQCancelableOperation> evaluateExpressionValue(
        const std::shared_ptr<NQExpression>& expression, const std::shared_ptr<NQEntityData>&,
        const std::shared_ptr<NQActionHandlerContext>&, CompletionWithError completionWithError) override {
        evaluated = expression;
        pending = std::move(completionWithError);
        return operation;
    }
    bool tryResolveExpression(const std::shared_ptr<NQExpressionWithFieldSpecifierResolver>&,
                              std::optional<std::string>* fieldSpecifier,
                              std::shared_ptr<NQExpression>* rootTargetExpression,
                              const std::shared_ptr<NQEntityData>&,
                              const std::shared_ptr<NQActionHandlerContext>&) override {
        // The convenience has to hand over empty outputs, and this is checked on each call. Both
        // are then written whatever the return value is, so the caller must heed that value as
        // well as the root.
        EXPECT_EQ(*fieldSpecifier, std::nullopt);
        EXPECT_EQ(*rootTargetExpression, nullptr);
        *fieldSpecifier = specifier;
        *rootTargetExpression = root;
        return resolves;
    }

    std::shared_ptr<Cancel> operation = std::make_shared<Cancel>();
    std::shared_ptr<NQExpression> evaluated;
    CompletionWithError pending;
    // With these defaults the evaluator answers that nothing was resolved; the test changes one of
    // the three fields at a time.
    bool resolves = false;
    std::shared_ptr<NQExpression> root;
    std::optional<std::string> specifier;
};

} // namespace

TEST(NQExpressionEvaluatorService, IsRequiredAndRegisteredByTheHost) {
    ServicesScope scope;
    try {
        // This call has to throw. If it returns, the next line records the failure, since the test
        // would otherwise pass without checking the exception.
        NQObjectsModelServices::expressionEvaluatorService();
        ADD_FAILURE() << "no evaluator was registered";
    } catch (const NQServiceNotInitializedException& exception) {
        EXPECT_EQ(exception.serviceName(), "NQExpressionEvaluatorService");
        EXPECT_EQ(std::string(exception.what()),
                  "The service NQExpressionEvaluatorService has not been registered.");
    }
    auto evaluator = std::make_shared<ScriptedEvaluator>();
    NQObjectsModelServices::registerExpressionEvaluatorService(evaluator);
    // Registering null is ignored: the evaluator registered before it stays in place.
    NQObjectsModelServices::registerExpressionEvaluatorService(nullptr);
    EXPECT_EQ(NQObjectsModelServices::expressionEvaluatorService(), evaluator);
}

TEST(NQExpressionEvaluatorService, TheEvaluationConvenienceGivesOneResult) {
    ScriptedEvaluator evaluator;
    auto node = nqtest::expression(R"({"@exprType": "number", "@exprValue": "1"})");
    std::vector<NQResult<NQValue>> results;
    // The entity data and the context may be null here because the scripted evaluator never looks
    // at them.
    auto operation = evaluator.evaluateExpressionValueWithCompletion(
        node, nullptr, nullptr,
        [&results](NQResult<NQValue> result) { results.push_back(std::move(result)); });
    EXPECT_EQ(operation, evaluator.operation);
    EXPECT_EQ(evaluator.evaluated, node);
    // The result list stays empty until the evaluator calls back, so the convenience must not
    // report anything by itself.
    EXPECT_TRUE(results.empty());

    // The three calls cover a value, an absent value without an error, and a value together with
    // an error. In the last one the error wins and the 2 is dropped.
    evaluator.pending(NQValue::integer(1), std::nullopt);
    evaluator.pending(NQValue(), std::nullopt);
    evaluator.pending(NQValue::integer(2),
                      NQError::defaultNQErrorWithDeveloperDescription("division by zero"));
    // The size is asserted, not just expected, because the lines below index the list.
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0], NQValue::integer(1));
    ASSERT_TRUE(results[1].has_value());
    // An absent value is still a success: the result holds a value, and only that value is absent.
    EXPECT_TRUE(results[1]->isAbsent());
    ASSERT_FALSE(results[2].has_value());
    EXPECT_EQ(results[2].error().developerDescription(), "division by zero");
}

TEST(NQExpressionEvaluatorService, TheResolutionConvenienceGivesThePairOrNothing) {
    ScriptedEvaluator evaluator;
    auto property = std::dynamic_pointer_cast<NQExpressionWithFieldSpecifierResolver>(nqtest::expression(
        R"({"@exprType": "property", "@propName": "Name", "target": {"@exprType": "control", "@exprValue": "A"}})"));
    // The cast gives null if the parsed expression cannot resolve field specifiers, and every call
    // below would then be meaningless.
    ASSERT_NE(property, nullptr);
    EXPECT_EQ(evaluator.tryResolveExpressionWithEntityData(property, nullptr, nullptr), std::nullopt);

    evaluator.resolves = true;
    // A positive answer alone is not enough: the root is still null, so there is no pair to give.
    EXPECT_EQ(evaluator.tryResolveExpressionWithEntityData(property, nullptr, nullptr), std::nullopt);

    // The root is what makes a pair. The specifier is still unset, and the pair comes back with an
    // empty one instead of being refused.
    evaluator.root = property;
    auto resolved = evaluator.tryResolveExpressionWithEntityData(property, nullptr, nullptr);
    ASSERT_TRUE(resolved.has_value());
    EXPECT_EQ(resolved->rootTargetExpression, property);
    EXPECT_EQ(resolved->fieldSpecifier, std::nullopt);

    evaluator.specifier = "Address.City";
    EXPECT_EQ(evaluator.tryResolveExpressionWithEntityData(property, nullptr, nullptr)->fieldSpecifier,
              "Address.City");
}
