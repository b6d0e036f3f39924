// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "InOutError.h"

#include <gtest/gtest.h>

namespace {

// Checks that an EInOutError keeps the code it was built from, and that what() and the static
// TextFor both give the text expected for it: codes 2 to 5 have wording of their own, while the
// others tried here, -1 among them, get "I/O error " and the number.
struct TextCase {
    int code;
    const char* text;
};

class InOutErrorText : public testing::TestWithParam<TextCase> {};

TEST_P(InOutErrorText, CarriesCodeAndItsText)
{
    const core::EInOutError error(GetParam().code);
    EXPECT_EQ(error.ErrorCode(), GetParam().code);
    EXPECT_STREQ(error.what(), GetParam().text);
    EXPECT_EQ(core::EInOutError::TextFor(GetParam().code), GetParam().text);
}

// Names use the index, since the minus sign of -1 is not allowed in a test name.
INSTANTIATE_TEST_SUITE_P(
    Codes, InOutErrorText,
    testing::Values(TextCase{2, "File not found"}, TextCase{3, "Invalid filename"},
                    TextCase{4, "Too many open files"}, TextCase{5, "File access denied"},
                    TextCase{1, "I/O error 1"}, TextCase{6, "I/O error 6"},
                    TextCase{28, "I/O error 28"}, TextCase{32, "I/O error 32"},
                    TextCase{112, "I/O error 112"}, TextCase{-1, "I/O error -1"}),
    [](const auto& info) { return "Code" + std::to_string(info.index); });

}  // namespace
