#pragma once

#include "NQFoundation/core/NQResult.h"
#include "NQFoundation/json/NQJSON.h"
#include "NQObjectsModel/actions/NQExpressionType.h"
#include "NQObjectsModel/actions/NQWorkWithExpression.h"
#include "NQObjectsModel/datatypes/NQDataElementsByName.h"
#include "NQObjectsModel/model/NQElementKinds.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

class NQExpression;
class NQReadContext;
class NQValue;

// The one way to build an expression node: the element's "@exprType" keyword
// chooses the kind registered under it (the expression kinds of
// NQElementKinds<NQWorkWithExpression>, listed in ElementKinds.def), whose
// reader builds the node and, through this factory again, its children, so
// that one call builds a whole tree.
class NQWorkWithExpressionFactory {
public:
    NQWorkWithExpressionFactory() = delete;

    using Kinds = NQElementKinds<NQWorkWithExpression>;

    // Elements deeper inside what is being read are refused. No parsed
    // document is deeper than this, so only trees built in code reach it;
    // the reading recurses once per level.
    static constexpr std::size_t maximumNesting = NQJSON::maximumDepth;

    // The tree of an expression element (a dictionary), with attribute and
    // variable names resolved against the data elements (none: no data
    // elements). Fails with "Invalid expression metadata" for no element, an
    // empty one, an "@exprType" that is missing, no string or no registered
    // kind's keyword, and an element nested too deeply; the errors of the
    // kinds' readers pass unchanged. Errors say where in the element they were met.
    static NQResult<std::shared_ptr<NQExpression>>
    workWithExpressionFromMetadata(const NQValue& element, const NQDataElementsByName* dataElementsByName);
    // The same inside a reading (the context's data elements, its path): what
    // the readers of nodes, action parameters and actions call.
    static NQResult<std::shared_ptr<NQExpression>> workWithExpression(NQReadContext& context,
                                                                      const NQValue& element);

    // Registers the kind's reader under every keyword of its kind.
    template <typename Node> static void registerKind() {
        for (std::string_view keyword : NQExpressionTypeKeywords(Node::kind)) {
            Kinds::registry().add(std::string(keyword),
                                  Kinds::Kind::concurrent(&NQWorkWithExpression::readNode<Node>));
        }
    }
};

// Defines the registration of one expression kind, named in the folder's
// ElementKinds.def (next to NQ_REGISTER_CODING_CLASS in the kind's source).
#define NQ_REGISTER_EXPRESSION_KIND(ClassName)                                                               \
    void NQRegisterElementKind_##ClassName() {                                                               \
        NQWorkWithExpressionFactory::registerKind<ClassName>();                                              \
    }
