// The floor for reading a source file: one read() into a buffer of the
// file's size, then memchr over it for the line ends.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const int fd = open(argv[1], O_RDONLY | O_CLOEXEC);
    struct stat status {};
    if (fd < 0 || fstat(fd, &status) != 0)
        return 1;
    const auto size = static_cast<std::size_t>(status.st_size);
    std::unique_ptr<char[]> buffer(new char[size]);
    std::size_t have = 0;
    while (have < size) {
        const ssize_t got = read(fd, buffer.get() + have, size - have);
        if (got <= 0)
            return 1;
        have += static_cast<std::size_t>(got);
    }
    close(fd);
    std::size_t lines = 0;
    for (const char* at = buffer.get();
         (at = static_cast<const char*>(std::memchr(at, '\n', buffer.get() + size - at))); ++at)
        ++lines;
    return lines == 0 ? 1 : 0;
}
