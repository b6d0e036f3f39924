#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "LineList.h"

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

// Tells the room of each line it is given.
class RoomList final : public core::LineList {
public:
    std::size_t Count() const override { return 0; }
    std::string_view Line(std::size_t) const override { return {}; }
    std::vector<std::size_t> rooms;

protected:
    void AppendLine(std::string&& line) override { rooms.push_back(line.capacity()); }
};

TEST(LineList, ALineCutAtANulKeepsNoRoomOfWhatWasCut)
{
    RoomList list;
    list.Append("1\0"s + std::string(1 << 20, 'x'));
    list.Append("12345\0"s + std::string(100, 'x'));
    ASSERT_EQ(list.rooms.size(), 2u);
    EXPECT_LE(list.rooms[0], std::string().capacity());
    EXPECT_LE(list.rooms[1], std::string().capacity());
}

}  // namespace
