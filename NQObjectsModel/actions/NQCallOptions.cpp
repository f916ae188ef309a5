/*
 * Turns metadata names into effects, presentations and target sizes, and holds them as the options
 * of a panel call. The options can be copied, compared, archived and, in their mutable form,
 * merged with others that fill what they leave unsaid. Much rests on the difference between a
 * value not said and a default that was said: for effects these are Unset and Default, and the
 * emptiness test and the merge treat them differently. The close effect can also be derived from
 * the enter effect.
 */
#include "NQObjectsModel/actions/NQCallOptions.h"

#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/enums/NQEnumNameTable.h"
#include "NQFoundation/text/NQString.h"
#include "NQFoundation/ui/NQLayoutDimensionCoding.h"
#include "NQObjectsModel/actions/NQMutableCallOptions.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"
#include "NQObjectsModel/model/NQNamedElement.h"

#include <utility>

NQ_REGISTER_CODING_CLASS(NQCallOptions)
NQ_REGISTER_CODING_CLASS(NQMutableCallOptions)

namespace {

// Writing and reading share these keys, so a changed text no longer finds its value in archives
// already written.
constexpr std::string_view closeEffectKey = "closeEffect.nq";
constexpr std::string_view enterEffectKey = "enterEffect.nq";
constexpr std::string_view typeKey = "type.nq";
constexpr std::string_view hideTabsKey = "hidetabs.nq";
constexpr std::string_view targetSizeKey = "targetSize.nq";
constexpr std::string_view targetNameKey = "targetName.nq";
constexpr std::string_view customHeightKey = "customHeight.nq";
constexpr std::string_view customWidthKey = "customWidth.nq";

constexpr NQEnumName<NQCallOptionEffect> effectNames[] = {
    {"nq_default", NQCallOptionEffect::Default},
    {"nq_curl_up", NQCallOptionEffect::CurlUp},
    {"nq_curl_down", NQCallOptionEffect::CurlDown},
    {"nq_flip_from_left", NQCallOptionEffect::FlipFromLeft},
    {"nq_flip_from_right", NQCallOptionEffect::FlipFromRight},
    {"nq_slide_down", NQCallOptionEffect::SlideDown},
    {"nq_slide_up", NQCallOptionEffect::SlideUp},
    {"nq_slide_left", NQCallOptionEffect::SlideLeft},
    {"nq_slide_right", NQCallOptionEffect::SlideRight},
    {"nq_push_down", NQCallOptionEffect::PushDown},
    {"nq_push_up", NQCallOptionEffect::PushUp},
    {"nq_push_left", NQCallOptionEffect::PushLeft},
    {"nq_push_right", NQCallOptionEffect::PushRight},
    {"nq_fade", NQCallOptionEffect::Fade},
    {"nq_none", NQCallOptionEffect::None},
};

// These names are looked up without regard to letter case, unlike the effect names above.
constexpr NQEnumName<NQCallOptionType> typeNames[] = {
    {"popup", NQCallOptionType::Popup},
    {"replace", NQCallOptionType::Replace},
    {"push", NQCallOptionType::Push},
    {"callout", NQCallOptionType::Callout},
};

constexpr NQEnumName<NQCallOptionTargetSize> targetSizeNames[] = {
    {"small", NQCallOptionTargetSize::Small},
    {"medium", NQCallOptionTargetSize::Medium},
    {"large", NQCallOptionTargetSize::Large},
    {"custom", NQCallOptionTargetSize::Custom},
};

// An empty or absent name says nothing: `otherwise`, like a name outside the table.
template <typename E, size_t N>
E valueNamedIgnoringCase(const NQEnumName<E> (&table)[N], const std::optional<std::string_view>& name, E otherwise) {
    // The lookup answers none for an unknown name, which `value_or` turns into the fallback:
    // "POPUP" gives Popup, "sheet" gives Unset.
    return name && !name->empty() ? NQEnumValueForName(table, *name).value_or(otherwise) : otherwise;
}

// A scoped enum does not convert to an integer by itself; the archive and the description both
// take their numbers from here.
template <typename Code> int64_t codeOf(Code code) { return static_cast<uint8_t>(code); }

} // namespace

NQCallOptionEffect NQCallOptionEffectFromName(const std::optional<std::string_view>& name) {
    // No name gives Default, not Unset. Default counts as said, so options holding it are not
    // empty and a merge does not replace it.
    if (!name || name->empty()) {
        return NQCallOptionEffect::Default;
    }
    // "nq_zoom" and "NQ_FADE" both give Unrecognized, which stays apart from Default and is not
    // replaced by a merge.
    return NQEnumValueForExactName(effectNames, *name).value_or(NQCallOptionEffect::Unrecognized);
}

