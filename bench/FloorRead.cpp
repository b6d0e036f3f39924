// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor for reading a source file: one read() into a buffer of the
// file's size, then memchr over it for the line ends. The buffer is
// aligned to 2 MiB and advised for huge pages, the best that a program
// can do; with "plain" first it takes an ordinary buffer instead, as the
// floor did before huge pages counted.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t HugePageSize = 2 * 1024 * 1024;

struct Free {
    void operator()(char* buffer) const { std::free(buffer); }
};

std::unique_ptr<char, Free> Buffer(std::size_t size, bool huge)
{
    if (!huge) {
        return std::unique_ptr<char, Free>(static_cast<char*>(std::malloc(size)));
    }
    const std::size_t room = (size + HugePageSize - 1) / HugePageSize * HugePageSize;
    std::unique_ptr<char, Free> buffer(static_cast<char*>(std::aligned_alloc(HugePageSize, room)));
    if (buffer) {
        madvise(buffer.get(), room, MADV_HUGEPAGE);
    }
    return buffer;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool plain = argc == 3 && std::string_view(argv[1]) == "plain";
    if (argc != 2 && !plain) {
        std::fprintf(stderr, "usage: %s [plain] SOURCE\n", argv[0]);
        return 2;
    }
    const int fd = open(argv[argc - 1], O_RDONLY | O_CLOEXEC);
    struct stat status{};
    if (fd < 0 || fstat(fd, &status) != 0) {
        return 1;
    }
    const auto size = static_cast<std::size_t>(status.st_size);
    const auto buffer = Buffer(size, !plain);
    if (!buffer) {
        return 1;
    }
    std::size_t have = 0;
    while (have < size) {
        const ssize_t got = read(fd, buffer.get() + have, size - have);
        if (got <= 0) {
            return 1;
        }
        have += static_cast<std::size_t>(got);
    }
    close(fd);
    std::size_t lines = 0;
    for (const char* at = buffer.get();
         (at = static_cast<const char*>(std::memchr(at, '\n', buffer.get() + size - at))); ++at) {
        ++lines;
    }
    return lines == 0 ? 1 : 0;
}
