// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LineReader.h"

#include "CoreTestSupport.h"
#include "OsMemory.h"
#include "ReferenceLines.h"
#include "Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;
using namespace std::string_view_literals;
using Lines = std::vector<std::string>;

// Hands out at most maxRead bytes per call, as a pipe or a slow disk may.
class MemorySource final : public core::ByteSource {
public:
    // The source owns its bytes, so a temporary may be passed. maxRead must be above 0: with 0,
    // Read would return 0 while bytes are still left.
    MemorySource(std::string bytes, std::size_t maxRead)
        : bytes_(std::move(bytes))
        , maxRead_(maxRead)
    {}

    std::size_t Read(char* buffer, std::size_t size) override
    {
        // The count is the least of what is asked for, the cap and what is left. With 10 bytes, a
        // cap of 7 and requests of 16, the calls return 7, 3 and then 0. position_ never passes
        // the size, so the subtraction cannot wrap.
        const std::size_t count = std::min({size, maxRead_, bytes_.size() - position_});
        std::memcpy(buffer, bytes_.data() + position_, count);
        position_ += count;
        return count;
    }

private:
    std::string bytes_;
    std::size_t maxRead_;
    // Index of the first byte not handed out yet; it equals the size once all are read.
    std::size_t position_ = 0;
};

// Also checks that no line holds more than a block or a page of spare
// room (beyond the string's inline buffer), which Windows would commit,
// and that the reading found as the line was copied, in pieces, is that
// of the whole line: its UTF-8 check, and a NUL never missed.
Lines ReadAll(const std::string& bytes, std::size_t blockSize, std::size_t maxRead)
{
    // Source and reader are new for each call, so nothing carries over from one block size to the
    // next.
    MemorySource source(bytes, maxRead);
    core::LineReader reader(source, blockSize);
    // The larger of the two is allowed because page memory comes in whole pages: even with a block
    // of 3 bytes, a line may have nearly a page of room to spare.
    const std::size_t spare = std::max(blockSize, core::os::PageSize());
    const std::size_t inlineCapacity = std::string().capacity();
    Lines lines;
    // The loop ends when ReadLine gives nothing, which is not the same as giving an empty line:
    // "\n\r\n\nx" has three empty lines before its x, and all three must be counted.
    while (auto line = reader.ReadLine()) {
        EXPECT_LE(line->CapacityBytes(), std::max(line->Size() + spare, inlineCapacity))
            << "line " << lines.size() << ", block " << blockSize << ", reads of " << maxRead;
        EXPECT_EQ(line->IsUtf8(), core::IsWellFormedUtf8(line->View()))
            << "line " << lines.size() << ", block " << blockSize << ", reads of " << maxRead;
        // The check goes one way: MayHoldNul may be true for a line without a NUL, but it may be
        // false only if there is none.
        EXPECT_TRUE(line->MayHoldNul() || line->View().find('\0') == std::string_view::npos)
            << "line " << lines.size() << ", block " << blockSize << ", reads of " << maxRead;
        // The bytes are copied out, since the view is into a line that is gone at the next turn of
        // the loop.
        lines.emplace_back(line->View());
    }
    return lines;
}

// The name is free text, used in failure messages and turned into the test's name. The bytes are a
// std::string so that they can hold NULs, but such a case needs the s suffix: a plain literal
// would end at its first NUL.
struct ReadCase {
    const char* name;
    std::string bytes;
    Lines lines;
};

// Every case is read with blocks and reads of several sizes, so that each
// rule also meets a block boundary.
void ExpectSameWithAnyBlocks(const ReadCase& readCase)
{
    // A block of 1 has an edge between every two bytes, so it splits each CR LF, UTF-8 mark and
    // UTF-16 unit. The sizes up to 16 move the edges to other places, and 4096 holds each of these
    // short cases whole.
    for (std::size_t blockSize :
         {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{5}, std::size_t{16},
          std::size_t{4096}, core::LineReader::DefaultBlockSize}) {
        // Reads of 1 and 7 may return less than was asked for before the input ends, so a short
        // read must not be taken for the end. The last size lets a whole block come at once.
        for (std::size_t maxRead : {std::size_t{1}, std::size_t{7}, blockSize}) {
            EXPECT_EQ(ReadAll(readCase.bytes, blockSize, maxRead), readCase.lines)
                << readCase.name << ", block " << blockSize << ", reads of " << maxRead;
        }
    }
}

