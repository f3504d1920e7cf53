/*
 * Checks that the tests run under ANSI code page 936.
 */
#include <windows.h>
#include <gtest/gtest.h>
TEST(Harness, AnsiCodePageIs936) { EXPECT_EQ(936u, GetACP()); }
