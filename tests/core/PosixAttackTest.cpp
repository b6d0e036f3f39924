// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The save against a hostile neighbour and bad luck on Linux: another user
// acting at the racy moments of a save, first forced there through the
// seam and then for real from a second process; a second save of the same
// file; a kill in the middle of a large save. The attacks need a second
// user, so they run where the tests run as root and are skipped elsewhere.
#include "CoreTestSupport.h"
#include "FailingSystemCall.h"
#include "LineFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using test_support::FilesIn;
using test_support::SystemCall;

constexpr uid_t Nobody = 65534;
constexpr const char* NeedsRoot = "needs root, to act as a second user (uid 65534)";

bool IsRoot()
{
    return geteuid() == 0;
}

// Runs action with nobody's rights over files, in this process, so that
// whatever it opens stays open afterwards.
void AsNobody(const std::function<void()>& action)
{
    if (setegid(Nobody) != 0 || seteuid(Nobody) != 0) {
        throw std::runtime_error("cannot act as nobody");
    }
    const auto back = [] {
        if (seteuid(0) != 0 || setegid(0) != 0) {
            std::abort();
        }
    };
    try {
        action();
    } catch (...) {
        back();
        throw;
    }
    back();
}

struct Owner {
    uid_t uid;
    gid_t gid;
    mode_t mode;
    bool operator==(const Owner&) const = default;
};

Owner OwnerOf(const std::string& name)
{
    struct stat status{};
    EXPECT_EQ(lstat(name.c_str(), &status), 0) << name;
    return {status.st_uid, status.st_gid, status.st_mode & 07777};
}

// A file of given content and mode, ours or nobody's.
void MakeFile(const std::string& name, std::string_view content, mode_t mode, bool nobodys = false)
{
    test_support::WriteBytes(name, content);
    if (nobodys) {
        ASSERT_EQ(chown(name.c_str(), Nobody, Nobody), 0);
    }
    ASSERT_EQ(chmod(name.c_str(), mode), 0);
}

Owner Ours(mode_t mode)
{
    return {geteuid(), getegid(), mode};
}

// A memory file system where there is one, for races of many saves: its
// flushes cost nothing.
fs::path FastFolder()
{
    return access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm") : fs::temp_directory_path();
}

// The scene: a folder that everyone may write, sticky like /tmp, owned by
// root, holding nobody's list file; root's own file elsewhere, which the
// attacker wants to own or change; root saving the list file.
class Scene {
public:
    explicit Scene(const fs::path& base = fs::temp_directory_path())
        : folder(base)
    {
        fs::create_directory(shared);
        fs::create_directory(own);
        chmod(shared.c_str(), 01777);
        chmod(own.c_str(), 0755);
    }

    test_support::TempFolder folder;
    const std::string shared = folder / "shared";
    const std::string own = folder / "own";
    const std::string victim = own + "/victim.txt";
    const std::string sharedList = shared + "/10d_1.txt";
    const std::string ownList = own + "/10d_1.txt";
};

// Moves the file aside, as its owner may in a sticky folder, and puts a
// link to target in its place; the file keeps its one name.
void SwapInLink(const std::string& name, const std::string& target)
{
    const std::string link = name + ".link";
    if (rename(name.c_str(), (name + ".aside").c_str()) != 0 ||
        symlink(target.c_str(), link.c_str()) != 0 || rename(link.c_str(), name.c_str()) != 0) {
        throw std::runtime_error("cannot swap a link in");
    }
}

// Opens every file in the folder for reading, as far as the rights
// allow, and keeps it open.
void OpenEverything(const std::string& folder, std::vector<int>& opened)
{
    for (const auto& entry : fs::directory_iterator(folder)) {
        const int fd = open(entry.path().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            opened.push_back(fd);
        }
    }
}

// Whether any of the files holds the bytes; closes them.
bool AnyHolds(std::vector<int>& opened, std::string_view bytes)
{
    bool found = false;
    for (const int fd : opened) {
        std::string content(4096, '\0');
        const ssize_t got = pread(fd, content.data(), content.size(), 0);
        found = found || (got > 0 && content.find(bytes) != std::string::npos);
        close(fd);
    }
    opened.clear();
    return found;
}

