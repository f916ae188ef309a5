#pragma once

#include "NQFoundation/net/NQURLLoader.h"

// Sets the loader's default timeouts for one test and puts the earlier ones
// back when it goes, whatever the test's outcome.
class NQScopedURLTimeouts {
public:
    explicit NQScopedURLTimeouts(NQURLTimeouts timeouts) : _previous(NQURLTimeouts::defaults()) {
        NQURLTimeouts::setDefaults(timeouts);
    }
    ~NQScopedURLTimeouts() { NQURLTimeouts::setDefaults(_previous); }
    NQScopedURLTimeouts(const NQScopedURLTimeouts&) = delete;
    NQScopedURLTimeouts& operator=(const NQScopedURLTimeouts&) = delete;

private:
    NQURLTimeouts _previous;
};