// Both the Rules and the Marks cases run on this fixture, so plain and marked input meet the same
// block and read sizes.
class LineReadingRules : public testing::TestWithParam<ReadCase> {};

TEST_P(LineReadingRules, GiveTheseLines)
{
    ExpectSameWithAnyBlocks(GetParam());
}

// Only LF ends a line; a CR is dropped wherever it stands. "a\rb\n\rc\r\n" therefore gives "ab"
// and "c": the first CR vanishes inside a line, the second at the start of the next. After 0x1A
// everything is skipped up to the LF, and reading goes on after it. Some literals are split after
// \x1A because a hex escape takes in all hex digits that follow: "\x1Acd" would be a single
// escape.
INSTANTIATE_TEST_SUITE_P(
    Rules, LineReadingRules,
    testing::Values(ReadCase{"empty input has no lines", "", {}},
                    ReadCase{"last line needs no terminator", "ab\ncd", {"ab", "cd"}},
                    ReadCase{"LF ends a line", "ab\ncd\n", {"ab", "cd"}},
                    ReadCase{"CR LF ends a line", "ab\r\ncd\r\n", {"ab", "cd"}},
                    ReadCase{"mixed terminators", "ab\r\ncd\nef\r\n", {"ab", "cd", "ef"}},
                    ReadCase{"empty lines are lines", "\n\r\n\nx", {"", "", "", "x"}},
                    ReadCase{"lone CR is dropped", "a\rb\n\rc\r\n", {"ab", "c"}},
                    ReadCase{"CR before CR LF", "a\r\r\nb", {"a", "b"}},
                    ReadCase{"CR at the end of the input", "ab\r", {"ab"}},
                    ReadCase{"lone CR alone is an empty line", "\r", {""}},
                    ReadCase{"LF CR", "a\n\rb", {"a", "b"}},
                    ReadCase{"0x1A ends the text, the rest of the line is skipped",
                             "ab\x1A"
                             "cd\r\nef\n",
                             {"ab", "ef"}},
                    ReadCase{"0x1A in the last line",
                             "ab\x1A"
                             "cd",
                             {"ab"}},
                    ReadCase{"0x1A first",
                             "\x1A\n\x1A"
                             "x\r\n",
                             {"", ""}},
                    ReadCase{"CRs and 0x1A after 0x1A", "a\x1A\r\x1A\rb\r\nc", {"a", "c"}},
                    ReadCase{"CR before 0x1A",
                             "a\r\x1A"
                             "b\nc",
                             {"a", "c"}},
                    ReadCase{"NUL bytes stay", "a\0b\n\0\n1\0"s, {"a\0b"s, "\0"s, "1\0"s}},
                    ReadCase{"8-bit bytes unchanged",
                             "\xE1rv\xED"
                             "z\xFB\n",
                             {"\xE1rv\xED"
                              "z\xFB"}},
                    ReadCase{"blanks are kept", "  a \t\r\n \n", {"  a \t", " "}}),
    test_support::NameFromDescription());

// Text is searched many bytes at a time: each kind of byte that stops or
// marks the search, at every place around and across the steps, in short
// lines and in lines longer than a block, reads as byte by byte (and what
// is found of each line, as of its whole text).
TEST(LineText, IsTheSameWhereverASpecialByteFalls)
{
    // NUL needs the sv suffix: made from a plain "\0", the view would be empty and the case would
    // test nothing. Some kinds are broken characters on purpose, so that the UTF-8 check done in
    // pieces is compared with the check of the whole line.
    const struct {
        const char* name;
        std::string_view bytes;
    } kinds[] = {
        {"LF", "\n"},
        {"CR", "\r"},
        {"0x1A", "\x1A"},
        {"0x1A before LF", "\x1A\n"},
        {"a tab", "\t"},
        {"NUL", "\0"sv},
        {"a two-byte character", "\xC3\xA1"},
        {"a character across a CR", "\xC3\r\xA1"},
        {"a lead byte before ASCII", "\xC3"},
        {"a stray continuation byte", "\xA1"},
        {"a character cut by 0x1A", "\xE2\x82\x1A"},
    };
    // 150 is more than the blocks of 64 and 128, so the special byte falls before, on and after
    // their edges as it moves along.
    const std::string ascii(150, 'a');
    for (const auto& kind : kinds) {
        for (std::size_t at = 0; at <= ascii.size(); ++at) {
            // The kind is put in after the first `at` letters. LF at 100 gives lines of 100 and 50
            // letters and then "b"; 0x1A at 100 gives 100 letters and "b". The closing "b" shows
            // that reading goes on at the right byte after the line.
            const std::string bytes =
                ascii.substr(0, at) + std::string(kind.bytes) + ascii.substr(at) + "\r\nb";
            for (const std::size_t blockSize :
                 {std::size_t{64}, std::size_t{128}, std::size_t{4096}}) {
                EXPECT_EQ(ReadAll(bytes, blockSize, blockSize), test_support::ReferenceLines(bytes))
                    << kind.name << " at " << at << ", block " << blockSize;
            }
        }
    }
}

