#pragma once

#include "NQObjectsModel/actions/NQCallOptions.h"

#include <memory>

class NQDesignSystemObject;
class NQDesignSystemTokenReference;

// Call options of which each value but hide-tabs may also be a reference to a
// design-system token, so that called panels follow the design system's
// current options. The getters and copies are the plain values'; the tokens
// count when the options are resolved for a design system, and for
// emptiness.
class NQCallOptionsWithDesignSystemTokenReferences : public NQCallOptions {
public:
    NQ_OBJECT_CLASS(NQCallOptionsWithDesignSystemTokenReferences)

    using TokenReference = std::shared_ptr<NQDesignSystemTokenReference>;
    // Each may be none: the plain value then stands alone.
    struct Tokens {
        TokenReference enterEffect;
        TokenReference closeEffect;
        TokenReference type;
        TokenReference targetName;
        TokenReference targetSize;
        TokenReference targetSizeCustomWidth;
        TokenReference targetSizeCustomHeight;
    };

    // For the archive, which fills the options in.
    NQCallOptionsWithDesignSystemTokenReferences() = default;
    NQCallOptionsWithDesignSystemTokenReferences(const NQCallOptions& values, Tokens tokens);

    const TokenReference& enterEffectToken() const { return _tokens.enterEffect; }
    const TokenReference& closeEffectToken() const { return _tokens.closeEffect; }
    const TokenReference& typeToken() const { return _tokens.type; }
    const TokenReference& targetNameToken() const { return _tokens.targetName; }
    const TokenReference& targetSizeToken() const { return _tokens.targetSize; }
    const TokenReference& targetSizeCustomWidthToken() const { return _tokens.targetSizeCustomWidth; }
    const TokenReference& targetSizeCustomHeightToken() const { return _tokens.targetSizeCustomHeight; }

    // Nothing said, plainly or by a token of an effect, the type, the target
    // name or the target size: options whose values are all tokens are not
    // empty (and are kept where empty options are dropped).
    bool isEmpty() const override;

    // Plain options with each value read from the token value the design
    // system answers for its reference now (names parsed as in metadata,
    // sizes as dimensions with zero points for a text that is none); a value
    // without a token, or whose token does not resolve, is the plain one.
    std::shared_ptr<NQCallOptions> resolvingTokenReferencesWith(NQDesignSystemObject& designSystem) const;

    // The tokens follow the plain values, each under its own name; a token
    // key that holds anything but a token reference refuses the archive.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    Tokens _tokens;
};
