#include "StalledReads.h"

#include <QFile>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>

#include <dlfcn.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
    using ReadFunction = ssize_t (*)(int, void*, size_t);

    std::atomic<bool> stalling = false;
    std::atomic<bool> stallingParser = false;
    dev_t stalledDevice = 0;
    ino_t stalledInode = 0;
    std::atomic<int> held = 0;
    std::mutex releaseMutex;
    std::condition_variable released;

    ReadFunction systemRead()
    {
        static const auto function = reinterpret_cast<ReadFunction>(dlsym(RTLD_NEXT, "read"));
        return function;
    }

    // Qt names its pool threads so; the parser's reader threads, started by them, inherit the name.
    bool onParserThread()
    {
        char name[16] = {};
        ::prctl(PR_GET_NAME, name);
        return std::strcmp(name, "Thread (pooled)") == 0;
    }

    bool isStalledFile(int fd)
    {
        struct stat status = {};
        return ::fstat(fd, &status) == 0 && status.st_dev == stalledDevice && status.st_ino == stalledInode;
    }
}

extern "C" ssize_t read(int fd, void* buffer, size_t size)
{
    if (stalling.load() && isStalledFile(fd) && ::gettid() != ::getpid()
        && (stallingParser.load() || !onParserThread()))
    {
        ++held;
        std::unique_lock lock(releaseMutex);
        released.wait(lock, [] { return !stalling.load(); });
    }
    return systemRead()(fd, buffer, size);
}

StalledReads::StalledReads(const QString& path, Readers readers)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return;
    stalledDevice = status.st_dev;
    stalledInode = status.st_ino;
    held = 0;
    stallingParser = readers == Readers::All;
    stalling = true;
}

StalledReads::~StalledReads() { release(); }

void StalledReads::release()
{
    {
        const std::lock_guard lock(releaseMutex);
        stalling = false;
    }
    released.notify_all();
}

int StalledReads::heldReads() { return held; }
