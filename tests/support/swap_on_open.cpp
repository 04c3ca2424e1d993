// Renames other files over a path as the file at that path is opened, one per opening, as a
// program on a shared folder can do to a player that opens a file by its path more than once:
//
//   swap_on_open PATH REPLACEMENT...
//
// The Nth opening renames the Nth replacement over the path. Prints "watching" once the watch is
// in place and "opened N" after the Nth rename; ends after the last one (exit 0), or when nothing
// opens the file for 60 seconds (exit 1).
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: %s PATH REPLACEMENT...\n", argv[0]);
        return 2;
    }
    const std::string path = argv[1];
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);

    const int watch = inotify_init1(IN_CLOEXEC);
    if (watch < 0 || inotify_add_watch(watch, folder.c_str(), IN_OPEN) < 0)
    {
        std::fprintf(stderr, "cannot watch %s: %s\n", folder.c_str(), std::strerror(errno));
        return 2;
    }
    std::printf("watching\n");
    std::fflush(stdout);

    int next = 2;
    alignas(inotify_event) char buffer[4096];
    while (next < argc)
    {
        pollfd ready { watch, POLLIN, 0 };
        if (poll(&ready, 1, 60000) <= 0)
            return 1;
        const ssize_t count = read(watch, buffer, sizeof buffer);
        for (ssize_t at = 0; at < count && next < argc;)
        {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += ssize_t(sizeof(inotify_event) + event->len);
            if (event->len == 0 || name != event->name)
                continue;
            if (std::rename(argv[next], path.c_str()) != 0)
            {
                std::fprintf(stderr, "cannot rename %s: %s\n", argv[next], std::strerror(errno));
                return 2;
            }
            std::printf("opened %d\n", next - 1);
            std::fflush(stdout);
            ++next;
        }
    }
    return 0;
}
