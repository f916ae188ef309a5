#pragma once

#include <memory>

class NQStyleClass;

// Anything that can give a style class: a style class gives itself, a helper
// interface the class it reads. Adopted virtually, so that a class answering
// several helper interfaces is one provider.
class NQStyleClassProvider {
public:
    virtual ~NQStyleClassProvider() = default;

    virtual std::shared_ptr<NQStyleClass> styleClass() const = 0;
};
