/*
 * Reads actions from metadata for tests and turns the resulting tree into one line of text, so a
 * test can compare a whole tree with a single string. readAction sets up the model and a fresh
 * context, then hands the metadata to the reader with the resolver for components. actionShape
 * walks the result recursively through component actions and loop bodies, using parametersShape
 * for calls. parentLinksHold walks the same tree but checks the links back to the holders, which
 * the text does not show.
 */
#pragma once

#include "NQFoundation/core/NQResult.h"
#include "NQFoundation/core/NQValue.h"
#include "NQObjectsModel/NQObjectsModelInitialize.h"
#include "NQObjectsModel/actions/NQActionCallExternalObjectDescriptor.h"
#include "NQObjectsModel/actions/NQActionCallObjectDescriptor.h"
#include "NQObjectsModel/actions/NQActionDescriptorBase.h"
#include "NQObjectsModel/actions/NQActionForEachLineDescriptor.h"
#include "NQObjectsModel/actions/NQActionForInDescriptor.h"
#include "NQObjectsModel/actions/NQActionLinkDescriptor.h"
#include "NQObjectsModel/actions/NQActionParameter.h"
#include "NQObjectsModel/actions/NQActionParameters.h"
#include "NQObjectsModel/actions/NQActionReader.h"
#include "NQObjectsModel/datatypes/NQDataElementsByName.h"
#include "NQObjectsModel/model/NQReadContext.h"
#include "actions/NQExpressionShape.h"
#include "actions/NQExpressionTestSupport.h"

#include <memory>
#include <string>
#include <string_view>

namespace nqtest {

// The component key path of panel events.
inline const NQActionComponentResolver& panelComponents() {
    // Built on first use and kept until the program ends, so the returned reference stays valid
    // for every read.
    static const NQActionComponentResolver resolver =
        NQActionReader::componentActionsMetadataResolverWithKeyPath({"components", "action"});
    return resolver;
}

// One action read from its metadata, with the data elements given.
inline NQResult<std::shared_ptr<NQActionDescriptorBase>>
readAction(const NQValue& metadata, const NQDataElementsByName* elements = nullptr) {
    // Runs before each read, so a test may call readAction without any setup of its own.
    NQObjectsModelInitialize();
    NQReadContext context;
    // Kept in a named variable so that it lives until the read below has returned; an unnamed
    // result would be destroyed at the end of this statement. The context is local too, yet
    // callers can still ask an error for its path afterwards.
    auto usingElements = context.usingDataElements(elements);
    return NQActionReader::actionDescriptorFromMetadata(context, metadata, panelComponents());
}

// The parameters of an action as the shapes of each, "(var X, const "a")";
// empty without parameters.
inline std::string parametersShape(const NQActionDescriptor& action) {
    // The cast gives null both for an action without parameters and for a descriptor of another
    // class, and both print nothing. An empty parameter list still prints "()".
    auto parameters = std::dynamic_pointer_cast<NQActionParameters>(action.actionParametersDescriptor());
    if (!parameters) {
        return "";
    }
    std::string text = "(";
    for (const auto& parameter : parameters->parameters()) {
        // The text starts as "(", of length 1, so the first parameter gets no comma and each later
        // one does.
        text += (text.size() > 1 ? ", " : "") + parameterShape(*parameter);
    }
    return text + ")";
}

// One line that says what an action tree is: each action's kind (a call's
// object type code and name, an external object's method and parameters),
// loop bodies in braces, component actions in brackets:
// "composite[call1:Save(var Id); ext:Lumaris.QV.Interop.EvaluateVoidExpression(...)]".
inline std::string actionShape(const std::shared_ptr<NQActionDescriptor>& action) {
    // Also reached for the null action of a dropped call and for a loop without a body, which
    // prints as "forin{none}".
    if (!action) {
        return "none";
    }
    std::string text;
    switch (action->actionType()) {
    case NQActionType::CallObject: {
        // Casting to a reference throws std::bad_cast if the action's type and its class disagree,
        // so a mismatch cannot pass as a plausible shape.
        auto& call = dynamic_cast<const NQActionCallObjectDescriptor&>(*action);
        // External objects share the CallObject type with other calls, so they are told apart by
        // class. They print "ext:" and the method in place of a type code.
        if (auto external = std::dynamic_pointer_cast<NQActionCallExternalObjectDescriptor>(action)) {
            text = "ext:" + call.actionCallObjectName() + "." + external->actionExternalObjectMethod();
        } else {
            text = "call" + std::to_string(static_cast<int>(call.actionCallObjectType())) + ":" +
                   call.actionCallObjectName();
        }
        text += parametersShape(*action);
        break;
    }
    case NQActionType::Link:
        text =
            "link:" + dynamic_cast<const NQActionLinkDescriptor&>(*action).actionLinkURL()->absoluteString();
        break;
    case NQActionType::ForInLoop:
        text = "forin{" +
               actionShape(
                   dynamic_cast<const NQActionForInDescriptor&>(*action).actionForInBlockActionDescriptor()) +
               "}";
        break;
    case NQActionType::ForEachLineLoop: {
        auto& loop = dynamic_cast<const NQActionForEachLineDescriptor&>(*action);
        text = "foreach" + std::to_string(static_cast<int>(loop.actionMultilineIterationType())) + "{" +
               actionShape(loop.actionForEachLineBlockActionDescriptor()) + "}";
        break;
    }
    case NQActionType::Composite:
        text = "composite";
        break;
    default:
        text = "unsupported";
        break;
    }
    // Added after the switch for each kind, so a composite's block and a link's or loop's
    // components print alike: "composite" with two links becomes "composite[link:...; link:...]".
    NQActionDescriptor::Actions components = action->actionComponentActions();
    if (!components.empty()) {
        text += "[";
        for (std::size_t i = 0; i < components.size(); ++i) {
            text += (i ? "; " : "") + actionShape(components[i]);
        }
        text += "]";
    }
    return text;
}

// Whether every component action below the action links back to its holder
// (loop bodies, which have no link, are checked below themselves).
inline bool parentLinksHold(const std::shared_ptr<NQActionDescriptor>& action) {
    if (!action) {
        return true;
    }
    for (const auto& component : action->actionComponentActions()) {
        // Compares pointers, so a parent that is merely equal does not count. The first broken
        // link ends the walk.
        if (component->parentActionDescriptor() != action || !parentLinksHold(component)) {
            return false;
        }
    }
    if (auto loop = std::dynamic_pointer_cast<NQActionForInDescriptor>(action)) {
        // A body must not name the loop as its parent. The body is used without a null check, so
        // the loop has to have one.
        return !loop->actionForInBlockActionDescriptor()->parentActionDescriptor() &&
               parentLinksHold(loop->actionForInBlockActionDescriptor());
    }
    if (auto loop = std::dynamic_pointer_cast<NQActionForEachLineDescriptor>(action)) {
        return !loop->actionForEachLineBlockActionDescriptor()->parentActionDescriptor() &&
               parentLinksHold(loop->actionForEachLineBlockActionDescriptor());
    }
    return true;
}

} // namespace nqtest
