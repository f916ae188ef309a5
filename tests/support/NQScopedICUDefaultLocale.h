#pragma once

#include <gtest/gtest.h>
#include <unicode/uloc.h>

#include <string>

// Sets ICU's default locale for the life of one test and puts the previous
// one back, also when the test fails early.
class NQScopedICUDefaultLocale {
public:
    explicit NQScopedICUDefaultLocale(const char* locale) : _previous(uloc_getDefault()) { set(locale); }
    ~NQScopedICUDefaultLocale() { set(_previous.c_str()); }
    NQScopedICUDefaultLocale(const NQScopedICUDefaultLocale&) = delete;
    NQScopedICUDefaultLocale& operator=(const NQScopedICUDefaultLocale&) = delete;

private:
    static void set(const char* locale) {
        UErrorCode status = U_ZERO_ERROR;
        uloc_setDefault(locale, &status);
        EXPECT_TRUE(U_SUCCESS(status));
    }
    std::string _previous;
};