bool AsNobodyCanOpen(const std::string& name)
{
    bool can = false;
    AsNobody([&] {
        const int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
        can = fd >= 0;
        if (fd >= 0) {
            close(fd);
        }
    });
    return can;
}

struct AttackCase {
    const char* name;
    bool needsRoot;
    SystemCall at;  // the attacker acts just before this call of the save
    // Makes the scene's files and returns the list file to save.
    std::function<std::string(Scene&)> prepare;
    std::function<void(Scene&)> act;
    // Checks the outcome, given the save's error code.
    std::function<void(Scene&, int code)> check;
    bool nameless = true;  // the file system's nameless new files are used
};

class Attack : public testing::TestWithParam<AttackCase> {};

const core::VectorLineList Secret = test_support::ListOf({"1:PIN 4711"});

TEST_P(Attack, GainsNothingAndLosesNothing)
{
    const AttackCase& c = GetParam();
    if (c.needsRoot && !IsRoot()) {
        GTEST_SKIP() << NeedsRoot;
    }
    Scene scene;
    const mode_t umaskBefore = umask(022);
    MakeFile(scene.victim, "root's own\n", 0644);
    const std::string list = c.prepare(scene);
    bool acted = false;
    std::optional<test_support::FailingSystemCall> noNameless;
    if (!c.nameless) {
        noNameless.emplace(SystemCall::NamelessFile, EOPNOTSUPP);
    }
    int code = 0;
    {
        const test_support::BeforeSystemCall attacker(c.at, [&] {
            if (c.at != SystemCall::Fstat && std::exchange(acted, true)) {
                return;
            }
            c.act(scene);
        });
        code = test_support::ErrorCodeOf([&] { core::SaveListFile(Secret, list); });
    }
    noNameless.reset();
    umask(umaskBefore);
    EXPECT_EQ(test_support::ReadBytes(scene.victim), "root's own\n") << c.name;
    EXPECT_EQ(OwnerOf(scene.victim), Ours(0644)) << c.name;
    c.check(scene, code);
}

std::vector<int> openedByNobody;

// Nobody's list file in the shared folder, to be swapped for a link to
// root's file.
std::string NobodysList(Scene& scene)
{
    MakeFile(scene.sharedList, "nobody's\n", 0666, true);
    return scene.sharedList;
}

// Root's private list file in root's folder.
std::string RootsPrivateList(Scene& scene)
{
    MakeFile(scene.ownList, "old\n", 0600);
    return scene.ownList;
}

void LinkToVictim(Scene& scene)
{
    AsNobody([&] { SwapInLink(scene.sharedList, scene.victim); });
}

void NoLeak(Scene& scene, int code)
{
    EXPECT_FALSE(AnyHolds(openedByNobody, "PIN 4711")) << "another user read the new content";
    EXPECT_EQ(code, 0);
    EXPECT_EQ(test_support::ReadBytes(scene.ownList), "PIN 4711\r\n");
    EXPECT_EQ(OwnerOf(scene.ownList), Ours(0600));
}

void OpenEverythingAsNobody(Scene& scene)
{
    AsNobody([&] { OpenEverything(scene.own, openedByNobody); });
}

// Root's list file that everyone may read but nobody, by its ACL
// (user:nobody:---), written as the kernel stores it.
std::string RootsListShuttingOutNobody(Scene& scene)
{
    MakeFile(scene.ownList, "old\n", 0644);
    struct Entry {
        std::uint16_t tag, permissions;
        std::uint32_t id;
    };
    constexpr std::uint32_t None = 0xFFFFFFFF;
    const Entry entries[] = {
        {0x01, 6, None}, {0x02, 0, Nobody}, {0x04, 4, None}, {0x10, 4, None}, {0x20, 4, None}};
    std::string acl(4, '\0');
    acl[0] = 2;  // the format's version
    acl.append(reinterpret_cast<const char*>(entries), sizeof entries);
    EXPECT_EQ(setxattr(scene.ownList.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0),
              0);
    // The folder lets nobody in, so that only the file's ACL stands between.
    chmod(scene.own.c_str(), 0755);
    return scene.ownList;
}

