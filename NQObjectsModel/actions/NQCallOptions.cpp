#include "NQObjectsModel/actions/NQCallOptions.h"

#include "NQFoundation/text/NQString.h"
#include "NQObjectsModel/actions/NQMutableCallOptions.h"

#include <utility>

NQCallOptionEffect NQCallOptionEffectOposite(NQCallOptionEffect effect) {
    auto code = static_cast<uint8_t>(effect);
    if (code < static_cast<uint8_t>(NQCallOptionEffect::CurlUp) ||
        code > static_cast<uint8_t>(NQCallOptionEffect::PushRight)) {
        return effect;
    }
    // The reversible effects come in pairs: odd codes and the even code after them.
    return static_cast<NQCallOptionEffect>(code % 2 == 1 ? code + 1 : code - 1);
}

NQCallOptions::NQCallOptions(NQCallOptionEffect enterEffect, NQCallOptionEffect closeEffect,
                             NQCallOptionType type, std::optional<std::string> targetName)
    : _enterEffect(enterEffect), _closeEffect(closeEffect), _type(type), _targetName(std::move(targetName)) {}

NQCallOptionEffect NQCallOptions::closeEffectResolvedDefault() const {
    if (_closeEffect != NQCallOptionEffect::Unset && _closeEffect != NQCallOptionEffect::Default) {
        return _closeEffect;
    }
    return NQCallOptionEffectOposite(_enterEffect);
}

bool NQCallOptions::isTargetBlank() const {
    return _targetName && NQString::equalsIgnoringCase(*_targetName, "blank");
}

std::shared_ptr<NQMutableCallOptions> NQCallOptions::mutableCopy() const {
    return std::make_shared<NQMutableCallOptions>(_enterEffect, _closeEffect, _type, _targetName);
}
