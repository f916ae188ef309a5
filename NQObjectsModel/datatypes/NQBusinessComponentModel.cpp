/*
 * Builds a business component around its root level and answers questions about the whole level
 * tree below it. The collecting methods hand the walk to the root level, while both name lookups
 * go through levelMatching() to levelInLevels(), which walks the tree itself and stops at the
 * first match. The root must point back at the model, and that link needs a finished shared
 * object, so it is made in create() and again at the end of initWithCoder(), not in the
 * constructor. A model made without a root level gives empty lists and null lookups.
 */
#include "NQObjectsModel/datatypes/NQBusinessComponentModel.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/text/NQString.h"
#include "NQObjectsModel/datatypes/NQBusinessComponentChildLevel.h"
#include "NQObjectsModel/datatypes/NQBusinessComponentRootLevel.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"

#include <ranges>

NQ_REGISTER_CODING_CLASS(NQBusinessComponentModel)

namespace {
constexpr std::string_view rootLevelKey = "rootLevel.nq";
constexpr std::string_view connectivitySupportKey = "connSupport.nq";
} // namespace

// The constructor cannot hand out a shared pointer to the object it is still building, so the root
// gets its link only after make_shared returns. A model constructed directly lacks that link.
std::shared_ptr<NQBusinessComponentModel>
NQBusinessComponentModel::create(std::string name, NQConnectivitySupportType connectivitySupport,
                                 std::shared_ptr<NQBusinessComponentRootLevel> rootLevel) {
    auto model = std::make_shared<NQBusinessComponentModel>(std::move(name), connectivitySupport,
                                                            std::move(rootLevel));
    if (model->_rootLevel) {
        model->_rootLevel->setBusinessComponent(model);
    }
    return model;
}

NQBusinessComponentModel::NQBusinessComponentModel(std::string name,
                                                   NQConnectivitySupportType connectivitySupport,
                                                   std::shared_ptr<NQBusinessComponentRootLevel> rootLevel)
    : NQNamedModelObjectChild(std::move(name)), _rootLevel(std::move(rootLevel)),
      _connectivitySupport(connectivitySupport) {}

// By the order documented for allChildLevels(), a root with children A and B, where A has child
// A1, lists root, A, B, A1. The lookups visit root, A, A1, B instead, so a search over this list
// could find a different level first when names repeat.
NQBusinessComponentLevel::Levels NQBusinessComponentModel::allLevels() const {
    if (!_rootLevel) {
        return {};
    }
    NQBusinessComponentLevel::Levels levels{_rootLevel};
    NQBusinessComponentLevel::Levels descendants = _rootLevel->allChildLevels();
    levels.insert(levels.end(), descendants.begin(), descendants.end());
    return levels;
}

NQBusinessComponentLevel::Relations NQBusinessComponentModel::allRelations() const {
    return _rootLevel ? _rootLevel->allChildLevelsRelations() : NQBusinessComponentLevel::Relations();
}

std::shared_ptr<NQBusinessComponentLevel>
NQBusinessComponentModel::levelInLevels(const NQBusinessComponentLevel::Levels& levels,
                                        const LevelPredicate& comparisionBlock) {
    // An explicit stack replaces recursion. Its top is the back of the vector, so levels and
    // children are pushed in reverse to come off in their own order. For levels A, B with A having
    // children A1, A2, the stack goes from [B, A] to [B, A2, A1], and the visits are A, A1, A2, B.
    std::vector<std::shared_ptr<NQBusinessComponentLevel>> toTest(levels.rbegin(), levels.rend());
    while (!toTest.empty()) {
        std::shared_ptr<NQBusinessComponentLevel> level = std::move(toTest.back());
        toTest.pop_back();
        if (comparisionBlock(*level)) {
            return level;
        }
        for (const auto& child : std::views::reverse(level->childLevels())) {
            toTest.push_back(child);
        }
    }
    return nullptr;
}

std::shared_ptr<NQBusinessComponentLevel>
NQBusinessComponentModel::levelMatching(const LevelPredicate& predicate) const {
    if (!_rootLevel) {
        return nullptr;
    }
    return levelInLevels({_rootLevel}, predicate);
}

std::shared_ptr<NQBusinessComponentLevel>
NQBusinessComponentModel::levelForName(std::string_view name) const {
    // A level without a name never matches, not even an empty text. The captured view need only
    // live for this call, as the search finishes before it returns.
    return levelMatching([name](const NQBusinessComponentLevel& level) {
        return level.name() && NQString::equalsIgnoringCase(*level.name(), name);
    });
}

std::shared_ptr<NQBusinessComponentLevel>
NQBusinessComponentModel::levelForLevelName(std::string_view levelName) const {
    return levelMatching([levelName](const NQBusinessComponentLevel& level) {
        return NQString::equalsIgnoringCase(level.levelName(), levelName);
    });
}

std::string NQBusinessComponentModel::description() const {
    return NQNamedModelObjectChild::description() +
           "\n\tconnectivitySupport: " + std::to_string(static_cast<unsigned>(_connectivitySupport)) +
           "\n\trootLevel: " + (_rootLevel ? _rootLevel->description() : std::string("(null)"));
}

void NQBusinessComponentModel::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQNamedModelObjectChild::encodeWithCoder(coder);
    coder.encodeObject(_rootLevel, rootLevelKey);
    coder.encodeInt32(static_cast<uint8_t>(_connectivitySupport), connectivitySupportKey);
}

bool NQBusinessComponentModel::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQNamedModelObjectChild::initWithCoder(coder) || !name()) {
        return false;
    }
    // Both values are read into locals and checked before either member changes, so a refusal here
    // leaves the root level and connectivity support as they were.
    auto rootLevel = coder.decodeObjectOfClass<NQBusinessComponentRootLevel>(rootLevelKey);
    std::optional<uint8_t> connectivitySupport = NQDecodeOptionalUInt8(coder, connectivitySupportKey);
    if (!rootLevel || !connectivitySupport) {
        return false;
    }
    _rootLevel = std::move(rootLevel);
    _connectivitySupport = static_cast<NQConnectivitySupportType>(*connectivitySupport);
    // Decoding does not pass through create(), so the root's link to its model is made here, once
    // the root is known to exist.
    _rootLevel->setBusinessComponent(sharedAs<NQBusinessComponentModel>());
    return true;
}
