/*
 * Holds chosen reads of one file until told to let them go. The constructor records the file's
 * device and inode and turns stalling on; read() checks calls against that shared state, parks
 * matching ones on a condition variable, then passes them to the system's read(). release(), which
 * the destructor also runs, ends the wait.
 */
#include "StalledReads.h"

#include <QFile>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>

#include <dlfcn.h>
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
        // RTLD_NEXT skips this executable's own read(), which would otherwise call itself without
        // end.
        static const auto function = reinterpret_cast<ReadFunction>(dlsym(RTLD_NEXT, "read"));
        return function;
    }

    // The media back end reads the file through GStreamer's file source, which calls read() from
    // its plugin's own library; the parser reads through QFile and the standard library's
    // streams, whichever thread they run on.
    bool calledByMediaBackEnd(const void* caller)
    {
        Dl_info library = {};
        return ::dladdr(caller, &library) != 0 && library.dli_fname != nullptr
            && std::strstr(library.dli_fname, "/gstreamer-1.0/") != nullptr;
    }

    bool isStalledFile(int fd)
    {
        struct stat status = {};
        return ::fstat(fd, &status) == 0 && status.st_dev == stalledDevice && status.st_ino == stalledInode;
    }
}

extern "C" ssize_t read(int fd, void* buffer, size_t size)
{
    // The main thread's id equals the process id, so it never waits here.
    if (stalling.load() && isStalledFile(fd) && ::gettid() != ::getpid()
        && (stallingParser.load() || calledByMediaBackEnd(__builtin_return_address(0))))
    {
        // Counted before the wait, so heldReads() includes reads still blocked.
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
    // Set last: a thread that sees true also sees the device and inode stored above.
    stalling = true;
}

StalledReads::~StalledReads() { release(); }

void StalledReads::release()
{
    {
        // Without the lock, a reader between testing the flag and sleeping could miss the wake-up.
        const std::lock_guard lock(releaseMutex);
        stalling = false;
    }
    released.notify_all();
}

int StalledReads::heldReads() { return held; }
