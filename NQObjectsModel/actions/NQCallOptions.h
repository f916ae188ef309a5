#pragma once

#include "NQFoundation/archiving/NQCoding.h"
#include "NQFoundation/core/NQObject.h"
#include "NQFoundation/ui/NQLayoutDimension.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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

// The effect of a metadata name ("nq_slide_left", with that case): default
// for an empty or absent name, unrecognised for a name outside the table.
NQCallOptionEffect NQCallOptionEffectFromName(const std::optional<std::string_view>& name);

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

// The presentation of a metadata name ("popup", in any letter case); unset
// for an empty, absent or unknown name.
NQCallOptionType NQCallOptionTypeFromName(const std::optional<std::string_view>& name);

// The size of the target a called panel opens in.
enum class NQCallOptionTargetSize : uint8_t {
    Default = 0,
    Small = 1,
    Medium = 2,
    Large = 3,
    Custom = 4,
};

// The target size of a metadata name ("large", in any letter case); default
// for an empty, absent or unknown name.
NQCallOptionTargetSize NQCallOptionTargetSizeFromName(const std::optional<std::string_view>& name);

// How a called panel is presented: its transitions, the kind of presentation,
// the target it opens in with its size, and whether the tab bar is hidden.
// Does not change after construction; the mutable form has setters.
class NQCallOptions : public NQObject, public NQCoding {
public:
    NQ_OBJECT_CLASS(NQCallOptions)

    // Fresh options: both effects unset, type unset, no target, default size
    // (custom sizes zero points), tabs shown.
    NQCallOptions() = default;
    NQCallOptions(NQCallOptionEffect enterEffect, NQCallOptionEffect closeEffect, NQCallOptionType type,
                  std::optional<std::string> targetName,
                  NQCallOptionTargetSize targetSize = NQCallOptionTargetSize::Default,
                  _nqLayoutDimension targetSizeCustomWidth = _nqLayoutDimension::zeroPoint(),
                  _nqLayoutDimension targetSizeCustomHeight = _nqLayoutDimension::zeroPoint(),
                  bool hideTabs = false);

    NQCallOptionEffect enterEffect() const { return _enterEffect; }
    NQCallOptionEffect closeEffect() const { return _closeEffect; }
    NQCallOptionType type() const { return _type; }
    const std::optional<std::string>& targetName() const { return _targetName; }
    NQCallOptionTargetSize targetSize() const { return _targetSize; }
    _nqLayoutDimension targetSizeCustomWidth() const { return _targetSizeCustomWidth; }
    _nqLayoutDimension targetSizeCustomHeight() const { return _targetSizeCustomHeight; }
    bool hideTabs() const { return _hideTabs; }

    // Nothing said: both effects and the type unset, default size, tabs shown
    // and no target name (an empty name counts as one). Custom sizes are not
    // looked at.
    virtual bool isEmpty() const;

    // The close effect when it says one; when it is unset or default, the
    // opposite of the enter effect.
    NQCallOptionEffect closeEffectResolvedDefault() const;
    // The target name is "blank", in any letter case.
    bool isTargetBlank() const;

    // Options of this class with the same values, whatever the receiver's class.
    std::shared_ptr<NQCallOptions> copy() const;
    // Mutable options with the same values.
    std::shared_ptr<NQMutableCallOptions> mutableCopy() const;

    bool operator==(const NQCallOptions& other) const;

    std::string description() const override;

    // A custom size block of the wrong length or with an unknown unit refuses
    // the archive; a missing one reads as zero points.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

protected:
    NQCallOptionEffect _enterEffect = NQCallOptionEffect::Unset;
    NQCallOptionEffect _closeEffect = NQCallOptionEffect::Unset;
    NQCallOptionType _type = NQCallOptionType::Unset;
    std::optional<std::string> _targetName;
    NQCallOptionTargetSize _targetSize = NQCallOptionTargetSize::Default;
    _nqLayoutDimension _targetSizeCustomWidth = _nqLayoutDimension::zeroPoint();
    _nqLayoutDimension _targetSizeCustomHeight = _nqLayoutDimension::zeroPoint();
    bool _hideTabs = false;
};
