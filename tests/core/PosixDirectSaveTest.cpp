// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Saves written past the system's cache: byte-exact at every size around
// the disk's block and the save's buffer, whether the file system takes
// direct writes, refuses them from the start or refuses them midway.
#include "CoreTestSupport.h"
#include "FailingSystemCall.h"
#include "LineFiles.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

using test_support::SystemCall;

constexpr std::size_t MiB = 1024 * 1024;
// The save's buffer, whose full loads are its direct writes.
constexpr std::size_t Buffer = 8 * MiB;

// Items whose saved file is size bytes: lines of up to a MiB of varied
// letters, each saved as its text after the prefix and CR LF.
std::vector<std::string> ItemsSavedAs(std::size_t size, std::string& saved)
{
    std::vector<std::string> items;
    for (std::size_t left = size; left >= 2;) {
        std::size_t text = std::min(left - 2, MiB + items.size());
        if (left - text - 2 == 1) {
            --text;  // a line takes two bytes at least
        }
        std::string line(text, static_cast<char>('a' + items.size() % 26));
        items.push_back("1:" + line);
        saved += line + "\r\n";
        left -= text + 2;
    }
    return items;
}

bool TakesDirectWrites(const std::string& folder)
{
    const std::string probe = folder + "/probe";
    const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_DIRECT | O_CLOEXEC, 0600);
    if (fd >= 0) {
        close(fd);
    }
    unlink(probe.c_str());
    return fd >= 0;
}

struct DirectCase {
    const char* name;
    std::optional<int> skip;  // direct writes that succeed before they are refused
};

class DirectSave : public testing::TestWithParam<DirectCase> {
protected:
    test_support::TempFolder folder;
    const std::string target = folder / "10d_1.txt";
};

TEST_P(DirectSave, WritesEveryByteAtEverySize)
{
    const DirectCase& c = GetParam();
    if (!c.skip && !TakesDirectWrites(folder / "")) {
        GTEST_SKIP() << "the temporary folder's file system takes no direct writes";
    }
    for (std::size_t size :
         {std::size_t{0}, std::size_t{4095}, std::size_t{4096}, std::size_t{4097}, Buffer - 1,
          Buffer, Buffer + 1, 2 * Buffer + 4097}) {
        std::string saved;
        const auto list = test_support::ListOf(ItemsSavedAs(size, saved));
        std::optional<test_support::FailingSystemCall> refusing;
        if (c.skip) {
            refusing.emplace(SystemCall::DirectWrite, EINVAL, *c.skip);
        }
        core::SaveListFile(list, target);
        refusing.reset();
        EXPECT_TRUE(test_support::ReadBytes(target) == saved) << c.name << ", " << size << " bytes";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DirectSave,
                         testing::Values(DirectCase{"as the file system takes them", {}},
                                         DirectCase{"refused from the start", 0},
                                         DirectCase{"refused after the first", 1}),
                         test_support::NameFromDescription());

// A large save goes past the cache where it can: a disk error that only
// a direct write meets reaches the caller.
TEST(DirectSaveUse, ALargeSaveWritesPastTheCache)
{
    test_support::TempFolder folder;
    if (!TakesDirectWrites(folder / "")) {
        GTEST_SKIP() << "the temporary folder's file system takes no direct writes";
    }
    std::string saved;
    const auto list = test_support::ListOf(ItemsSavedAs(Buffer + 1, saved));
    const test_support::FailingSystemCall failing(SystemCall::DirectWrite, EIO);
    EXPECT_EQ(test_support::ErrorCodeOf([&] { core::SaveListFile(list, folder / "10d_1.txt"); }),
              1117);
}

}  // namespace
