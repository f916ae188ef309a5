/*
 * Parses GoogleTest's flags, initializes the objects model, then runs the tests.
 */
#include "NQObjectsModel/NQObjectsModelInitialize.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    NQObjectsModelInitialize();
    return RUN_ALL_TESTS();
}
