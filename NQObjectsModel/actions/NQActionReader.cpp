/*
 * Reads action metadata into a tree of descriptors. An action's kind follows from the keys it
 * holds: chooseKind finds the first matching key set, and NQActionKinds builds the descriptor from
 * the values gathered there. Component actions are located by a resolver, a function paired with
 * the place name used in errors, and each component is read through actionDescriptorFromMetadata
 * again. Loop bodies given as lists use a wrapped resolver that turns the later elements into
 * components of the first. A null descriptor without an error means a dropped call, which callers
 * must handle.
 */
#include "NQObjectsModel/actions/NQActionReader.h"

#include "NQFoundation/text/NQString.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/actions/NQActionDescriptorBase.h"
#include "NQObjectsModel/actions/NQActionKinds.h"
#include "NQObjectsModel/model/NQReadContext.h"

#include <algorithm>
#include <array>

namespace {

// Used for an action that is no dictionary, for components that form no list, and for a loop body
// that is an empty list.
constexpr std::string_view notAnActionMessage =
    "Expected metadata for an action descriptor to be a JSON object.";
constexpr std::string_view notAComponentMessage =
    "Expected metadata for an action component to be a JSON object.";
constexpr std::string_view emptyBodyMessage = "Found For block without actions";

// The key sets that tell the kind of an action, tried in this order; the
// first whose keys all hold a string or a dictionary chooses the kind.
struct KeySet {
    std::array<std::string_view, 3> keys;
    // How many of the three slots are in use; the rest stay empty and must not be looked up.
    std::size_t count;
    std::string_view kind;
};

// Order matters where sets overlap. Metadata with "@assignVariable", "@assignValue" and
// "expression" matches the row with "@assignValue" first, so "expression" is not among its values.
// The order of the keys within a row matters too, since the values are handed on by position.
constexpr KeySet keySets[] = {
    {{"@call"}, 1, "call"},
    {{"@Data"}, 1, "call"},
    {{"@optionTarget", "@optionName", "@optionValue"}, 3, "setOption"},
    {{"assignExpression", "expression"}, 2, "assignExpression"},
    {{"@assignControl", "@assignProperty", "@assignValue"}, 3, "assignControlProperty"},
    {{"@assignVariable", "@assignControl", "@assignProperty"}, 3, "assignVariableFromProperty"},
    {{"@assignVariable", "@assignValue"}, 2, "assignVariable"},
    {{"@assignVariable", "expression"}, 2, "assignVariable"},
    {{"@executeControl", "@executeMethod"}, 2, "executeControlMethod"},
    {{"@executeNamespace", "@executeMethod"}, 2, "executeNamespaceMethod"},
    {{"targetExpression", "@method"}, 2, "expressionMethod"},
    {{"@Link"}, 1, "link"},
    {{"commandExpression"}, 1, "commandExpression"},
    {{"@statementName"}, 1, "statement"},
};

// The kind a statement names: exact names, but "forin" in any case.
std::string_view statementKind(const NQValue& statementName) {
    std::optional<std::string> name = NQUtilities::stringFromObject(statementName);
    // The key-set test also lets a dictionary through, so a name that is no string has to be
    // handled here.
    if (!name) {
        return "unsupported";
    }
    if (*name == "foreachline") {
        return "forEachLine";
    }
    // Only this name ignores case: "ForIn" gives "forIn", but "ForEachLine" and "Composite" end as
    // "unsupported".
    if (NQString::lowercase(*name) == "forin") {
        return "forIn";
    }
    return *name == "composite" ? "composite" : "unsupported";
}

// The kind views a string literal, so it stays valid however long the choice is kept. The values
// are in the order of the matched set's keys.
struct Choice {
    std::string_view kind;
    std::vector<NQValue> values;
};

Choice chooseKind(const NQValue& metadata) {
    for (const KeySet& keySet : keySets) {
        auto values = NQActionReader::tryReadValues(std::span(keySet.keys.data(), keySet.count), metadata);
        if (!values) {
            continue;
        }
        // A link without a text to open is not a link.
        if (keySet.kind == "link" && !NQUtilities::nonEmptyStringFromObject(values->front())) {
            // Later sets still get their turn: an empty "@Link" beside "@statementName":
            // "composite" is read as a composite.
            continue;
        }
        if (keySet.kind == "statement") {
            // The kind is worked out before the values are moved, as a braced list is evaluated
            // from left to right.
            return {statementKind(values->front()), std::move(*values)};
        }
        return {keySet.kind, std::move(*values)};
    }
    return {"unsupported", {}};
}

// The resolver of a loop body given as a list: for the body's root (that
// very element, not an equal one) its own components followed by the other
// elements of the list; for anything else what the given resolver finds.
NQActionComponentResolver withFurtherBodyElements(const NQActionComponentResolver& resolver,
                                                  const NQValue& body) {
    // The lambda refers to the given resolver but holds its own copy of the body value, so the
    // result must not outlive that resolver.
    return NQActionComponentResolver(
        resolver.place(),
        [&resolver, body](NQReadContext& context, const NQValue& metadata) -> NQResult<NQValue> {
            NQValue found = NQ_TRY(resolver(context, metadata));
            // For the body [A, B, C], where A has the component D, A gets [D, B, C] and other
            // actions keep their own components. Comparing by content would go wrong for [A, A]:
            // the second element would count as the root and be given itself as a component.
            if (!metadata.isSameNode(body.at(0))) {
                return found;
            }
            NQValueArrayBuilder components;
            const NQValue own = NQUtilities::arrayFromObject(found);
            for (const NQValue& component : own.items()) {
                components.push(component);
            }
            // Needs a body with at least one element, which forBlockActionDescriptorFromMetadata
            // checks before it wraps the resolver. A body of one element adds nothing.
            for (const NQValue& further : body.items().subspan(1)) {
                components.push(further);
            }
            return components.build();
        });
}

} // namespace