NQCallOptionType NQCallOptionTypeFromName(const std::optional<std::string_view>& name) {
    return valueNamedIgnoringCase(typeNames, name, NQCallOptionType::Unset);
}

NQCallOptionTargetSize NQCallOptionTargetSizeFromName(const std::optional<std::string_view>& name) {
    return valueNamedIgnoringCase(targetSizeNames, name, NQCallOptionTargetSize::Default);
}

// Relies on the numbering of the enum: SlideLeft (7) is odd and gives SlideRight (8), PushUp (10)
// is even and gives PushDown (9). A new reversible effect must keep such a pair, starting on an
// odd code, and lie inside the range tested here.
NQCallOptionEffect NQCallOptionEffectOposite(NQCallOptionEffect effect) {
    auto code = static_cast<uint8_t>(effect);
    // Without this test Fade (13) would turn into None (14), and Default (0) would become 255, a
    // code with no enumerator.
    if (code < static_cast<uint8_t>(NQCallOptionEffect::CurlUp) ||
        code > static_cast<uint8_t>(NQCallOptionEffect::PushRight)) {
        return effect;
    }
    // The reversible effects come in pairs: odd codes and the even code after them.
    return static_cast<NQCallOptionEffect>(code % 2 == 1 ? code + 1 : code - 1);
}

// Enter comes before close and width before height. Each pair shares one type, so swapped
// arguments compile without complaint.
NQCallOptions::NQCallOptions(NQCallOptionEffect enterEffect, NQCallOptionEffect closeEffect,
                             NQCallOptionType type, std::optional<std::string> targetName,
                             NQCallOptionTargetSize targetSize, _nqLayoutDimension targetSizeCustomWidth,
                             _nqLayoutDimension targetSizeCustomHeight, bool hideTabs)
    : _enterEffect(enterEffect), _closeEffect(closeEffect), _type(type), _targetName(std::move(targetName)),
      _targetSize(targetSize), _targetSizeCustomWidth(targetSizeCustomWidth),
      _targetSizeCustomHeight(targetSizeCustomHeight), _hideTabs(hideTabs) {}

bool NQCallOptions::isEmpty() const {
    // An effect of Default makes the options non-empty, since only Unset means nothing was said.
    return _closeEffect == NQCallOptionEffect::Unset && _enterEffect == NQCallOptionEffect::Unset &&
           _type == NQCallOptionType::Unset && _targetSize == NQCallOptionTargetSize::Default && !_hideTabs &&
           !_targetName;
}

NQCallOptionEffect NQCallOptions::closeEffectResolvedDefault() const {
    // With SlideLeft on entering and no close effect the answer is SlideRight; with Fade it is
    // Fade again. When both effects are unset the answer stays Unset, so callers must be ready for
    // that value.
    if (_closeEffect != NQCallOptionEffect::Unset && _closeEffect != NQCallOptionEffect::Default) {
        return _closeEffect;
    }
    return NQCallOptionEffectOposite(_enterEffect);
}

bool NQCallOptions::isTargetBlank() const {
    // Without a target name the answer is false, and the name is not dereferenced.
    return _targetName && NQString::equalsIgnoringCase(*_targetName, "blank");
}

std::shared_ptr<NQCallOptions> NQCallOptions::copy() const {
    return std::make_shared<NQCallOptions>(_enterEffect, _closeEffect, _type, _targetName, _targetSize,
                                           _targetSizeCustomWidth, _targetSizeCustomHeight, _hideTabs);
}

std::shared_ptr<NQMutableCallOptions> NQCallOptions::mutableCopy() const {
    return std::make_shared<NQMutableCallOptions>(_enterEffect, _closeEffect, _type, _targetName, _targetSize,
                                                  _targetSizeCustomWidth, _targetSizeCustomHeight, _hideTabs);
}

bool NQCallOptions::operator==(const NQCallOptions& other) const {
    // Compares what was said, not what it resolves to: a close effect of Unset differs from
    // Default, though both resolve to the opposite of the enter effect.
    return _enterEffect == other._enterEffect && _closeEffect == other._closeEffect && _type == other._type &&
           _targetName == other._targetName && _targetSize == other._targetSize &&
           _targetSizeCustomWidth == other._targetSizeCustomWidth &&
           _targetSizeCustomHeight == other._targetSizeCustomHeight && _hideTabs == other._hideTabs;
}

