// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// One round of power_cut.sh: a save through the core on a file system
// that is stopped under it as a power cut stops it, then mounted again.
// The folder MOUNT/case is made afresh (holding an old list file with the
// bytes of FILE, and a second name of it, where asked) and synced; then
// the list in NEW (its bytes as the list file is to hold them, lines
// ending in CR LF) is saved as the program saves it, as "10d_1.txt" in
// the folder it runs in. The cut is the shutdown ioctl (ext4's
// EXT4_IOC_SHUTDOWN, xfs's XFS_IOC_GOINGDOWN) with nothing flushed, not
// even the log, on the mount: right after the save ("after"), or just
// before the save's system call of index N ("before:N", through the seam
// of FailingSystemCall.h; the save then goes on and fails or not);
// "none" saves without a cut. Then the file system is unmounted and
// DEVICE mounted again on MOUNT (as TYPE), which replays its log as the
// next boot would (a mount that joins the stopped file system, still held
// elsewhere, is tried again); the caller judges the folder. Mounting
// here, not with mount(8), keeps a round short: starting a program costs
// more than the kernel's mount on a small virtual machine.
// "named" makes the save take a named new file (no O_TMPFILE).
// "user:UID" saves as that user and group in a child, in a folder that
// is the user's, mode 0333 (it may write and enter it, not read it); the
// root parent cuts right after the child is done: "after" only.
// WHEN "shutdown" only cuts and mounts again.
// Prints a line per step:
//   save CODE [TEXT]  the save's outcome, 0 for success
//   calls K           how many system calls the save made through the seam
//   call I NAME       each of them, in order
//   cut before N | cut after | cut never | cut refused ERRNO TEXT
//   mount again ...   only where mounting again took several attempts or failed
// and exits 0 whatever the save did; 3 where the cut was refused or never
// came, 4 where the file system did not mount again, 2 on a usage error.
// Usage: PowerCutProbe MOUNT DEVICE TYPE NEW WHEN [old:FILE] [second-name] [named] [user:UID]
//        PowerCutProbe MOUNT DEVICE TYPE shutdown
#include "FailingSystemCall.h"
#include "InOutError.h"
#include "LineFiles.h"
#include "LineList.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using test_support::SystemCall;

// The shutdown ioctl that ext4, xfs and newer btrfs serve, and its flag
// that flushes nothing, not even the log: what a power cut leaves.
constexpr unsigned long Shutdown = _IOR('X', 125, std::uint32_t);
constexpr std::uint32_t NoLogFlush = 2;

constexpr char ListName[] = "10d_1.txt";

struct Round {
    std::string mount;
    std::string device;
    std::string type;
    std::string newFile;
    std::string when;
    std::optional<std::string> oldFile;
    bool secondName = false;
    bool named = false;
    std::optional<uid_t> user;
};

std::string BytesOf(const std::string& path)
{
    std::ifstream input(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(input), {}};
}

// 0, or the errno of the refusal.
int Cut(int mount)
{
    std::uint32_t flags = NoLogFlush;
    return ioctl(mount, Shutdown, &flags) == 0 ? 0 : errno;
}

void SayRefused(int error)
{
    std::printf("cut refused %d %s\n", error, std::strerror(error));
}

// The list whose save writes exactly these bytes: each line with a
// prefix of two characters, which the save leaves out, and no line end.
core::VectorLineList ListWriting(const std::string& bytes)
{
    core::VectorLineList list;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", at);
        if (end == std::string::npos) {
            break;
        }
        list.Append("1 " + bytes.substr(at, end - at));
        at = end + 2;
    }
    return list;
}

// The folder before the save, on the disk: what a cut leaves of the
// round before is gone.
bool Prepare(const Round& round, const fs::path& folder, int mount)
{
    std::error_code error;
    fs::remove_all(folder, error);
    if (error || mkdir(folder.c_str(), 0755) != 0) {
        return false;
    }
    const fs::path list = folder / ListName;
    if (round.oldFile) {
        std::ofstream(list, std::ios::binary) << BytesOf(*round.oldFile);
        if (chmod(list.c_str(), 0640) != 0) {
            return false;
        }
    }
    if (round.secondName && link(list.c_str(), (folder / "second name").c_str()) != 0) {
        return false;
    }
    if (round.user) {
        const uid_t user = *round.user;
        if ((round.oldFile && chown(list.c_str(), user, user) != 0) ||
            chown(folder.c_str(), user, user) != 0 || chmod(folder.c_str(), 0333) != 0) {
            return false;
        }
    }
    return syncfs(mount) == 0;
}

// The save's outcome: 0, or the error's code and text.
void SaveAndSay(const core::VectorLineList& list)
{
    try {
        core::SaveListFile(list, ListName);
        std::printf("save 0\n");
    } catch (const core::EInOutError& error) {
        std::printf("save %d %s\n", error.ErrorCode(), error.what());
    }
    std::fflush(stdout);
}

void SayCalls(const std::vector<std::string>& calls)
{
    std::printf("calls %zu\n", calls.size());
    for (std::size_t at = 0; at < calls.size(); ++at) {
        std::printf("call %zu %s\n", at, calls[at].c_str());
    }
}

