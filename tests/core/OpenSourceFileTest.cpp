// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CoreTestSupport.h"
#include "LineFiles.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;
using Lines = std::vector<std::string>;

// Writes a small source file, lets OpenSourceFile share out its lines between two lists and
// compares what they hold. Lines that begin with 1 go to the first list and the others, empty ones
// included, to the second; no more than 31 lines are read, and they are added after what the lists
// already hold. Errors reach the caller, and lines appended before one stay. Numbered input marks
// every third line with 1: a count of 4 gives 2:1, 2:2, 1:3 and 2:4.
std::string Numbered(int count, const char* terminator = "\r\n")
{
    std::string bytes;
    for (int i = 1; i <= count; ++i) {
        bytes += (i % 3 == 0 ? "1" : "2") + std::string(":") + std::to_string(i) + terminator;
    }
    return bytes;
}

class OpenSourceFileTest : public testing::Test {
protected:
    // Replaces the file but does not clear the lists, so a second call in one test adds to the
    // first one's lines.
    void Open(std::string_view bytes)
    {
        test_support::WriteBytes(source, bytes);
        core::OpenSourceFile(list1, list2, source);
    }

    // Must stand before source, whose path is made from it: members are initialised in the order
    // they are declared.
    test_support::TempFolder folder;
    const std::string source = folder / "10_D.txt";
    core::VectorLineList list1;
    core::VectorLineList list2;
};

struct SplitCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> list1;
    std::vector<std::string> list2;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in testing::Test a second
// time, next to the one from the fixture.
class SplitByGroupMark : public OpenSourceFileTest,
                         public testing::WithParamInterface<SplitCase> {};

TEST_P(SplitByGroupMark, SendsEachLineToItsList)
{
    Open(GetParam().bytes);
    EXPECT_EQ(test_support::Lines(list1), GetParam().list1) << GetParam().name;
    EXPECT_EQ(test_support::Lines(list2), GetParam().list2) << GetParam().name;
}

// "\0" and "1" are separate literals because "\01" would be read as one octal escape; the s suffix
// covers the whole joined literal. That line is cut at its NUL to nothing and so goes to list 2,
// though a 1 follows. In the 0x1A case "1d" is skipped with the rest of its line and does not
// count as a line for list 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitByGroupMark,
    testing::Values(
        SplitCase{"only the first character counts",
                  "1\r\n10 ten\r\n1a\r\n2\r\n0x\r\n a\r\nb1\r\n\r\n",
                  {"1", "10 ten", "1a"},
                  {"2", "0x", " a", "b1", ""}},
        SplitCase{"a line that begins with NUL goes to list 2 as an empty item",
                  "\0"
                  "1\r\n1\0"
                  "23\r\n"s,
                  {"1"},
                  {""}},
        SplitCase{"terminators and 0x1A do not reach the lists",
                  "1a\rb\r\n2c\x1A"
                  "1d\n1e",
                  {"1ab", "1e"},
                  {"2c"}},
        SplitCase{"an empty file appends nothing", "", {}, {}},
        SplitCase{"a short file appends only the lines it holds", "1x\n\n2y", {"1x"}, {"", "2y"}},
        SplitCase{"a trailing terminator holds no further line", "1x\r\n2y\r\n", {"1x"}, {"2y"}}),
    test_support::NameFromDescription());

TEST_F(OpenSourceFileTest, ReadsExactlyTheFirst31Lines)
{
    Open(Numbered(40));
    Lines all = test_support::Lines(list1);
    const Lines two = test_support::Lines(list2);
    all.insert(all.end(), two.begin(), two.end());
    EXPECT_EQ(all.size(), 31u);
    EXPECT_EQ(list1.Count(), 10u);
    EXPECT_EQ(list1.Line(9), "1:30");
    EXPECT_EQ(list2.Line(20), "2:31");
}

