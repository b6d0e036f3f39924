// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CoreTestSupport.h"
#include "LineFiles.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Checks the exact bytes that saving a line list leaves in its file: up to two leading characters
// or bytes of each line gone, and CR LF after it. Some tests fill a list directly and save it;
// others write a source file, let OpenSourceFile split it over two lists and save both, so that
// decoding, sorting and prefix removal are checked together. GoogleTest builds the fixture anew
// for each test, so no test sees the files of another.
class SaveListFileTest : public testing::Test {
protected:
    test_support::TempFolder folder;
    // Built from folder, so it must stay declared after it: members are initialised in order of
    // declaration.
    const std::string target = folder / "10d_1.txt";
};

struct FormatCase {
    const char* name;
    Lines items;
    // The whole file, with the CR LF of the last line too.
    std::string bytes;
};

// The parameter comes in through the interface because the shared fixture is a plain Test, which
// the TEST_F tests below use without one.
class SaveFormat : public SaveListFileTest, public testing::WithParamInterface<FormatCase> {};

TEST_P(SaveFormat, WritesTheseBytes)
{
    core::SaveListFile(test_support::ListOf(GetParam().items), target);
    EXPECT_EQ(test_support::ReadBytes(target), GetParam().bytes) << GetParam().name;
}

// The prefix length follows from the whole line. "1\xC5\x91 sz" is valid UTF-8, so '1' and a
// two-byte character go, three bytes in all. With \xFF or an unfinished \xC5 further on, the same
// start loses only '1' and \xC5, and \x91 stays in the file. A line with fewer than two characters
// becomes an empty line; it is not dropped.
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

// Open, then both saves, as the window does them: what a source written
// the ways editors write text gives in the two list files.
struct OpenSaveCase {
    const char* name;
    std::string source;
    // Takes the lines that start with '1', looked at after a leading mark is removed.
    std::string list1;
    // Takes the lines that start with anything else, and the empty ones.
    std::string list2;
};

class OpenThenSave : public SaveListFileTest, public testing::WithParamInterface<OpenSaveCase> {};

TEST_P(OpenThenSave, WritesTheseListFiles)
{
    const std::string source = folder / "10_D.txt";
    test_support::WriteBytes(source, GetParam().source);
    core::VectorLineList list1, list2;
    // Both lists start empty, so what is saved comes from this source alone.
    core::OpenSourceFile(list1, list2, source);
    core::SaveListFile(list1, folder / "10d_1.txt");
    core::SaveListFile(list2, folder / "10d_2.txt");
    const std::string saved1 = test_support::ReadBytes(folder / "10d_1.txt");
    const std::string saved2 = test_support::ReadBytes(folder / "10d_2.txt");
    EXPECT_EQ(saved1, GetParam().list1) << GetParam().name;
    EXPECT_EQ(saved2, GetParam().list2) << GetParam().name;
}

// Three names, in UTF-8, and what the two lists save of them.
const std::string Names = "1 Kiss \xC3\x81"
                          "d\xC3\xA1m\r\n2 Nagy \xC3\x89va\r\n1 T\xC3\xB3th \xC3\x96"
                          "d\xC3\xB6n\r\n";
// The literals are broken before each 'd' because a hex escape takes in all hex digits that
// follow: "\x81d" would be read as one escape.
const std::string Names1 = "Kiss \xC3\x81"
                           "d\xC3\xA1m\r\nT\xC3\xB3th \xC3\x96"
                           "d\xC3\xB6n\r\n";
const std::string Names2 = "Nagy \xC3\x89va\r\n";
// Has no line end after the last name, yet is expected to give the same files as Names: the save
// ends the last line itself.
const std::u16string Names16 =
    u"1 Kiss \u00C1d\u00E1m\r\n2 Nagy \u00C9va\r\n1 T\u00F3th \u00D6d\u00F6n";

