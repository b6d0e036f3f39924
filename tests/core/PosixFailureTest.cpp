// Real failures of the file layer on Linux: each is provoked for real, and
// after each the process holds exactly the descriptors it held before.
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "LineFiles.h"
#include "TestSupport.h"

namespace {

using namespace std::string_literals;
using Lines = std::vector<std::string>;

std::size_t OpenDescriptorCount()
{
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

using test_support::ErrorCodeOf;

// The same, also checking that no descriptor stays open.
int ErrorCodeClosingAllOf(const std::function<void()>& call)
{
    const std::size_t before = OpenDescriptorCount();
    const int code = ErrorCodeOf(call);
    EXPECT_EQ(OpenDescriptorCount(), before) << "a descriptor leaked";
    return code;
}

// Runs call in a child process, for failures that need a changed process
// (limits, identity). Returns the error code that the call raised there,
// 0 for none. Descriptors are not counted: with none left, counting fails.
int ErrorCodeInChild(const std::function<void()>& prepare, const std::function<void()>& call)
{
    const pid_t child = fork();
    if (child == 0) {
        int status = 0;
        try {
            prepare();
            status = ErrorCodeOf(call);
            if (testing::Test::HasFailure())
                status = 200;
        } catch (...) {
            status = 201;
        }
        _exit(status);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    return WEXITSTATUS(status);
}

class PosixFailureTest : public testing::Test {
public:
    void Open(const std::string& name) { core::OpenSourceFile(list1, list2, name); }
    void Save(const std::string& name) { core::SaveListFile(someLines, name); }

protected:
    test_support::TempFolder folder;
    core::VectorLineList list1;
    core::VectorLineList list2;
    const core::VectorLineList someLines = test_support::ListOf({"1:first", "1:second"});
};

struct FailureCase {
    const char* name;
    std::function<void(PosixFailureTest&, const test_support::TempFolder&)> call;
    int code;
};

class FailingCall : public PosixFailureTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(FailingCall, RaisesItsCodeAndClosesEverything)
{
    const auto& folder = this->folder;
    test_support::WriteBytes(folder / "file", "x");
    std::filesystem::create_directory(folder / "10d_1.txt");
    std::filesystem::create_symlink(folder / "loop", folder / "loop");
    std::filesystem::create_symlink("/dev/full", folder / "full.txt");
    list1.Append("1 before");

    EXPECT_EQ(ErrorCodeClosingAllOf([&] { GetParam().call(*this, folder); }), GetParam().code)
        << GetParam().name;
    EXPECT_EQ(test_support::Lines(list1), (Lines{"1 before"}));
    EXPECT_EQ(list2.Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailingCall,
    testing::Values(
        FailureCase{"missing source", [](auto& t, auto& f) { t.Open(f / "missing.txt"); }, 2},
        FailureCase{"list file in a missing folder",
                    [](auto& t, auto& f) { t.Save(f / "none/10d_1.txt"); }, 2},
        FailureCase{"source path through a file",
                    [](auto& t, auto& f) { t.Open(f / "file/10_D.txt"); }, 3},
        FailureCase{"list path through a file",
                    [](auto& t, auto& f) { t.Save(f / "file/10d_1.txt"); }, 3},
        FailureCase{"name too long", [](auto& t, auto& f) { t.Open(f / std::string(5000, 'n')); },
                    3},
        FailureCase{"symlink loop", [](auto& t, auto& f) { t.Save(f / "loop"); }, 3},
        FailureCase{"name with a NUL byte", [](auto& t, auto& f) { t.Open(f / "file\0x"s); }, 3},
        FailureCase{"source is a folder", [](auto& t, auto& f) { t.Open(f / "."); }, 5},
        FailureCase{"list file is a folder", [](auto& t, auto& f) { t.Save(f / "10d_1.txt"); }, 5},
        FailureCase{"full disk", [](auto& t, auto& f) { t.Save(f / "full.txt"); }, 28}),
    test_support::NameFromDescription());

TEST_F(PosixFailureTest, TooManyOpenFiles)
{
    test_support::WriteBytes(folder / "10_D.txt", "1a\n");
    const auto useUpDescriptors = [] {
        const rlimit limit{32, 32};
        setrlimit(RLIMIT_NOFILE, &limit);
        while (open("/dev/null", O_RDONLY) >= 0) {
        }
    };
    EXPECT_EQ(ErrorCodeInChild(useUpDescriptors, [&] { Open(folder / "10_D.txt"); }), 4);
    EXPECT_EQ(ErrorCodeInChild(useUpDescriptors, [&] { Save(folder / "10d_1.txt"); }), 4);
}

TEST_F(PosixFailureTest, AccessDeniedLeavesTheFileAlone)
{
    const std::string readOnly = folder / "10d_1.txt";
    const std::string unreadable = folder / "10_D.txt";
    test_support::WriteBytes(readOnly, "keep");
    test_support::WriteBytes(unreadable, "1a\n");
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read |
                                               std::filesystem::perms::group_read |
                                               std::filesystem::perms::others_read);
    std::filesystem::permissions(unreadable, std::filesystem::perms::none);
    // File modes do not stop root, so the child gives up root first.
    const auto becomeNobody = [] {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            throw std::runtime_error("cannot drop privileges");
    };
    EXPECT_EQ(ErrorCodeInChild(becomeNobody, [&] { Save(readOnly); }), 5);
    EXPECT_EQ(ErrorCodeInChild(becomeNobody, [&] { Open(unreadable); }), 5);
    EXPECT_EQ(test_support::ReadBytes(readOnly), "keep");
}

TEST_F(PosixFailureTest, DiskFillingMidSaveLeavesABeginning)
{
    constexpr rlim_t Room = 10'000;
    Lines items;
    std::string complete;
    for (int i = 0; i < 2000; ++i) {
        items.push_back("1:line " + std::to_string(i));
        complete += "line " + std::to_string(i) + "\r\n";
    }
    const auto list = test_support::ListOf(items);
    const std::string target = folder / "10d_1.txt";
    const auto limitFileSize = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{Room, Room};
        setrlimit(RLIMIT_FSIZE, &limit);
    };
    EXPECT_EQ(ErrorCodeInChild(limitFileSize, [&] { core::SaveListFile(list, target); }), EFBIG);
    EXPECT_EQ(test_support::ReadBytes(target), complete.substr(0, Room));
}

// Another program's open file description holding a share-mode lock.
class LockHolder {
public:
    LockHolder(const std::string& name, short type)
        : fd_(open(name.c_str(), O_RDWR | O_CLOEXEC))
    {
        flock lock{};
        lock.l_type = type;
        lock.l_whence = SEEK_SET;
        if (fd_ < 0 || fcntl(fd_, F_OFD_SETLK, &lock) != 0)
            throw std::runtime_error("cannot lock " + name);
    }
    ~LockHolder() { close(fd_); }

private:
    int fd_;
};

constexpr int SharingViolation = 32;

TEST_F(PosixFailureTest, AFileBeingWrittenElsewhereCanBeNeitherReadNorWritten)
{
    const std::string name = folder / "10_D.txt";
    test_support::WriteBytes(name, "1a\n2b\n");
    {
        LockHolder writer(name, F_WRLCK);
        EXPECT_EQ(ErrorCodeClosingAllOf([&] { Open(name); }), SharingViolation);
        EXPECT_EQ(ErrorCodeClosingAllOf([&] { Save(name); }), SharingViolation);
        EXPECT_EQ(test_support::ReadBytes(name), "1a\n2b\n") << "truncated despite the lock";
        EXPECT_EQ(list1.Count() + list2.Count(), 0u);
    }
    // Once the other program lets go, nothing of the failures lingers.
    Open(name);
    Save(name);
    EXPECT_EQ(test_support::ReadBytes(name), "first\r\nsecond\r\n");
}

TEST_F(PosixFailureTest, AFileBeingReadElsewhereCanBeReadButNotWritten)
{
    const std::string name = folder / "10_D.txt";
    test_support::WriteBytes(name, "1a\n2b\n");
    LockHolder reader(name, F_RDLCK);
    EXPECT_EQ(ErrorCodeOf([&] { Open(name); }), 0);
    EXPECT_EQ(test_support::Lines(list1), (Lines{"1a"}));
    EXPECT_EQ(ErrorCodeClosingAllOf([&] { Save(name); }), SharingViolation);
    EXPECT_EQ(test_support::ReadBytes(name), "1a\n2b\n");
}

TEST_F(PosixFailureTest, AnAppendErrorClosesTheSource)
{
    class RefusingList final : public core::LineList {
    public:
        std::size_t Count() const override { return 0; }
        std::string_view Line(std::size_t) const override { return {}; }

    protected:
        void AppendLine(std::string&&) override { throw std::length_error("refused"); }
    } refusing;
    const std::string name = folder / "10_D.txt";
    test_support::WriteBytes(name, "1a\n");
    const std::size_t before = OpenDescriptorCount();
    EXPECT_THROW(core::OpenSourceFile(refusing, list2, name), std::length_error);
    EXPECT_EQ(OpenDescriptorCount(), before);
}

}  // namespace
