#pragma once

#include "NQFoundation/core/NQObject.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class NQMutableCallOptions;

// The transition of a called panel when it opens or closes.
enum class NQCallOptionEffect : uint8_t {
    Default = 0,
    CurlUp = 1,
    CurlDown = 2,
    FlipFromLeft = 3,
    FlipFromRight = 4,
    SlideDown = 5,
    SlideUp = 6,
    SlideLeft = 7,
    SlideRight = 8,
    PushDown = 9,
    PushUp = 10,
    PushLeft = 11,
    PushRight = 12,
    Fade = 13,
    None = 14,
    // The value of fresh options: nothing said.
    Unset = 15,
    // A name outside the table: counts as said.
    Unrecognized = 16,
};

// The reverse transition: curls, flips, slides and pushes swap with their
// counterparts; every other value (default, fade, none, unset, unrecognised)
// is its own opposite.
NQCallOptionEffect NQCallOptionEffectOposite(NQCallOptionEffect effect);

// How a called panel is presented. Callers may set values outside the table.
enum class NQCallOptionType : uint8_t {
    Push = 0,
    Replace = 1,
    Popup = 2,
    Callout = 3,
    Unset = 4,
};

// How a called panel is presented: its transitions, the kind of presentation
// and the target it opens in. Does not change after construction; the
// mutable form has setters.
class NQCallOptions : public NQObject {
public:
    NQ_OBJECT_CLASS(NQCallOptions)

    // Fresh options: both effects unset, type unset, no target.
    NQCallOptions() = default;
    NQCallOptions(NQCallOptionEffect enterEffect, NQCallOptionEffect closeEffect, NQCallOptionType type,
                  std::optional<std::string> targetName);

    NQCallOptionEffect enterEffect() const { return _enterEffect; }
    NQCallOptionEffect closeEffect() const { return _closeEffect; }
    NQCallOptionType type() const { return _type; }
    const std::optional<std::string>& targetName() const { return _targetName; }

    // The close effect when it says one; when it is unset or default, the
    // opposite of the enter effect.
    NQCallOptionEffect closeEffectResolvedDefault() const;
    // The target name is "blank", in any letter case.
    bool isTargetBlank() const;

    // Mutable options with the same values.
    std::shared_ptr<NQMutableCallOptions> mutableCopy() const;

protected:
    NQCallOptionEffect _enterEffect = NQCallOptionEffect::Unset;
    NQCallOptionEffect _closeEffect = NQCallOptionEffect::Unset;
    NQCallOptionType _type = NQCallOptionType::Unset;
    std::optional<std::string> _targetName;
};