// Some results show how the text is converted. The lone surrogate D83D becomes ED A0 BD, which is
// no UTF-8, so two bytes go, '1' and ED, and A0 BD "ab" remains. The odd last byte 'Z' (5A)
// becomes the overlong form E0 81 9A, which likewise makes its line lose two bytes, "2 ". A mark
// later in the file counts as a character: it puts its line in the second list, and goes with the
// '1' after it as the prefix. The lone CR neither makes a line nor counts in the prefix.
INSTANTIATE_TEST_SUITE_P(
    Sources, OpenThenSave,
    testing::Values(
        OpenSaveCase{"Windows-1250 bytes unchanged",
                     "1 Kiss \xC1"
                     "d\xE1m\r\n2 Nagy \xC9va\r\n",
                     "Kiss \xC1"
                     "d\xE1m\r\n",
                     "Nagy \xC9va\r\n"},
        OpenSaveCase{"UTF-8 without a mark", Names, Names1, Names2},
        OpenSaveCase{"UTF-8 mark before a 1", "\xEF\xBB\xBF" + Names, Names1, Names2},
        OpenSaveCase{"UTF-8 mark before other text",
                     "\xEF\xBB\xBF\xC3\x81"
                     "b c\r\n",
                     "", " c\r\n"},
        OpenSaveCase{"UTF-8 mark alone", "\xEF\xBB\xBF", "", ""},
        OpenSaveCase{"UTF-8 mark later in the file is text",
                     "1ab\n\xEF\xBB\xBF"
                     "1c\n",
                     "b\r\n", "c\r\n"},
        OpenSaveCase{"UTF-16 LE with CR LF", test_support::Utf16(Names16, false), Names1, Names2},
        OpenSaveCase{"UTF-16 BE with CR LF", test_support::Utf16(Names16, true), Names1, Names2},
        OpenSaveCase{"UTF-16 LE with LF and a lone CR",
                     test_support::Utf16(u"1 \u0151\n\r2 \u0171\n", false), "\xC5\x91\r\n",
                     "\xC5\xB1\r\n"},
        OpenSaveCase{"UTF-16 BE with LF", test_support::Utf16(u"1ab\n2cd\n", true), "b\r\n",
                     "d\r\n"},
        OpenSaveCase{"UTF-16 surrogate pairs in the prefix",
                     test_support::Utf16(u"\U0001F600\U0001F600x", false), "", "x\r\n"},
        OpenSaveCase{"UTF-16 lone surrogate: two bytes",
                     test_support::Utf16(u"1\xD83D"
                                         "ab",
                                         false),
                     "\xA0\xBD"
                     "ab\r\n",
                     ""},
        OpenSaveCase{"UTF-16 odd last byte: two bytes",
                     test_support::Utf16(u"1 x\n2 y", true) + "Z", "x\r\n", "y\xE0\x81\x9A\r\n"},
        OpenSaveCase{"UTF-16 mark alone", "\xFF\xFE", "", ""}),
    test_support::NameFromDescription());

// A line of 8 MiB whose two-character prefix takes three bytes in UTF-8,
// and the same with a byte after 4 MiB that is no UTF-8: then it is two
// bytes, as the list shows the line in the code page.
TEST_F(SaveListFileTest, ALineOf8MiBIsSavedByTheReadingOfAllOfIt)
{
    const std::string source = folder / "10_D.txt";
    for (const bool invalidLater : {false, true}) {
        std::string line = "1\xC5\x91 " + std::string(std::size_t{8} << 20, 'x');
        if (invalidLater) {
            // One byte is replaced, so the length stays the same. FF occurs nowhere in UTF-8, and
            // a check of only the first part of the line would miss it.
            line[(std::size_t{4} << 20) + 7] = '\xFF';
        }
        test_support::WriteBytes(source, line + "\r\n");
        core::VectorLineList list1, list2;
        core::OpenSourceFile(list1, list2, source);
        core::SaveListFile(list1, target);
        // Without its prefix the line starts at byte 3, the blank, or at byte 2, the \x91 left of
        // the cut character. Comparing inside EXPECT_TRUE keeps a failure from printing two
        // strings of 8 MiB.
        EXPECT_TRUE(test_support::ReadBytes(target) == line.substr(invalidLater ? 2 : 3) + "\r\n")
            << (invalidLater ? "invalid after 4 MiB" : "UTF-8 throughout");
    }
}

TEST_F(SaveListFileTest, TruncatesALongerExistingFile)
{
    // Far longer than what is saved next: without truncation, 9,995 of these bytes would still
    // follow "new\r\n".
    test_support::WriteBytes(target, std::string(10'000, 'o'));
    core::SaveListFile(test_support::ListOf({"1:new"}), target);
    EXPECT_EQ(test_support::ReadBytes(target), "new\r\n");
    // An empty list has nothing to write, but must still empty the file.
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
    // The prefix is left out of the file only; the items in the list keep their "1:".
    EXPECT_EQ(test_support::Lines(list), items);
}

TEST_F(SaveListFileTest, WritesBigAndSmallLinesInOrder)
{
    // Small and big lines alternate, so a writer that gathered the small ones and wrote the big
    // ones directly would have to empty its buffer first to keep the order.
    const std::string big(3'000'000, 'b');
    core::SaveListFile(test_support::ListOf({"1:s", "1:" + big, "1:t", "1:" + big}), target);
    EXPECT_EQ(test_support::ReadBytes(target), "s\r\n" + big + "\r\nt\r\n" + big + "\r\n");
}

TEST_F(SaveListFileTest, OpenThenSaveWritesBothListFiles)
{
    const std::string source = folder / "10_D.txt";
    // The source mixes LF and CR LF and ends without either. The byte 1A cuts off the rest of its
    // own line only: "xy" is left, which saves as an empty line, and the lines after it are still
    // read. The empty line goes to the second list, the final "1" to the first, and each gives a
    // bare CR LF.
    test_support::WriteBytes(source, "1:one\n2:two\r\n10ten\r\nxy\x1Az\r\n\n1");
    core::VectorLineList list1, list2;
    core::OpenSourceFile(list1, list2, source);
    core::SaveListFile(list1, folder / "10d_1.txt");
    core::SaveListFile(list2, folder / "10d_2.txt");
    EXPECT_EQ(test_support::ReadBytes(folder / "10d_1.txt"), "one\r\nten\r\n\r\n");
    EXPECT_EQ(test_support::ReadBytes(folder / "10d_2.txt"), "two\r\n\r\n\r\n");
}

}  // namespace