std::optional<std::vector<NQValue>> NQActionReader::tryReadValues(std::span<const std::string_view> keys,
                                                                  const NQValue& metadata) {
    // Most key sets do not match: the values are gathered only once every key holds one.
    const auto holdsValue = [&metadata](std::string_view key) {
        // An empty string counts as a value here; a number, a list or a null makes the whole set
        // fail to match.
        const NQValue& value = metadata[key];
        return value.isString() || value.isDictionary();
    };
    if (!std::ranges::all_of(keys, holdsValue)) {
        return std::nullopt;
    }
    std::vector<NQValue> values;
    values.reserve(keys.size());
    for (std::string_view key : keys) {
        values.push_back(metadata[key]);
    }
    return values;
}

NQResult<std::shared_ptr<NQActionDescriptorBase>>
NQActionReader::actionDescriptorFromMetadata(NQReadContext& context, const NQValue& metadata,
                                             const NQActionComponentResolver& resolver) {
    if (!metadata.isDictionary()) {
        return NQFailure(context.error(metadata, std::string(notAnActionMessage)));
    }
    // Tested before the kind is chosen, and so before any component is read, which bounds the
    // recursion. A path exactly as long as the limit is still read.
    if (context.pathLength() > maximumNesting) {
        return NQFailure(context.error(metadata, "Actions nested too deeply"));
    }
    Choice choice = chooseKind(metadata);
    return NQActionKinds::read(choice.kind, {context, metadata, resolver, choice.values});
}

NQActionComponentResolver
NQActionReader::componentActionsMetadataResolverWithKeyPath(std::vector<std::string> keyPath) {
    // Joins the keys with dots, so "a" and "b" give "a.b". This has to happen before the path is
    // moved into the lambda.
    std::string place;
    for (const std::string& key : keyPath) {
        place += (place.empty() ? "" : ".") + key;
    }
    return NQActionComponentResolver(
        std::move(place),
        [keyPath = std::move(keyPath)](NQReadContext& context, const NQValue& metadata) -> NQResult<NQValue> {
            if (keyPath.empty() || metadata.isNull()) {
                return NQValue();
            }
            NQValue current = metadata;
            for (const std::string& key : keyPath) {
                // Each value is checked before a key is looked up in it, so the last one is
                // returned unchecked. For the path "a", "b": {} and {"a": {"b": null}} find
                // nothing, while {"a": "x"} fails at "b".
                if (!current.isDictionary()) {
                    return NQFailure(context.error(current, std::string(notAComponentMessage)));
                }
                current = current[key];
                if (current.isAbsent()) {
                    return NQValue();
                }
            }
            return current.isNull() ? NQValue() : current;
        });
}

NQResult<NQActionDescriptor::Actions>
NQActionReader::componentActionDescriptorsFromMetadata(NQReadContext& context, const NQValue& metadata,
                                                       const NQActionComponentResolver& firstLevelResolver,
                                                       const NQActionComponentResolver* recursiveResolver) {
    const NQValue found = NQ_TRY(firstLevelResolver(context, metadata));
    if (found.isAbsent()) {
        return NQActionDescriptor::Actions();
    }
    const NQValue components = NQUtilities::arrayFromObject(found);
    if (!components.isArray()) {
        return NQFailure(context.error(found, std::string(notAnActionMessage)));
    }
    // The first-level resolver finds the components of this action; the one chosen here is passed
    // down to find theirs.
    const NQActionComponentResolver& resolver = recursiveResolver ? *recursiveResolver : firstLevelResolver;
    // Entered only after the resolver has run, so the place is added to errors met in the
    // components and not to the resolver's own.
    auto inComponents = context.at(firstLevelResolver.place());
    NQActionDescriptor::Actions actions;
    auto readComponent = [&](const NQValue& component) -> std::optional<NQError> {
        std::shared_ptr<NQActionDescriptorBase> action =
            NQ_TRY(actionDescriptorFromMetadata(context, component, resolver));
        // A dropped call leaves no gap, so an action's position in the result can be lower than
        // its index in the metadata.
        if (action) {
            actions.push_back(std::move(action));
        }
        return std::nullopt;
    };
    // Only a real list adds an index to error places; a single component is read directly under
    // the place.
    if (found.isArray()) {
        NQ_TRY_VOID(context.forEach(components, readComponent));
    } else {
        NQ_TRY_VOID(readComponent(found));
    }
    return actions;
}

NQResult<std::shared_ptr<NQActionDescriptorBase>>
NQActionReader::forBlockActionDescriptorFromMetadata(NQReadContext& context, const NQValue& body,
                                                     const NQActionComponentResolver& resolver) {
    std::shared_ptr<NQActionDescriptorBase> action;
    if (body.isDictionary()) {
        action = NQ_TRY(actionDescriptorFromMetadata(context, body, resolver));
    } else if (body.isArray()) {
        // An empty list has no root to read.
        if (body.empty()) {
            return NQFailure(context.error(body, std::string(notAnActionMessage)));
        }
        // Kept in a local because the whole tree below the root is read through it.
        NQActionComponentResolver bodyResolver = withFurtherBodyElements(resolver, body);
        auto inRoot = context.at(std::size_t{0});
        action = NQ_TRY(actionDescriptorFromMetadata(context, body.at(0), bodyResolver));
    }
    // Reached without an action when the body is neither a dictionary nor a list, or when its root
    // is a dropped call. In a list, a dropped root makes the loop fail even if other elements
    // follow, as they are attached only to the root.
    if (!action) {
        return NQFailure(context.error(body, std::string(emptyBodyMessage)));
    }
    return action;
}
