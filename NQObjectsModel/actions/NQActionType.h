#pragma once

#include <cstdint>

// What an action descriptor does.
enum class NQActionType : uint8_t {
    CallObject = 0,
    Link = 1,
    ForInLoop = 2,
    ForEachLineLoop = 3,
    Composite = 4,
    Unsupported = 254,
};

// The kind of object an action calls. Kinds 4, 6 and 7 are known only by
// their object-type identifiers; the model keeps the code and the name.
enum class NQActionCallObjectType : uint8_t {
    BusinessComponent = 0,
    Procedure = 1,
    WorkWith = 2,
    ExternalObject = 3,
    Kind4 = 4,
    Menu = 5,
    Kind6 = 6,
    Kind7 = 7,
    Unknown = 254,
};

// Which lines of a grid a multiline action goes over.
enum class NQMultilineActionIterationType : uint8_t {
    All = 0,
    Selection = 1,
};

// How the runtime handles an error of an event's actions.
enum class NQActionErrorHandlingMode : uint8_t {
    Composite = 0,
    Normal = 1,
};