// Effects, type and size appear as numeric codes, SlideLeft as 7; hidden tabs and custom sizes are
// left out.
std::string NQCallOptions::description() const {
    return NQObject::description() + "\n closeEffect:" + std::to_string(codeOf(_closeEffect)) +
           "\nenterEffect:" + std::to_string(codeOf(_enterEffect)) + "\ntype:" + std::to_string(codeOf(_type)) +
           "\ntargetSize:" + std::to_string(codeOf(_targetSize)) + "\ntargetName:" + NQDescriptionText(_targetName);
}

void NQCallOptions::encodeWithCoder(NQKeyedArchiver& coder) const {
    coder.encodeInteger(codeOf(_closeEffect), closeEffectKey);
    coder.encodeInteger(codeOf(_enterEffect), enterEffectKey);
    coder.encodeInteger(codeOf(_type), typeKey);
    // Written as 1 or 0; reading takes any non-zero number as true.
    coder.encodeInteger(_hideTabs ? 1 : 0, hideTabsKey);
    coder.encodeInteger(codeOf(_targetSize), targetSizeKey);
    coder.encodeString(_targetName, targetNameKey);
    NQEncodeLayoutDimension(coder, _targetSizeCustomHeight, customHeightKey);
    NQEncodeLayoutDimension(coder, _targetSizeCustomWidth, customWidthKey);
}

bool NQCallOptions::initWithCoder(NQKeyedUnarchiver& coder) {
    // Everything that can refuse the archive is read into locals first, so a refusal leaves the
    // fields as they were.
    const auto closeEffect = NQDecodeOptionalUInt8(coder, closeEffectKey);
    const auto enterEffect = NQDecodeOptionalUInt8(coder, enterEffectKey);
    const auto type = NQDecodeOptionalUInt8(coder, typeKey);
    const auto targetSize = NQDecodeOptionalUInt8(coder, targetSizeKey);
    const auto targetName = NQDecodeNullableString(coder, targetNameKey);
    const auto customHeight = NQDecodeLayoutDimension(coder, customHeightKey);
    const auto customWidth = NQDecodeLayoutDimension(coder, customWidthKey);
    // For the name and the custom sizes the outer optional tells whether reading succeeded and the
    // inner one whether there was a value. A missing target name therefore passes this test.
    if (!closeEffect || !enterEffect || !type || !targetSize || !targetName || !customHeight || !customWidth) {
        return false;
    }
    _closeEffect = static_cast<NQCallOptionEffect>(*closeEffect);
    _enterEffect = static_cast<NQCallOptionEffect>(*enterEffect);
    _type = static_cast<NQCallOptionType>(*type);
    // Not part of the test above: with no value to read, the tabs are shown.
    _hideTabs = coder.decodeInt64(hideTabsKey).value_or(0) != 0;
    _targetSize = static_cast<NQCallOptionTargetSize>(*targetSize);
    _targetName = *targetName;
    // The inner optional is empty when the archive has no size block.
    _targetSizeCustomHeight = customHeight->value_or(_nqLayoutDimension::zeroPoint());
    _targetSizeCustomWidth = customWidth->value_or(_nqLayoutDimension::zeroPoint());
    return true;
}

// The receiver's own values win and `other` only fills gaps. A receiver with type Push and no
// enter effect, merged with Popup and Fade, ends as Push with Fade. When several options are
// merged in turn, the earlier ones take precedence.
void NQMutableCallOptions::mergeWithOptions(const NQCallOptions& other) {
    // Only Unset is a gap; an effect of Default is kept.
    if (_enterEffect == NQCallOptionEffect::Unset) {
        _enterEffect = other.enterEffect();
    }
    if (_closeEffect == NQCallOptionEffect::Unset) {
        _closeEffect = other.closeEffect();
    }
    // False cannot be told from not said, so the tabs end up hidden when either side hides them.
    if (!_hideTabs) {
        _hideTabs = other.hideTabs();
    }
    if (_targetSize == NQCallOptionTargetSize::Default) {
        _targetSize = other.targetSize();
    }
    // An empty name is a gap here, although `isEmpty` counts it as a name.
    if (!_targetName || _targetName->empty()) {
        _targetName = other.targetName();
    }
    if (_type == NQCallOptionType::Unset) {
        _type = other.type();
    }
    // The test reads the size of `other`, so the assignment to `_targetSize` above does not affect
    // it. Each dimension is filled on its own, by its number and whatever its unit: a width of 300
    // and height of 0 merged with a custom 400 by 500 give 300 by 500.
    if (other.targetSize() == NQCallOptionTargetSize::Custom) {
        if (_targetSizeCustomHeight.value == 0) {
            _targetSizeCustomHeight = other.targetSizeCustomHeight();
        }
        if (_targetSizeCustomWidth.value == 0) {
            _targetSizeCustomWidth = other.targetSizeCustomWidth();
        }
    }
}
