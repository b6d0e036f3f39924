// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LineList.h"

#include "CoreTestSupport.h"
#include "OsMemory.h"

#include <gtest/gtest.h>

#include <algorithm>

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

// A line's reading is of the bytes the list keeps: a fault after a NUL
// is cut off with the rest of the line.
TEST(LineList, ALineCutAtANulIsReadByWhatItKeeps)
{
    const auto list = test_support::ListOf(
        {"1 \xC5\x91\0\xFF"s, "\xFF\0\xC5\x91"s, "1 \xC5\x91\0\xC5\x91"s, "1 \xC5\0"s});
    const std::vector<bool> utf8{true, false, true, false};
    for (std::size_t index = 0; index < utf8.size(); ++index) {
        EXPECT_EQ(list.IsUtf8(index), utf8[index]) << "line " << index;
    }
}

// Tells the memory held by each line it is given.
class CapacityList final : public core::LineList {
public:
    std::size_t Count() const override { return 0; }
    std::string_view Line(std::size_t) const override { return {}; }
    bool IsUtf8(std::size_t) const override { return true; }
    std::vector<std::size_t> capacities;

protected:
    void AppendLine(core::LineBytes&& line) override { capacities.push_back(line.CapacityBytes()); }
};

// A long line in page memory of its own, as the line reader gives it.
core::LineBytes InPageMemory(std::string_view text)
{
    core::os::PageMemory memory(text.size());
    std::copy(text.begin(), text.end(), memory.Data());
    return core::LineBytes(std::move(memory), text.size());
}

TEST(LineList, ALineCutAtANulKeepsNoMemoryOfWhatWasCut)
{
    CapacityList list;
    list.Append("1\0"s + std::string(1 << 20, 'x'));
    list.Append("12345\0"s + std::string(100, 'x'));
    list.Append(InPageMemory("1\0"s + std::string(3 << 20, 'x')));
    list.Append(InPageMemory(std::string(5000, 'y') + "\0"s + std::string(3 << 20, 'x')));
    ASSERT_EQ(list.capacities.size(), 4u);
    EXPECT_LE(list.capacities[0], std::string().capacity());
    EXPECT_LE(list.capacities[1], std::string().capacity());
    EXPECT_LE(list.capacities[2], core::os::PageSize());
    EXPECT_LE(list.capacities[3], 5000 + core::os::PageSize());
}

TEST(LineList, ALineInPageMemoryOfItsOwnKeepsItsBytes)
{
    core::VectorLineList list;
    const std::string text = "1" + std::string(3 << 20, 'z');
    list.Append(InPageMemory("2\0cut"s));
    list.Append(InPageMemory(text));
    EXPECT_EQ(test_support::Lines(list), (std::vector<std::string>{"2", text}));
}

}  // namespace
