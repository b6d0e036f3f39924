#include <gtest/gtest.h>

#include "LineList.h"
#include "TestSupport.h"

namespace {

using namespace std::string_literals;

TEST(LineList, KeepsOrderAndDuplicates)
{
    const auto list = test_support::ListOf({"b", "a", "b", ""});
    EXPECT_EQ(test_support::Lines(list), (std::vector<std::string>{"b", "a", "b", ""}));
}

TEST(LineList, AppendKeepsOnlyThePartBeforeTheFirstNul)
{
    const auto list = test_support::ListOf({"ab\0cd\0e"s, "\0x"s, "1\0"s, "plain"});
    EXPECT_EQ(test_support::Lines(list), (std::vector<std::string>{"ab", "", "1", "plain"}));
}

}  // namespace
