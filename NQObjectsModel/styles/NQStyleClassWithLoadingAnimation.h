#pragma once

#include "NQObjectsModel/styles/NQStyleClassWithResolver.h"

#include <memory>

class NQStyleClass;

// The class that describes an element's loading animation; none when nothing names one.
class NQStyleClassWithLoadingAnimation : public virtual NQStyleClassWithResolver {
public:
    std::shared_ptr<NQStyleClass> loadingAnimationThemeClass() const;
};