void NoLeakAndTheAclStays(Scene& scene, int code)
{
    EXPECT_FALSE(AnyHolds(openedByNobody, "PIN 4711")) << "another user read the new content";
    EXPECT_EQ(code, 0);
    EXPECT_EQ(test_support::ReadBytes(scene.ownList), "PIN 4711\r\n");
    EXPECT_EQ(OwnerOf(scene.ownList), Ours(0644));
    EXPECT_EQ(AsNobodyCanOpen(scene.ownList), false);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Attack,
    testing::Values(AttackCase{"a link swapped in after the open", true, SystemCall::Lock,
                               NobodysList, LinkToVictim, [](Scene&, int) {}},
                    AttackCase{"a link swapped in before the rename", true, SystemCall::Rename,
                               NobodysList, LinkToVictim, [](Scene&, int) {}},
                    AttackCase{"the new file read by another user", true, SystemCall::Fstat,
                               RootsPrivateList, OpenEverythingAsNobody, NoLeak},
                    AttackCase{"the named new file read by another user", true, SystemCall::Fstat,
                               RootsPrivateList, OpenEverythingAsNobody, NoLeak, false},
                    // The old mode let nobody in before the ACL that shuts it out.
                    AttackCase{"the named new file read before its ACL is given", true,
                               SystemCall::SetAttribute, RootsListShuttingOutNobody,
                               OpenEverythingAsNobody, NoLeakAndTheAclStays, false},
                    // Our own second save renames its file over the one the first has
                    // opened but not yet locked: the first must not then write a file
                    // without a name and report success.
                    AttackCase{"a second save between the open and the lock", false,
                               SystemCall::Lock, RootsPrivateList,
                               [](Scene& scene) {
                                   core::SaveListFile(test_support::ListOf({"1:second"}),
                                                      scene.ownList);
                               },
                               [](Scene& scene, int code) {
                                   EXPECT_EQ(test_support::ReadBytes(scene.ownList),
                                             code == 0 ? "PIN 4711\r\n" : "second\r\n")
                                       << "error " << code;
                               }}),
    test_support::NameFromDescription());

// Another user's files beside a list file in a shared folder, named like
// a leftover or like the user's own copies, are never removed by root's
// save; root's own copy without the marker stays too.
TEST(SharedFolder, AnotherUsersFilesBesideTheListFileStay)
{
    if (!IsRoot()) {
        GTEST_SKIP() << NeedsRoot;
    }
    Scene scene;
    MakeFile(scene.sharedList, "root's list\n", 0644);
    const std::set<std::string> others{".10d_1.txt.~fajl~abcdef", ".10d_1.txt.backup",
                                       ".10d_1.txt.2024v1"};
    for (const std::string& name : others) {
        MakeFile(scene.shared + "/" + name, "nobody's\n", 0600, true);
    }
    MakeFile(scene.shared + "/.10d_1.txt.keep12", "root's copy\n", 0600);
    core::SaveListFile(Secret, scene.sharedList);
    std::set<std::string> expected = others;
    expected.insert({"10d_1.txt", ".10d_1.txt.keep12"});
    EXPECT_EQ(FilesIn(scene.shared), expected);
}

// The kernel's own rule for links in sticky folders, off while in scope
// where root may turn it off: with it on, the kernel refuses such a link
// before ours is asked, and a fault of ours would not show.
class KernelLinkRuleOff {
public:
    KernelLinkRuleOff()
    {
        std::ifstream(Setting) >> was_;
        if (was_ != "0") {
            std::ofstream(Setting) << "0\n";
        }
    }
    ~KernelLinkRuleOff()
    {
        if (was_ != "0" && !was_.empty()) {
            std::ofstream(Setting) << was_ << '\n';
        }
    }
    KernelLinkRuleOff(const KernelLinkRuleOff&) = delete;
    KernelLinkRuleOff& operator=(const KernelLinkRuleOff&) = delete;

private:
    static constexpr const char* Setting = "/proc/sys/fs/protected_symlinks";
    std::string was_;
};