TEST_F(OpenSourceFileTest, LfAndCrLfSourcesGiveTheSameLists)
{
    Open(Numbered(31, "\n"));
    // New lists are needed, as opening into the first two would add to them.
    core::VectorLineList crlf1, crlf2;
    test_support::WriteBytes(source, Numbered(31, "\r\n"));
    core::OpenSourceFile(crlf1, crlf2, source);
    EXPECT_EQ(test_support::Lines(list1), test_support::Lines(crlf1));
    EXPECT_EQ(test_support::Lines(list2), test_support::Lines(crlf2));
}

TEST_F(OpenSourceFileTest, OpeningTwiceAppendsAfterTheLinesAlreadyThere)
{
    list2.Append("kept");
    Open("1a\n2b\n1c\n");
    core::OpenSourceFile(list1, list2, source);
    EXPECT_EQ(test_support::Lines(list1), (Lines{"1a", "1c", "1a", "1c"}));
    EXPECT_EQ(test_support::Lines(list2), (Lines{"kept", "2b", "2b"}));
}

TEST_F(OpenSourceFileTest, KeepsLongLinesWhole)
{
    const std::string long1 = "1" + std::string(3'000'000, 'x');
    const std::string long2 = "2" + std::string(5'000'000, 'y');
    Open(long1 + "\r\n" + long2 + "\n1z");
    EXPECT_EQ(test_support::Lines(list1), (Lines{long1, "1z"}));
    EXPECT_EQ(test_support::Lines(list2), (Lines{long2}));
}

TEST_F(OpenSourceFileTest, MissingSourceIsFileNotFoundAndListsStay)
{
    list1.Append("1 before");
    // Caught by hand rather than with EXPECT_THROW, so that the code and the text can be checked
    // too.
    try {
        core::OpenSourceFile(list1, list2, folder / "missing.txt");
        FAIL() << "no error";
    } catch (const core::EInOutError& error) {
        EXPECT_EQ(error.ErrorCode(), 2);
        EXPECT_STREQ(error.what(), "File not found");
    }
    EXPECT_EQ(test_support::Lines(list1), (Lines{"1 before"}));
    EXPECT_EQ(list2.Count(), 0u);
}

// A list whose appends fail after a few lines, as a full list box might.
class FailingList final : public core::LineList {
public:
    // The number of lines taken before appends fail; with 0 the first one fails.
    explicit FailingList(std::size_t room)
        : room_(room)
    {}
    std::size_t Count() const override { return lines_.size(); }
    std::string_view Line(std::size_t index) const override { return lines_.at(index).View(); }
    bool IsUtf8(std::size_t index) const override { return lines_.at(index).IsUtf8(); }

protected:
    void AppendLine(core::LineBytes&& line) override
    {
        // Checked before the line is stored, so a failed append leaves the list as it was.
        if (lines_.size() == room_) {
            throw std::length_error("list full");
        }
        lines_.push_back(std::move(line));
    }

private:
    std::size_t room_;
    std::vector<core::LineBytes> lines_;
};

TEST_F(OpenSourceFileTest, AnAppendErrorReachesTheCallerUnchangedAndLinesStay)
{
    test_support::WriteBytes(source, "1a\n2b\n1c\n2d\n");
    // With room for one line, 1a is taken, 2b goes to the other list and 1c throws. Reading stops
    // there, so 2d reaches neither list.
    FailingList failing(1);
    EXPECT_THROW(core::OpenSourceFile(failing, list2, source), std::length_error);
    EXPECT_EQ(test_support::Lines(failing), (Lines{"1a"}));
    EXPECT_EQ(test_support::Lines(list2), (Lines{"2b"}));
    // The file was closed: it can be written and read again.
    core::SaveListFile(test_support::ListOf({"xx1"}), source);
    // Just the new line is left: the file was replaced, not added to.
    EXPECT_EQ(test_support::ReadBytes(source), "1\r\n");
}

}  // namespace