// The text is passed without a mark; Utf16 puts it in front, and the reader needs it to know the
// encoding. The parameter is a view so that a literal with the sv suffix can carry a NUL.
std::string Le(std::u16string_view text)
{
    return test_support::Utf16(text, false);
}

std::string Be(std::u16string_view text)
{
    return test_support::Utf16(text, true);
}

// A mark tells the encoding; UTF-16 comes back as UTF-8. A unit that is
// no character and an odd last byte take three bytes that UTF-8 forbids
// (their line is then read as other bytes are) rather than being dropped.
INSTANTIATE_TEST_SUITE_P(
    Marks, LineReadingRules,
    testing::Values(
        ReadCase{"UTF-8 mark is skipped before a 1",
                 "\xEF\xBB\xBF"
                 "1 Kiss \xC3\x81"
                 "d\xC3\xA1m\r\n2 x",
                 {"1 Kiss \xC3\x81"
                  "d\xC3\xA1m",
                  "2 x"}},
        ReadCase{"UTF-8 mark is skipped before other text", "\xEF\xBB\xBF ab\n", {" ab"}},
        ReadCase{"UTF-8 mark alone has no lines", "\xEF\xBB\xBF", {}},
        ReadCase{"UTF-8 mark before an empty line", "\xEF\xBB\xBF\r\n", {""}},
        ReadCase{"UTF-8 mark later in the file is text",
                 "a\n\xEF\xBB\xBF"
                 "1\n",
                 {"a", "\xEF\xBB\xBF"
                       "1"}},
        ReadCase{"part of a UTF-8 mark is text",
                 "\xEF\xBB"
                 "1",
                 {"\xEF\xBB"
                  "1"}},
        ReadCase{"UTF-16 mark later in a plain file is text", "a\n\xFF\xFE", {"a", "\xFF\xFE"}},
        ReadCase{"UTF-16 LE with CR LF",
                 Le(u"1 Kiss \u00C1d\u00E1m\r\n2 Nagy \u00C9va\r\n"),
                 {"1 Kiss \xC3\x81"
                  "d\xC3\xA1m",
                  "2 Nagy \xC3\x89va"}},
        ReadCase{"UTF-16 BE with CR LF",
                 Be(u"1 T\u00F3th \u0150\r\n2\r\n"),
                 {"1 T\xC3\xB3th \xC5\x90", "2"}},
        ReadCase{"UTF-16 LE with LF", Le(u"1\u20AC\n\n2"), {"1\xE2\x82\xAC", "", "2"}},
        ReadCase{"UTF-16 BE with LF", Be(u"1\u20AC\n\n2"), {"1\xE2\x82\xAC", "", "2"}},
        ReadCase{"UTF-16 LE lone CR is dropped", Le(u"a\rb\r\nc\r"), {"ab", "c"}},
        ReadCase{"UTF-16 BE lone CR is dropped", Be(u"a\rb\r\nc\r"), {"ab", "c"}},
        ReadCase{"UTF-16 0x1A ends the text",
                 Le(u"ab\x1A"
                    "cd\nef"),
                 {"ab", "ef"}},
        ReadCase{"UTF-16 NUL stays", Le(u"a\0b\n"sv), {"a\0b"s}},
        ReadCase{"UTF-16 LE surrogate pair",
                 Le(u"1 \U0001F600\n\U0010FFFF"),
                 {"1 \xF0\x9F\x98\x80", "\xF4\x8F\xBF\xBF"}},
        ReadCase{"UTF-16 BE surrogate pair", Be(u"1 \U0001F600"), {"1 \xF0\x9F\x98\x80"}},
        ReadCase{"UTF-16 lone high surrogate",
                 Le(u"1 \xD83D"
                    "x\n2"),
                 {"1 \xED\xA0\xBDx", "2"}},
        ReadCase{"UTF-16 lone low surrogate", Be(u"\xDE00\xDE00"), {"\xED\xB8\x80\xED\xB8\x80"}},
        ReadCase{"UTF-16 high surrogate last", Le(u"a\xD83D"), {"a\xED\xA0\xBD"}},
        ReadCase{
            "UTF-16 pair in the wrong order", Le(u"\xDE00\xD83D"), {"\xED\xB8\x80\xED\xA0\xBD"}},
        ReadCase{"UTF-16 odd last byte", Le(u"ab\n") + "A", {"ab", "\xE0\x81\x81"}},
        ReadCase{"UTF-16 odd last byte after a high surrogate",
                 Be(u"a\xD83D") + "\xDE",
                 {"a\xED\xA0\xBD\xE0\x83\x9E"}},
        ReadCase{"UTF-16 LE mark alone has no lines", "\xFF\xFE", {}},
        ReadCase{"UTF-16 BE mark alone has no lines", "\xFE\xFF", {}},
        ReadCase{"UTF-16 mark and an odd byte", "\xFF\xFE\x0A", {"\xE0\x80\x8A"}},
        ReadCase{"UTF-16 mark later in a UTF-16 file is text",
                 Le(u"a\n\uFEFF"
                    "1"),
                 {"a", "\xEF\xBB\xBF"
                       "1"}}),
    test_support::NameFromDescription());

