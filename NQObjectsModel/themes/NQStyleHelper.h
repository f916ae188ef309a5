#pragma once

#include "NQFoundation/text/NQAttributedString.h"
#include "NQFoundation/ui/NQSize.h"

#include <memory>
#include <optional>

class NQStyleClass;
class NQStyleClassPropertyDefaultResolver;

// The base of the style and theme helpers: a holder of class operations
// only, never instantiated.
class NQStyleHelper {
public:
    NQStyleHelper() = delete;

    // The font and the text colour as text attributes, each only when given;
    // none when neither is.
    static std::optional<NQTextAttributes> textAttributesForFont(const std::optional<NQFont>& font,
                                                                 const std::optional<NQColor>& textColor);

    // What the class adds around its content: the border's width on each
    // side and the padding, and the margins when asked; (0, 0) without a
    // class and a resolver.
    static NQSize totalExtraSize(const std::shared_ptr<NQStyleClass>& styleClass,
                                 const std::shared_ptr<NQStyleClassPropertyDefaultResolver>& resolver,
                                 bool consideringMargins);
};