// Saves through the seam, with the cut before call N where asked; the
// calls it made. Sets cut: -1 where call N never came, else 0 or the
// errno of the refusal.
std::vector<std::string> Save(const Round& round, const core::VectorLineList& list, int mount,
                              int& cut)
{
    std::optional<test_support::FailingSystemCall> noNameless;
    if (round.named) {
        noNameless.emplace(SystemCall::NamelessFile, EOPNOTSUPP);
    }
    test_support::CallPlan plan;
    if (round.when.starts_with("before:")) {
        plan.at = std::stoi(round.when.substr(7));
        plan.action = [&] { cut = Cut(mount); };
    }
    const test_support::CallAtIndex seam(plan);
    SaveAndSay(list);
    return seam.Calls();
}

// As the user, in a child; 0 where the child ran to its end.
int SaveAsUser(const core::VectorLineList& list, uid_t user)
{
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        if (setgroups(0, nullptr) != 0 || setresgid(user, user, user) != 0 ||
            setresuid(user, user, user) != 0) {
            std::perror("PowerCutProbe: becoming the user");
            _exit(2);
        }
        SaveAndSay(list);
        _exit(0);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
                   WEXITSTATUS(status) == 0
               ? 0
               : 2;
}

// Whether the mount read the file system afresh from the device: a mount
// that joined the stopped one, which something still held (a copy of the
// mount in a mount namespace made meanwhile), fails its sync.
bool MountedAfresh(const std::string& mount)
{
    const int fd = open(mount.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool afresh = fd >= 0 && syncfs(fd) == 0;
    if (fd >= 0) {
        close(fd);
    }
    return afresh;
}

// Unmounts and mounts the device again, until it is read afresh (up to
// five seconds); 0, the errno of the failure, or -1 where every mount
// joined the stopped file system.
int MountAgain(const Round& round)
{
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (attempt > 0) {
            usleep(100 * 1000);
        }
        if (umount2(round.mount.c_str(), 0) != 0 ||
            ::mount(round.device.c_str(), round.mount.c_str(), round.type.c_str(), 0, nullptr) !=
                0) {
            return errno;
        }
        if (MountedAfresh(round.mount)) {
            if (attempt > 0) {
                std::printf("mount again afresh at attempt %d\n", attempt + 1);
            }
            return 0;
        }
    }
    return -1;
}

// Cuts (where asked), then unmounts and mounts the device again. Returns
// the exit status.
int RunRound(const Round& round)
{
    const int mount = open(round.mount.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (mount < 0) {
        std::perror(round.mount.c_str());
        return 2;
    }
    int status = 0;
    if (round.when == "shutdown") {
        if (const int error = Cut(mount)) {
            SayRefused(error);
            status = 3;
        }
    } else {
        const fs::path folder = fs::path(round.mount) / "case";
        if (!Prepare(round, folder, mount) || chdir(folder.c_str()) != 0) {
            std::perror("PowerCutProbe: preparing the folder");
            return 2;
        }
        const core::VectorLineList list = ListWriting(BytesOf(round.newFile));
        int cut = -1;
        if (round.user) {
            status = SaveAsUser(list, *round.user);
        } else {
            SayCalls(Save(round, list, mount, cut));
        }
        if (round.when == "after") {
            cut = Cut(mount);
            if (cut == 0) {
                std::printf("cut after\n");
            }
        } else if (round.when.starts_with("before:") && cut == 0) {
            std::printf("cut before %s\n", round.when.substr(7).c_str());
        }
        if (cut > 0) {
            SayRefused(cut);
            status = 3;
        } else if (cut < 0 && round.when != "none") {
            std::printf("cut never\n");
            status = 3;
        }
    }
    close(mount);
    const int error = chdir("/") != 0 ? errno : MountAgain(round);
    if (error < 0) {
        std::printf("mount again joined the stopped file system, held elsewhere\n");
    } else if (error != 0) {
        std::printf("mount again failed %d %s\n", error, std::strerror(error));
    }
    return error != 0 ? 4 : status;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const auto usage = [&] {
        std::fprintf(stderr,
                     "Usage: %s MOUNT DEVICE TYPE NEW after|before:N|none [old:FILE] "
                     "[second-name] [named] [user:UID]\n"
                     "       %s MOUNT DEVICE TYPE shutdown\n",
                     argv[0], argv[0]);
        return 2;
    };
    if (arguments.size() < 4) {
        return usage();
    }
    Round round;
    round.mount = arguments[0];
    round.device = arguments[1];
    round.type = arguments[2];
    if (arguments[3] == "shutdown") {
        round.when = "shutdown";
        return arguments.size() == 4 ? RunRound(round) : usage();
    }
    if (arguments.size() < 5) {
        return usage();
    }
    round.newFile = arguments[3];
    round.when = arguments[4];
    for (std::size_t at = 5; at < arguments.size(); ++at) {
        const std::string_view option = arguments[at];
        if (option.starts_with("old:")) {
            round.oldFile = std::string(option.substr(4));
        } else if (option == "second-name") {
            round.secondName = true;
        } else if (option == "named") {
            round.named = true;
        } else if (option.starts_with("user:")) {
            round.user = static_cast<uid_t>(std::stoul(std::string(option.substr(5))));
        } else {
            return usage();
        }
    }
    const bool known = round.when == "after" || round.when == "none" ||
                       (round.when.starts_with("before:") && !round.user);
    if (!known || (round.user && round.named)) {
        return usage();
    }
    return RunRound(round);
}
