#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "LineFiles.h"

namespace {

using Lines = std::vector<std::string>;

class SaveListFileTest : public testing::Test {
protected:
    test_support::TempFolder folder;
    const std::string target = folder / "10d_1.txt";
};

struct FormatCase {
    const char* name;
    Lines items;
    std::string bytes;
};

class SaveFormat : public SaveListFileTest, public testing::WithParamInterface<FormatCase> {};

TEST_P(SaveFormat, WritesTheseBytes)
{
    core::SaveListFile(test_support::ListOf(GetParam().items), target);
    EXPECT_EQ(test_support::ReadBytes(target), GetParam().bytes) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveFormat,
    testing::Values(
        FormatCase{"an empty list gives an empty file", {}, ""},
        FormatCase{"prefix left out, CR LF after every line", {"1:abc", "10def"}, "abc\r\ndef\r\n"},
        FormatCase{"short items give empty lines", {"1", "", "12"}, "\r\n\r\n\r\n"},
        FormatCase{"blanks and 8-bit bytes unchanged",
                   {"2  x \t", "1_\xE1rv\xED"},
                   " x \t\r\n\xE1rv\xED\r\n"},
        FormatCase{"duplicates kept in order", {"1:b", "1:a", "1:b"}, "b\r\na\r\nb\r\n"},
        // In UTF-8 the prefix is two characters, which may take more bytes;
        // in a single-byte code page, or when the line is no UTF-8, two bytes.
        FormatCase{"UTF-8: a two-byte character in the prefix",
                   {"1\xC5\x91 sz\xC3\xB3"},
                   " sz\xC3\xB3\r\n"},
        FormatCase{"UTF-8: two characters of three and four bytes",
                   {"\xE2\x82\xAC\xF0\x9F\x98\x80x"},
                   "x\r\n"},
        FormatCase{"UTF-8: a single character", {"\xC5\x91"}, "\r\n"},
        FormatCase{"Windows-1250: two bytes", {"1\xF5 sz\xF3"}, " sz\xF3\r\n"},
        FormatCase{
            "invalid UTF-8 later in the line: two bytes", {"1\xC5\x91 x\xFF"}, "\x91 x\xFF\r\n"},
        FormatCase{"a character cut off at the end: two bytes", {"1\xC5\x91\xC5"}, "\x91\xC5\r\n"},
        FormatCase{"overlong form and surrogate are no UTF-8",
                   {"1\xC0\xAFz", "1\xED\xA0\x80z"},
                   "\xAFz\r\n\xA0\x80z\r\n"}),
    test_support::NameFromDescription());

TEST_F(SaveListFileTest, TruncatesALongerExistingFile)
{
    test_support::WriteBytes(target, std::string(10'000, 'o'));
    core::SaveListFile(test_support::ListOf({"1:new"}), target);
    EXPECT_EQ(test_support::ReadBytes(target), "new\r\n");
    core::SaveListFile(core::VectorLineList(), target);
    EXPECT_EQ(test_support::ReadBytes(target), "");
}

TEST_F(SaveListFileTest, SavingTwiceGivesTheSameFileAndLeavesTheListAlone)
{
    const Lines items{"1:a", "1:b"};
    const auto list = test_support::ListOf(items);
    core::SaveListFile(list, target);
    const std::string first = test_support::ReadBytes(target);
    core::SaveListFile(list, target);
    EXPECT_EQ(test_support::ReadBytes(target), first);
    EXPECT_EQ(test_support::Lines(list), items);
}

TEST_F(SaveListFileTest, WritesBigAndSmallLinesInOrder)
{
    const std::string big(3'000'000, 'b');
    core::SaveListFile(test_support::ListOf({"1:s", "1:" + big, "1:t", "1:" + big}), target);
    EXPECT_EQ(test_support::ReadBytes(target), "s\r\n" + big + "\r\nt\r\n" + big + "\r\n");
}

// A list that fails when its second line is read to be written.
class FailingList final : public core::LineList {
public:
    std::size_t Count() const override { return 2; }
    std::string_view Line(std::size_t index) const override
    {
        if (++reads_ > 3)
            throw std::runtime_error("no such line");
        return index == 0 ? "1:first" : "1:second";
    }

protected:
    void AppendLine(core::LineBytes&&) override {}

private:
    mutable int reads_ = 0;
};

// A save that fails midway keeps the old file; a list file that it made
// goes again.
TEST_F(SaveListFileTest, AFailedSaveKeepsTheOldFileOrLeavesNone)
{
    EXPECT_THROW(core::SaveListFile(FailingList(), target), std::runtime_error);
    EXPECT_TRUE(test_support::FilesIn(folder / "").empty());
    test_support::WriteBytes(target, "old\r\n");
    EXPECT_THROW(core::SaveListFile(FailingList(), target), std::runtime_error);
    EXPECT_EQ(test_support::ReadBytes(target), "old\r\n");
    EXPECT_EQ(test_support::FilesIn(folder / ""), (std::set<std::string>{"10d_1.txt"}));
}

TEST_F(SaveListFileTest, OpenThenSaveWritesBothListFiles)
{
    const std::string source = folder / "10_D.txt";
    test_support::WriteBytes(source, "1:one\n2:two\r\n10ten\r\nxy\x1Az\r\n\n1");
    core::VectorLineList list1, list2;
    core::OpenSourceFile(list1, list2, source);
    core::SaveListFile(list1, folder / "10d_1.txt");
    core::SaveListFile(list2, folder / "10d_2.txt");
    EXPECT_EQ(test_support::ReadBytes(folder / "10d_1.txt"), "one\r\nten\r\n\r\n");
    EXPECT_EQ(test_support::ReadBytes(folder / "10d_2.txt"), "two\r\n\r\n\r\n");
}

}  // namespace