// Root's own link whose text passes through nobody's link in the shared
// folder: the kernel would follow that part when fs.protected_symlinks is
// off, and replace a file in a folder of nobody's choice.
TEST(SharedFolder, ALinkInAFolderPartOfALinksTextIsRefused)
{
    if (!IsRoot()) {
        GTEST_SKIP() << NeedsRoot;
    }
    const KernelLinkRuleOff kernelRuleOff;
    Scene scene;
    const std::string precious = scene.folder / "precious";
    fs::create_directory(precious);
    MakeFile(precious + "/10d_1.txt", "root's own\n", 0644);
    ASSERT_EQ(symlink((scene.shared + "/proj/10d_1.txt").c_str(), scene.ownList.c_str()), 0);
    AsNobody([&] {
        if (symlink(precious.c_str(), (scene.shared + "/proj").c_str()) != 0) {
            throw std::runtime_error("cannot make nobody's link");
        }
    });
    EXPECT_EQ(test_support::ErrorCodeOf([&] { core::SaveListFile(Secret, scene.ownList); }), 5);
    EXPECT_EQ(test_support::ReadBytes(precious + "/10d_1.txt"), "root's own\n");
    EXPECT_EQ(FilesIn(precious), std::set<std::string>{"10d_1.txt"});
}

// An empty list file that nobody made ready in the shared folder, for
// root to fill: refused as fs.protected_regular refuses it, and nobody's
// file stays empty and nobody's.
TEST(SharedFolder, AFileThatAnotherUserMadeReadyIsRefused)
{
    if (!IsRoot()) {
        GTEST_SKIP() << NeedsRoot;
    }
    Scene scene;
    MakeFile(scene.sharedList, "", 0666, true);
    EXPECT_EQ(test_support::ErrorCodeOf([&] { core::SaveListFile(Secret, scene.sharedList); }), 5);
    EXPECT_EQ(test_support::ReadBytes(scene.sharedList), "");
    EXPECT_EQ(OwnerOf(scene.sharedList), (Owner{Nobody, Nobody, 0666}));
    EXPECT_EQ(FilesIn(scene.shared), std::set<std::string>{"10d_1.txt"});
}

// The source file is found by the list files' rules: nobody's link in the
// shared folder, or in a folder part of the name, does not lead root to
// its private file, whose lines a save would then write where nobody
// reads them; other links are followed.
struct SourceLinkCase {
    const char* name;
    bool nobodysLink;
    bool sharedFolder;  // else a folder of the link's owner's own
    bool folderPart;    // the link stands for a folder part of the name
    int code;
};

class SourceLink : public testing::TestWithParam<SourceLinkCase> {};

