#pragma once

// The base of the style and theme helpers: a holder of class operations
// only, never instantiated.
class NQStyleHelper {
public:
    NQStyleHelper() = delete;
};
