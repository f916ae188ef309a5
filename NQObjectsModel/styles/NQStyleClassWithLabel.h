#pragma once

#include "NQObjectsModel/styles/NQStyleClassWithResolver.h"
#include "NQObjectsModel/themes/NQThemeKeywordTypes.h"

#include <memory>

class NQStyleClass;

// The label that accompanies a control: its style class, width and text
// alignments, resolved with the default resolver (none, 0 and Default when
// nothing sets them).
class NQStyleClassWithLabel : public virtual NQStyleClassWithResolver {
public:
    std::shared_ptr<NQStyleClass> labelThemeClass() const;
    // Points.
    double labelWidth() const;
    NQHorizontalAlignType labelHorizontalAlignment() const;
    NQVerticalAlignType labelVerticalAlignment() const;
};
