#pragma once
// A test fixture that starts every test with a clean fake platform.
#include <gtest/gtest.h>

#include "platform/fake/sahte.hpp"

class SahteTest : public ::testing::Test {
protected:
    void SetUp() override { zelka::sahte::sifirla(); }
    zelka::sahte::Durum& d() { return zelka::sahte::durum(); }
};
