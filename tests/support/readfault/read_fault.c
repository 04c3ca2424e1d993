// Makes reads of one file fail, come up short or stall, for tests of what a bad disk does. It is
// preloaded (LD_PRELOAD) into the process under test and acts only on files whose path holds a
// fault mark; every other read passes through untouched. The fault covers the bytes from offset N
// on, or with "-M" only those before offset M:
//   "fault-eio@N[-M]"      a read that reaches those bytes fails with EIO;
//   "fault-short@N[-M]"    the file seems to end at N: a read that reaches N stops there, and one
//                          that starts on those bytes gives nothing;
//   "fault-stallMS@N[-M]"  a read that reaches those bytes first sleeps MS milliseconds;
//   "fault-stallMS:NAME@N[-M]" the same, only for reads made by threads named NAME.
// A rename or a link onto a path that holds "fault-rename" fails with EIO, as on a disk that went
// away: a file saved in its place never takes that path.
// A test finds how many reads sleep in a stall now with dlsym("read_fault_stalled_reads"); another
// process, from the file that READ_FAULT_STALL_NOTICE names, which gains a byte as each stall
// begins. A
// process that cleans up its static objects while a read still sleeps destroys them under a
// thread that may yet use them: it is said on standard error.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <limits.h>
#include <stdio.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

enum Mode
{
    kNone,
    kFail,
    kShort,
    kStall
};

struct Fault
{
    enum Mode mode;
    long long offset;
    long long end; // the first byte after the fault
    long stallMs;
    char thread[16]; // the only thread whose reads stall; any when empty
};

static int stalledReads;

int read_fault_stalled_reads(void) { return __atomic_load_n(&stalledReads, __ATOMIC_SEQ_CST); }

__attribute__((destructor)) static void reportStalledReads(void)
{
    const int stalled = read_fault_stalled_reads();
    if (stalled > 0)
        fprintf(stderr, "read_fault: static objects cleaned up while %d stalled reads still wait\n", stalled);
}

// Tells a test in another process that a read sleeps now.
static void noticeStall(void)
{
    const char* notice = getenv("READ_FAULT_STALL_NOTICE");
    if (!notice || !*notice)
        return;
    const int fd = open(notice, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    const char stalled = 's';
    if (write(fd, &stalled, 1) < 0)
        perror("read_fault: the stall notice");
    close(fd);
}

static int onStalledThread(const struct Fault* fault)
{
    char name[16] = { 0 };
    return fault->thread[0] == '\0' || (prctl(PR_GET_NAME, name) == 0 && strcmp(name, fault->thread) == 0);
}

static struct Fault faultOf(int fd)
{
    struct Fault fault = { kNone, 0, LLONG_MAX, 0, { 0 } };
    char link[64];
    char path[PATH_MAX];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, path, sizeof path - 1);
    if (length <= 0)
        return fault;
    path[length] = '\0';
    const char* mark = strstr(path, "fault-");
    if (!mark)
        return fault;
    if (sscanf(mark, "fault-eio@%lld-%lld", &fault.offset, &fault.end) >= 1)
        fault.mode = kFail;
    else if (sscanf(mark, "fault-short@%lld-%lld", &fault.offset, &fault.end) >= 1)
        fault.mode = kShort;
    else if (sscanf(mark, "fault-stall%ld:%15[^@]@%lld-%lld", &fault.stallMs, fault.thread, &fault.offset, &fault.end)
                 >= 3
             || sscanf(mark, "fault-stall%ld@%lld-%lld", &fault.stallMs, &fault.offset, &fault.end) >= 2)
        fault.mode = kStall;
    return fault;
}

// How many of `count` bytes at `at` the read may deliver; -1 (errno set) when it fails.
static ssize_t allowed(int fd, off_t at, size_t count)
{
    const struct Fault fault = faultOf(fd);
    if (fault.mode == kNone || at < 0 || (long long)at + (long long)count <= fault.offset || at >= fault.end)
        return (ssize_t)count;
    switch (fault.mode)
    {
    case kFail:
        errno = EIO;
        return -1;
    case kShort:
        return at >= fault.offset ? 0 : (ssize_t)(fault.offset - at);
    case kStall:
    {
        if (!onStalledThread(&fault))
            return (ssize_t)count;
        const struct timespec pause = { fault.stallMs / 1000, (fault.stallMs % 1000) * 1000000L };
        __atomic_add_fetch(&stalledReads, 1, __ATOMIC_SEQ_CST);
        noticeStall();
        nanosleep(&pause, NULL);
        __atomic_sub_fetch(&stalledReads, 1, __ATOMIC_SEQ_CST);
        return (ssize_t)count;
    }
    default:
        return (ssize_t)count;
    }
}

ssize_t read(int fd, void* buffer, size_t count)
{
    static ssize_t (*real)(int, void*, size_t);
    if (!real)
        real = (ssize_t(*)(int, void*, size_t))dlsym(RTLD_NEXT, "read");
    const int saved = errno;
    const off_t at = lseek(fd, 0, SEEK_CUR);
    errno = saved;
    const ssize_t granted = at < 0 ? (ssize_t)count : allowed(fd, at, count);
    if (granted <= 0 && count > 0)
        return granted;
    return real(fd, buffer, (size_t)granted);
}

static ssize_t faultyPread(ssize_t (*real)(int, void*, size_t, off_t), int fd, void* buffer, size_t count,
                           off_t at)
{
    const ssize_t granted = allowed(fd, at, count);
    if (granted <= 0 && count > 0)
        return granted;
    return real(fd, buffer, (size_t)granted, at);
}

ssize_t pread(int fd, void* buffer, size_t count, off_t at)
{
    static ssize_t (*real)(int, void*, size_t, off_t);
    if (!real)
        real = (ssize_t(*)(int, void*, size_t, off_t))dlsym(RTLD_NEXT, "pread");
    return faultyPread(real, fd, buffer, count, at);
}

ssize_t pread64(int fd, void* buffer, size_t count, off_t at)
{
    static ssize_t (*real)(int, void*, size_t, off_t);
    if (!real)
        real = (ssize_t(*)(int, void*, size_t, off_t))dlsym(RTLD_NEXT, "pread64");
    return faultyPread(real, fd, buffer, count, at);
}

static int commitFails(const char* to)
{
    if (!strstr(to, "fault-rename"))
        return 0;
    errno = EIO;
    return 1;
}

int rename(const char* from, const char* to)
{
    static int (*real)(const char*, const char*);
    if (!real)
        real = (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "rename");
    return commitFails(to) ? -1 : real(from, to);
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to)
{
    static int (*real)(int, const char*, int, const char*);
    if (!real)
        real = (int (*)(int, const char*, int, const char*))dlsym(RTLD_NEXT, "renameat");
    return commitFails(to) ? -1 : real(fromFolder, from, toFolder, to);
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags)
{
    static int (*real)(int, const char*, int, const char*, unsigned int);
    if (!real)
        real = (int (*)(int, const char*, int, const char*, unsigned int))dlsym(RTLD_NEXT, "renameat2");
    return commitFails(to) ? -1 : real(fromFolder, from, toFolder, to, flags);
}

int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags)
{
    static int (*real)(int, const char*, int, const char*, int);
    if (!real)
        real = (int (*)(int, const char*, int, const char*, int))dlsym(RTLD_NEXT, "linkat");
    return commitFails(to) ? -1 : real(fromFolder, from, toFolder, to, flags);
}