// Room for the whole result is reserved first, so strings of megabytes are built without being
// moved as they grow. Zero times gives an empty string.
std::string Repeat(std::string_view piece, std::size_t times)
{
    std::string bytes;
    bytes.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) {
        bytes.append(piece);
    }
    return bytes;
}

TEST(LongLines, AreReadWholeAcrossBlocks)
{
    const std::string big = Repeat("0123456789abcdef", 200'000);  // 3.2 MB
    // The short line between two long ones shows that nothing of a long line is left over for the
    // next. The long ones start with different digits, so one cannot pass for the other, and both
    // kinds of terminator are met after many blocks.
    const std::string bytes = "1" + big + "\r\nshort\n2" + big + "\nend";
    const Lines expected{"1" + big, "short", "2" + big, "end"};
    for (std::size_t blockSize : {std::size_t{4096}, core::LineReader::DefaultBlockSize}) {
        EXPECT_EQ(ReadAll(bytes, blockSize, blockSize), expected) << "block " << blockSize;
    }
    // No single read of 1000 can fill a block of 4096.
    EXPECT_EQ(ReadAll(bytes, 4096, 1000), expected) << "short reads";
}

TEST(LongLines, DropTheirCRsAndStopAt0x1A)
{
    const std::string piece = "abcdefghij";
    const std::string withCRs = Repeat(piece + "\r", 100'000);
    const std::string cutAfter = Repeat(piece, 100'000);
    // The first line is 1.1 MB with a CR after every ten letters and comes back as 1,000,000
    // bytes. The second has no CR before its 0x1A; the 1.1 MB after that, CRs included, must be
    // skipped up to the LF without ending up in the line.
    const std::string bytes = withCRs + "\r\n" + cutAfter + "\x1A" + withCRs + "\nlast";
    const Lines expected{Repeat(piece, 100'000), cutAfter, "last"};
    // The CRs come every 11 bytes, so with blocks of 3 they fall on each of the three places in a
    // block in turn.
    for (std::size_t blockSize :
         {std::size_t{3}, std::size_t{4096}, core::LineReader::DefaultBlockSize}) {
        EXPECT_EQ(ReadAll(bytes, blockSize, blockSize), expected) << "block " << blockSize;
    }
}

TEST(LongLines, InUtf16AreReadWholeAcrossBlocks)
{
    // The UTF-16 text and the UTF-8 expected of it are built side by side from literals, so the
    // expected bytes do not depend on the conversion being tested.
    std::u16string big;
    std::string bigUtf8;
    // Runs of ASCII of many lengths, between other characters.
    for (int i = 0; i < 100'000; ++i) {
        // Runs of 0 to 39 letters, so that the change between ASCII and other characters falls at
        // many different offsets.
        const std::size_t ascii = static_cast<std::size_t>(i % 40);
        // Two characters of one unit each and a surrogate pair: four units here, and 2 + 2 + 4
        // bytes of UTF-8 in the line below. The pair must come out as one character even when a
        // block edge falls between its halves.
        big += u"\u00C1\u0151\U0001F600" + std::u16string(ascii, u'a');
        bigUtf8 += "\xC3\x81\xC5\x91\xF0\x9F\x98\x80" + std::string(ascii, 'a');
    }
    const std::u16string text = u"1" + big + u"\r\nshort\n2" + big + u"\nend";
    const Lines expected{"1" + bigUtf8, "short", "2" + bigUtf8, "end"};
    for (const bool bigEndian : {false, true}) {
        const std::string bytes = test_support::Utf16(text, bigEndian);
        for (std::size_t blockSize : {std::size_t{4096}, core::LineReader::DefaultBlockSize}) {
            EXPECT_EQ(ReadAll(bytes, blockSize, blockSize), expected)
                << "block " << blockSize << (bigEndian ? ", BE" : ", LE");
        }
        // 1001 is odd, so reads also end in the middle of a two-byte unit, whose halves must then
        // be joined.
        EXPECT_EQ(ReadAll(bytes, 4096, 1001), expected) << "short reads";
    }
}

// The reading of a line of 8 MiB is of all of it, however far from its
// start a fault lies; display and save both follow it.
constexpr std::size_t FourMiB = std::size_t{4} << 20;

// The bytes come from a plain function pointer, so the lambdas given for it must not capture
// anything.
struct ReadingCase {
    const char* name;
    std::string (*bytes)();  // made when the case runs, not for every test
    bool utf8;
};

class LongLineReading : public testing::TestWithParam<ReadingCase> {};

TEST_P(LongLineReading, IsOfTheWholeLine)
{
    // Only the first line is read here, and its reading is compared with a known answer, where
    // ReadAll compares it with a second check of the same text.
    MemorySource source(GetParam().bytes(), core::LineReader::DefaultBlockSize);
    core::LineReader reader(source);
    const auto line = reader.ReadLine();
    ASSERT_TRUE(line);
    // Makes sure that the line reaches the place of the fault. In the case cut by 0x1A it ends
    // right after the \xC5, at 4 MiB + 101 bytes, so the bound is met there too.
    EXPECT_GT(line->Size(), FourMiB);
    EXPECT_EQ(line->IsUtf8(), GetParam().utf8);
    // The CR LF at the end starts no further line, and what 0x1A cuts off is not given as one.
    EXPECT_FALSE(reader.ReadLine());
}

// The line has a two-byte character near its start, so it is not plain ASCII even without a fault.
// The given bytes then replace as many x's 100 bytes past 4 MiB, and the length stays the same.
// "\xC5\r\x91" is valid once its CR is dropped, as the two bytes left form one character; with
// 0x1A in place of the CR, the lead byte is left alone at the end.
std::string Utf8Line(std::string_view bytes)
{
    std::string line = "1 \xC5\x91" + std::string(std::size_t{8} << 20, 'x') + "\r\n";
    line.replace(FourMiB + 100, bytes.size(), bytes);
    return line;
}

// Places are counted in units here, so the fault lies past 8 MiB in the input but just past 4 MiB
// in the UTF-8 made of it. A \xDC00 among x's has no high surrogate before it and becomes the
// three bytes ED B0 80, which are not valid UTF-8. A plain letter as the fault leaves the line
// valid.
std::string Utf16Line(char16_t fault, bool bigEndian = false)
{
    std::u16string line = u"1 \u0151" + std::u16string(std::size_t{8} << 20, u'x') + u"\r\n";
    line[FourMiB + 100] = fault;
    return test_support::Utf16(line, bigEndian);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LongLineReading,
    testing::Values(ReadingCase{"UTF-8 throughout", [] { return Utf8Line("y"); }, true},
                    ReadingCase{"UTF-8 that turns invalid after 4 MiB",
                                [] { return Utf8Line("\xFF"); }, false},
                    ReadingCase{"UTF-8 whose character a dropped CR splits",
                                [] { return Utf8Line("\xC5\r\x91"); }, true},
                    ReadingCase{"UTF-8 whose character 0x1A cuts",
                                [] { return Utf8Line("\xC5\x1A\x91"); }, false},
                    ReadingCase{"UTF-16 LE throughout", [] { return Utf16Line(u'y'); }, true},
                    ReadingCase{"UTF-16 BE throughout", [] { return Utf16Line(u'y', true); }, true},
                    ReadingCase{"UTF-16 with a lone surrogate after 4 MiB",
                                [] { return Utf16Line(u'\xDC00'); }, false},
                    ReadingCase{"UTF-16 BE with a lone surrogate after 4 MiB",
                                [] { return Utf16Line(u'\xDC00', true); }, false}),
    test_support::NameFromDescription());

// Lines of a few blocks whose terminators, CRs and 0x1A fall on and next
// to block edges; each case is made for the block size it is read with.
// ReadAll checks that each line is held in a string of about its size.
struct BlockEdgeCase {
    const char* name;
    // Input and expected lines are functions of the block size, and a case must call both with the
    // same one, or the edges it is named for move elsewhere.
    std::string (*bytes)(std::size_t block);
    Lines (*lines)(std::size_t block);
};

// Counts are unsigned, so a case such as 2 * b - 1 relies on the block being at least 1; the
// smallest used is 3.
std::string X(std::size_t count)
{
    return std::string(count, 'x');
}

class LongLinesAtBlockEdges : public testing::TestWithParam<BlockEdgeCase> {};

TEST_P(LongLinesAtBlockEdges, AreReadWholeAndHeldAtTheirSize)
{
    const BlockEdgeCase& edgeCase = GetParam();
    // Each case is built anew for every block size: "LF first in a block" has 9, 48 and 12288 x's
    // before its LF.
    for (std::size_t block : {std::size_t{3}, std::size_t{16}, std::size_t{4096}}) {
        for (std::size_t maxRead : {std::size_t{1}, std::size_t{7}, block}) {
            EXPECT_EQ(ReadAll(edgeCase.bytes(block), block, maxRead), edgeCase.lines(block))
                << edgeCase.name << ", block " << block << ", reads of " << maxRead;
        }
    }
}

// With b = 16, "LF first in a block" has 48 x's in bytes 0 to 47 and its LF at 48, where the
// fourth block starts. With one x less the LF is at 47, the last byte of the third block; in the
// CR LF case the CR is at 47 and the LF at 48. "a\n" and 4 * 16 - 2 = 62 x's make 64 bytes, so the
// input ends exactly with a block and no empty line may follow.
INSTANTIATE_TEST_SUITE_P(
    Edges, LongLinesAtBlockEdges,
    testing::Values(
        BlockEdgeCase{"LF first in a block", [](std::size_t b) { return X(3 * b) + "\nnext"; },
                      [](std::size_t b) { return Lines{X(3 * b), "next"}; }},
        BlockEdgeCase{"LF last in a block", [](std::size_t b) { return X(3 * b - 1) + "\nnext"; },
                      [](std::size_t b) { return Lines{X(3 * b - 1), "next"}; }},
        BlockEdgeCase{"CR LF split by a block edge",
                      [](std::size_t b) { return X(3 * b - 1) + "\r\n" + X(2 * b) + "\r\n"; },
                      [](std::size_t b) { return Lines{X(3 * b - 1), X(2 * b)}; }},
        BlockEdgeCase{"CR last in a block, text after it",
                      [](std::size_t b) { return X(2 * b - 1) + "\r" + X(b) + "\n"; },
                      [](std::size_t b) { return Lines{X(3 * b - 1)}; }},
        BlockEdgeCase{"CRs throughout",
                      [](std::size_t b) { return Repeat("ab\r", 2 * b) + "\r\nc"; },
                      [](std::size_t b) { return Lines{Repeat("ab", 2 * b), "c"}; }},
        BlockEdgeCase{"blocks of CRs leave a short line",
                      [](std::size_t b) { return "a" + std::string(4 * b, '\r') + "b\nc"; },
                      [](std::size_t) { return Lines{"ab", "c"}; }},
        BlockEdgeCase{"0x1A first in a block",
                      [](std::size_t b) { return X(2 * b) + "\x1A" + X(2 * b) + "\r\nnext"; },
                      [](std::size_t b) { return Lines{X(2 * b), "next"}; }},
        BlockEdgeCase{"0x1A early, the line runs on for blocks",
                      [](std::size_t b) { return "a\x1A" + X(3 * b) + "\nnext"; },
                      [](std::size_t) { return Lines{"a", "next"}; }},
        BlockEdgeCase{"0x1A in a long last line",
                      [](std::size_t b) { return X(2 * b + 1) + "\x1A" + X(b); },
                      [](std::size_t b) { return Lines{X(2 * b + 1)}; }},
        BlockEdgeCase{"no terminator, ending at a block edge",
                      [](std::size_t b) { return "a\n" + X(4 * b - 2); },
                      [](std::size_t b) { return Lines{"a", X(4 * b - 2)}; }},
        BlockEdgeCase{"no terminator, ending inside a block",
                      [](std::size_t b) { return X(3 * b + 1); },
                      [](std::size_t b) { return Lines{X(3 * b + 1)}; }},
        BlockEdgeCase{
            "long lines one after another",
            [](std::size_t b) {
                // The second line is of another letter, so bytes left from the first would show.
                // The bare LF after it is an empty line of its own.
                return X(2 * b) + "\n" + std::string(3 * b, 'y') + "\r\n\n" + X(b + 1);
            },
            [](std::size_t b) { return Lines{X(2 * b), std::string(3 * b, 'y'), "", X(b + 1)}; }}),
    test_support::NameFromDescription());

// Lines around the size from which a line's page memory takes huge pages, one
// after another, so that memory sized for the last line meets a longer
// and a shorter one. ReadAll checks that each keeps no more than a block
// of room beyond its size: a huge page begun is not kept whole.
struct HugeLineCase {
    const char* name;
    // Lengths without the terminator, in the order the lines are read; the order matters, as each
    // line is sized after the one before it.
    std::vector<std::size_t> sizes;
};

class LongLinesAroundHugePages : public testing::TestWithParam<HugeLineCase> {};

TEST_P(LongLinesAroundHugePages, AreReadWholeAndHeldAtTheirSize)
{
    std::string bytes;
    Lines expected;
    for (std::size_t size : GetParam().sizes) {
        // The letter follows from the number of lines so far: a, then b, then c. Bytes left in
        // memory from an earlier line would thus make the comparison fail.
        expected.push_back(std::string(size, static_cast<char>('a' + expected.size())));
        bytes += expected.back() + "\r\n";
    }
    // Only the default block is used: the cases are about the size of the lines, and ReadAll's
    // limit on spare room follows from the block.
    const std::size_t block = core::LineReader::DefaultBlockSize;
    EXPECT_EQ(ReadAll(bytes, block, block), expected) << GetParam().name;
}

// The sizes below are reckoned from this constant, so they stay just around the limit if it
// changes.
constexpr std::size_t Huge = core::os::HugeSize;

// One byte less and one more take the two sides of the limit. In the last case the line of 10
// bytes comes after one of three huge pages, and must not keep the room that was right for its
// neighbour.
INSTANTIATE_TEST_SUITE_P(
    Sizes, LongLinesAroundHugePages,
    testing::Values(HugeLineCase{"exactly a huge page", {Huge}},
                    HugeLineCase{"a byte less", {Huge - 1}},
                    HugeLineCase{"a byte more", {Huge + 1}},
                    HugeLineCase{"each longer than the last", {300'000, Huge + 1, 3 * Huge + 7}},
                    HugeLineCase{"each shorter than the last", {3 * Huge + 7, Huge + 1, 300'000}},
                    HugeLineCase{"long, short, long", {3 * Huge, 10, 3 * Huge}}),
    test_support::NameFromDescription());

}  // namespace
