#pragma once

#include "support/NQScopedState.h"

#include <gtest/gtest.h>
#include <unicode/uloc.h>

#include <string>

// Sets ICU's default locale for the life of one test and puts the previous
// one back, also when the test fails early.
class NQScopedICUDefaultLocale : public NQScopedState {
public:
    explicit NQScopedICUDefaultLocale(const std::string& locale)
        : NQScopedState([previous = std::string(uloc_getDefault())] { set(previous); }) {
        set(locale);
    }

private:
    static void set(const std::string& locale) {
        UErrorCode status = U_ZERO_ERROR;
        uloc_setDefault(locale.c_str(), &status);
        EXPECT_TRUE(U_SUCCESS(status));
    }
};