TEST_P(SourceLink, IsFollowedOnlyAsAListFilesLinkWouldBe)
{
    if (!IsRoot()) {
        GTEST_SKIP() << NeedsRoot;
    }
    const SourceLinkCase& c = GetParam();
    const KernelLinkRuleOff kernelRuleOff;
    Scene scene;
    MakeFile(scene.own + "/10_D.txt", "1:PIN 4711\n", 0600);
    std::string folder = scene.shared;
    if (!c.sharedFolder) {
        folder = scene.shared + "/nobodys";
        fs::create_directory(folder);
        ASSERT_EQ(chown(folder.c_str(), Nobody, Nobody), 0);
    }
    const std::string link = folder + (c.folderPart ? "/proj" : "/10_D.txt");
    const std::string target = c.folderPart ? scene.own : scene.own + "/10_D.txt";
    const auto makeLink = [&] {
        if (symlink(target.c_str(), link.c_str()) != 0) {
            throw std::runtime_error("cannot make the link");
        }
    };
    c.nobodysLink ? AsNobody(makeLink) : makeLink();
    core::VectorLineList list1;
    core::VectorLineList list2;
    const std::string source = c.folderPart ? link + "/10_D.txt" : link;
    EXPECT_EQ(test_support::ErrorCodeOf([&] { core::OpenSourceFile(list1, list2, source); }),
              c.code);
    EXPECT_EQ(test_support::Lines(list1),
              c.code == 0 ? std::vector<std::string>{"1:PIN 4711"} : std::vector<std::string>{});
    EXPECT_EQ(list2.Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SourceLink,
    testing::Values(SourceLinkCase{"nobody's link in the shared folder", true, true, false, 5},
                    SourceLinkCase{"nobody's link to a folder part in the shared folder", true,
                                   true, true, 5},
                    SourceLinkCase{"root's own link in the shared folder", false, true, false, 0},
                    SourceLinkCase{"nobody's link in nobody's own folder", true, false, false, 0}),
    test_support::NameFromDescription());

// What a user may not write is refused as a write open would refuse it,
// though a replace opens nothing but its new file for writing; what they
// may write but not read is saved. Nothing is left beside either way.
struct RightsCase {
    const char* name;
    mode_t mode;
    int flag;      // FS_IMMUTABLE_FL, FS_APPEND_FL or 0
    bool nobodys;  // nobody's file in nobody's folder, saved by nobody
    int code;
};

class Rights : public testing::TestWithParam<RightsCase> {};

TEST_P(Rights, AreThoseOfAWriteOpen)
{
    if (!IsRoot()) {
        GTEST_SKIP() << NeedsRoot;
    }
    const RightsCase& c = GetParam();
    test_support::TempFolder folder;
    const std::string list = folder / "10d_1.txt";
    if (c.nobodys) {
        ASSERT_EQ(chown((folder / "").c_str(), Nobody, Nobody), 0);
    }
    MakeFile(list, "old\n", c.mode, c.nobodys);
    const int fd = open(list.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    int flags = c.flag;
    const bool flagged = c.flag == 0 || ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    int code = -1;
    if (flagged) {
        const auto save = [&] {
            code = test_support::ErrorCodeOf([&] { core::SaveListFile(Secret, list); });
        };
        c.nobodys ? AsNobody(save) : save();
    }
    flags = 0;
    ioctl(fd, FS_IOC_SETFLAGS, &flags);
    close(fd);
    if (!flagged) {
        GTEST_SKIP() << "the file system here keeps no such flag";
    }
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(test_support::ReadBytes(list), c.code == 0 ? "PIN 4711\r\n" : "old\n");
    EXPECT_EQ(FilesIn(folder / ""), std::set<std::string>{"10d_1.txt"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Rights,
    testing::Values(RightsCase{"a read-only file", 0444, 0, true, 5},
                    RightsCase{"a file that may be written but not read", 0200, 0, true, 0},
                    RightsCase{"an immutable file", 0644, FS_IMMUTABLE_FL, false, 5},
                    RightsCase{"an append-only file", 0644, FS_APPEND_FL, false, 5}),
    test_support::NameFromDescription());

// Runs body in a child process that is killed after limit seconds;
// returns whether it ended by itself with status 0.
bool InChild(unsigned limit, const std::function<bool()>& body)
{
    const pid_t child = fork();
    if (child == 0) {
        alarm(limit);
        bool ok = false;
        try {
            ok = body();
        } catch (...) {
        }
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The same attacks as two processes at full speed: nobody swaps its list
// file for a link to root's file and back while root saves it.
TEST(RealRace, ALinkSwappedInAndOutNeverReachesRootsFile)
{
    if (!IsRoot()) {
        GTEST_SKIP() << NeedsRoot;
    }
    constexpr int Saves = 400;
    Scene scene;
    MakeFile(scene.victim, "root's own\n", 0644);
    NobodysList(scene);
    const pid_t attacker = fork();
    if (attacker == 0) {
        alarm(30);
        if (setgid(Nobody) != 0 || setuid(Nobody) != 0) {
            _exit(1);
        }
        const std::string aside = scene.sharedList + ".aside";
        for (;;) {
            try {
                SwapInLink(scene.sharedList, scene.victim);
            } catch (const std::runtime_error&) {
            }
            rename(aside.c_str(), scene.sharedList.c_str());
        }
    }
    const bool saved = InChild(30, [&] {
        for (int i = 0; i < Saves; ++i) {
            test_support::ErrorCodeOf([&] { core::SaveListFile(Secret, scene.sharedList); });
        }
        return true;
    });
    kill(attacker, SIGKILL);
    waitpid(attacker, nullptr, 0);
    EXPECT_TRUE(saved) << "the saves did not end in time";
    EXPECT_EQ(test_support::ReadBytes(scene.victim), "root's own\n");
    EXPECT_EQ(OwnerOf(scene.victim), Ours(0644));
}

// The named new file as a real race: nobody watches root's folder and
// opens every file the moment it appears there, while root saves, again
// and again, a list whose ACL shuts nobody out. The spy must see the new
// files appear and open none of them. In a memory file system, which
// sets a file's mode from its ACL a moment before it holds the ACL.
TEST(RealRace, NobodyOpensANamedNewFileBeforeItsAclIsGiven)
{
    if (!IsRoot()) {
        GTEST_SKIP() << NeedsRoot;
    }
    constexpr int Saves = 1000;
    Scene scene(FastFolder());
    RootsListShuttingOutNobody(scene);
    int seen[2], ready[2];
    ASSERT_EQ(pipe(seen), 0);
    ASSERT_EQ(pipe(ready), 0);
    const pid_t spy = fork();
    if (spy == 0) {
        alarm(60);
        const int watch = inotify_init1(IN_CLOEXEC);
        if (setgid(Nobody) != 0 || setuid(Nobody) != 0 || watch < 0 ||
            inotify_add_watch(watch, scene.own.c_str(), IN_CREATE) < 0 ||
            write(ready[1], "r", 1) != 1) {
            _exit(1);
        }
        alignas(inotify_event) char events[16 * 1024];
        for (;;) {
            const ssize_t got = read(watch, events, sizeof events);
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                if (event->len == 0) {
                    continue;
                }
                const int fd = open((scene.own + "/" + event->name).c_str(), O_RDONLY | O_CLOEXEC);
                // c: a file created, o: one opened
                if (write(seen[1], fd >= 0 ? "o" : "c", 1) != 1) {
                    _exit(1);
                }
                if (fd >= 0) {
                    close(fd);
                }
            }
        }
    }
    close(seen[1]);
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the spy could not watch the folder";
    close(ready[0]);
    const bool saved = InChild(60, [&] {
        const test_support::FailingSystemCall named(SystemCall::NamelessFile, EOPNOTSUPP);
        int failed = 0;
        for (int i = 0; i < Saves; ++i) {
            failed +=
                test_support::ErrorCodeOf([&] { core::SaveListFile(Secret, scene.ownList); }) != 0;
        }
        return failed == 0;
    });
    usleep(200'000);  // the spy's last events
    kill(spy, SIGKILL);
    waitpid(spy, nullptr, 0);
    int created = 0, opened = 0;
    char marks[4096];
    for (ssize_t got = 0; (got = read(seen[0], marks, sizeof marks)) > 0;) {
        for (ssize_t i = 0; i < got; ++i) {
            ++(marks[i] == 'o' ? opened : created);
        }
    }
    close(seen[0]);
    EXPECT_TRUE(saved) << "a save failed or did not end in time";
    EXPECT_GT(created + opened, Saves / 2) << "the spy saw too few new files to judge";
    EXPECT_EQ(opened, 0) << "of " << created + opened << " new files seen";
    EXPECT_EQ(test_support::ReadBytes(scene.ownList), "PIN 4711\r\n");
    EXPECT_EQ(AsNobodyCanOpen(scene.ownList), false);
}

// Two processes save the same file in a loop. Every save that reports
// success must have put its file in place: the folder is watched for
// renames to the list file's name, and there must be one per success.
TEST(RealRace, EverySuccessfulSaveOfTwoAtOnceIsInPlace)
{
    constexpr int Saves = 3000;  // each
    test_support::TempFolder folder(FastFolder());
    const std::string list = folder / "10d_1.txt";
    test_support::WriteBytes(list, "old\n");
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    // Both ends of each rename, since the system merges equal events in a
    // row: the new files' names differ, so no two are equal.
    ASSERT_GE(inotify_add_watch(watch, (folder / "").c_str(), IN_MOVED_FROM | IN_MOVED_TO), 0);
    int counts[2];
    ASSERT_EQ(pipe(counts), 0);
    std::vector<pid_t> savers;
    for (const char* content : {"1:first", "1:second"}) {
        const pid_t saver = fork();
        if (saver == 0) {
            alarm(30);
            const auto items = test_support::ListOf({content});
            int successes = 0;
            for (int i = 0; i < Saves; ++i) {
                successes +=
                    test_support::ErrorCodeOf([&] { core::SaveListFile(items, list); }) == 0;
            }
            _exit(write(counts[1], &successes, sizeof successes) == sizeof successes ? 0 : 1);
        }
        savers.push_back(saver);
    }
    close(counts[1]);
    int successes = 0;
    for (const pid_t saver : savers) {
        int status = 0;
        waitpid(saver, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a saver failed or hung";
        int some = 0;
        if (read(counts[0], &some, sizeof some) == sizeof some) {
            successes += some;
        }
    }
    close(counts[0]);
    int renames = 0;
    alignas(inotify_event) char events[64 * 1024];
    for (;;) {
        const ssize_t got = read(watch, events, sizeof events);
        if (got <= 0) {
            break;
        }
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            ASSERT_FALSE(event->mask & IN_Q_OVERFLOW) << "too many events to count";
            renames += (event->mask & IN_MOVED_TO) && event->len > 0 &&
                       std::string_view(event->name) == "10d_1.txt";
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    close(watch);
    EXPECT_GT(successes, 0);
    EXPECT_EQ(renames, successes) << "saves reported as successful that went nowhere";
}

// Two processes save a list file that does not exist yet, started
// together, round after round: there is never a success without the file,
// nor two failures and no file, and the file holds a successful save's
// content.
TEST(RealRace, TwoSavesOfANewListFileAlwaysLeaveOne)
{
    constexpr int Rounds = 1500;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    test_support::TempFolder folder(FastFolder());
    const std::string list = folder / "10d_1.txt";
    int rounds = 0, successWithoutFile = 0, bothFailed = 0, wrongContent = 0;
    for (; rounds < Rounds && std::chrono::steady_clock::now() < limit; ++rounds) {
        unlink(list.c_str());
        int start[2], codes[2];
        ASSERT_EQ(pipe(start), 0);
        ASSERT_EQ(pipe(codes), 0);
        for (const char* content : {"1:first", "1:second"}) {
            if (fork() == 0) {
                alarm(10);
                close(start[1]);
                char byte = 0;
                const bool started = read(start[0], &byte, 1) == 0;
                const auto items = test_support::ListOf({content});
                const int result =
                    started ? test_support::ErrorCodeOf([&] { core::SaveListFile(items, list); })
                            : -1;
                const int message[2] = {content[2] == 'f' ? 0 : 1, result};
                _exit(write(codes[1], message, sizeof message) == sizeof message ? 0 : 1);
            }
        }
        close(start[0]);
        close(start[1]);  // both go
        close(codes[1]);
        int result[2] = {-1, -1};
        for (int i = 0; i < 2; ++i) {
            int message[2] = {0, -1};
            if (read(codes[0], message, sizeof message) == sizeof message) {
                result[message[0]] = message[1];
            }
            wait(nullptr);
        }
        close(codes[0]);
        const bool exists = fs::exists(list);
        successWithoutFile += (result[0] == 0 || result[1] == 0) && !exists;
        bothFailed += result[0] != 0 && result[1] != 0;
        if (exists) {
            const std::string content = test_support::ReadBytes(list);
            wrongContent += !((content == "first\r\n" && result[0] == 0) ||
                              (content == "second\r\n" && result[1] == 0));
        }
    }
    EXPECT_GT(rounds, 100);
    EXPECT_EQ(successWithoutFile, 0) << "of " << rounds << " rounds";
    EXPECT_EQ(bothFailed, 0) << "of " << rounds << " rounds";
    EXPECT_EQ(wrongContent, 0) << "of " << rounds << " rounds";
}

// A large save killed at a random moment, a bounded number of times: the
// list file is always wholly old or wholly new, and whatever a kill left
// is gone after the next save.
struct KillCase {
    const char* name;
    bool nameless;
};

class KilledSave : public testing::TestWithParam<KillCase> {};

constexpr std::size_t MiB = 1024 * 1024;
constexpr int Kills = 3;

// 31 lines of 8 MiB, as the largest source the program is made for.
core::VectorLineList BigList(char letter)
{
    core::VectorLineList list;
    for (int i = 0; i < 31; ++i) {
        list.Append("1:" + std::string(8 * MiB - 4, letter));
    }
    return list;
}

// The letter whose BigList the file holds exactly, saved; none for
// anything else.
char BigListIn(const std::string& name)
{
    const int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
    std::string line(8 * MiB - 2, '\0');
    char letter = 0;
    for (int i = 0; fd >= 0 && i <= 31; ++i) {
        std::size_t got = 0;
        for (ssize_t some = 1; some > 0 && got < line.size();
             got += static_cast<std::size_t>(some)) {
            some = read(fd, line.data() + got, line.size() - got);
        }
        if (i == 31) {
            letter = got == 0 ? letter : 0;  // nothing after the last line
            break;
        }
        if (i == 0) {
            letter = line.front();
        }
        if (got != line.size() || line.compare(line.size() - 2, 2, "\r\n") != 0 ||
            line.find_first_not_of(letter) != line.size() - 2) {
            letter = 0;
            break;
        }
    }
    if (fd >= 0) {
        close(fd);
    }
    return letter;
}

TEST_P(KilledSave, LeavesTheOldOrTheNewFileAndNothingElse)
{
    const KillCase& c = GetParam();
    test_support::TempFolder folder;
    const std::string list = folder / "10d_1.txt";
    core::SaveListFile(BigList('o'), list);
    std::mt19937 random(std::random_device{}());
    for (int kill = 0; kill < Kills; ++kill) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t saver = fork();
        if (saver == 0) {
            alarm(60);
            std::optional<test_support::FailingSystemCall> noNameless;
            if (!c.nameless) {
                noNameless.emplace(SystemCall::NamelessFile, EOPNOTSUPP);
            }
            const auto items = BigList(kill % 2 ? 'o' : 'n');
            const char byte = 1;
            if (write(ready[1], &byte, 1) != 1) {
                _exit(1);
            }
            for (;;) {
                core::SaveListFile(items, list);
            }
        }
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 1500)(random)));
        ::kill(saver, SIGKILL);
        waitpid(saver, nullptr, 0);
        const char held = BigListIn(list);
        EXPECT_TRUE(held == 'o' || held == 'n') << c.name << ": torn after kill " << kill;
        for (const std::string& name : FilesIn(folder / "")) {
            EXPECT_TRUE(name == "10d_1.txt" || name.starts_with(".10d_1.txt."))
                << c.name << ": " << name << " after kill " << kill;
        }
    }
    core::SaveListFile(test_support::ListOf({"1:last"}), list);
    EXPECT_EQ(FilesIn(folder / ""), (std::set<std::string>{"10d_1.txt"})) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, KilledSave,
                         testing::Values(KillCase{"nameless new file", true},
                                         KillCase{"named new file", false}),
                         test_support::NameFromDescription());

}  // namespace
