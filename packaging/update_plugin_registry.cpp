// Writes the GStreamer plugin registry that the player's users share, so that no user's first start
// builds one of its own: run as root by the package on installation and whenever a package changes
// GStreamer's plugin folder. GStreamer scans the system's plugins into a new file beside the
// registry, as it does for a user's first start, which then takes the registry's place at once,
// readable by all: a player starting meanwhile reads the old registry or the new one, whole.
// With --user, writes the calling user's own registry where GStreamer keeps it, from the user's
// own environment, as the user's first start would: run by an installation into the user's home.
//   update-plugin-registry [REGISTRY | --user]

#include <gst/gst.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#ifndef ZELVAR_SHARED_PLUGIN_REGISTRY
#error "ZELVAR_SHARED_PLUGIN_REGISTRY must name the registry that the package keeps"
#endif

extern char** environ;

namespace
{
    // GStreamer writes the registry it is given (or the user's own) as it starts, where it finds
    // none or finds it stale.
    bool startGStreamer()
    {
        GError* initError = nullptr;
        if (gst_init_check(nullptr, nullptr, &initError))
            return true;
        std::fprintf(stderr, "update-plugin-registry: GStreamer does not start: %s\n",
                     initError ? initError->message : "no reason given");
        return false;
    }

    int writeUserRegistry()
    {
        // Another user's home (an installation into one's home under sudo) would be left with a
        // registry that its user cannot write again.
        const char* home = std::getenv("HOME");
        struct stat homeStatus = {};
        if (!home || ::stat(home, &homeStatus) != 0 || homeStatus.st_uid != ::geteuid())
        {
            std::fprintf(stderr, "update-plugin-registry: %s is not this user's home\n", home ? home : "HOME");
            return 1;
        }
        return startGStreamer() ? 0 : 1;
    }
}

int main(int argc, char* argv[])
{
    if (argc > 1 && std::strcmp(argv[1], "--user") == 0)
        return writeUserRegistry();
    const std::filesystem::path registry = argc > 1 ? argv[1] : ZELVAR_SHARED_PLUGIN_REGISTRY;
    const std::filesystem::path written = registry.string() + ".new";
    std::error_code error;
    std::filesystem::create_directories(registry.parent_path(), error);
    if (!error)
        std::filesystem::permissions(registry.parent_path(), std::filesystem::perms(0755), error);
    if (error)
    {
        std::fprintf(stderr, "update-plugin-registry: %s: %s\n", registry.parent_path().c_str(),
                     error.message().c_str());
        return 1;
    }
    std::filesystem::remove(written, error);

    // The system's plugins alone: none from the environment of whoever runs it, none of their own.
    std::vector<std::string> gstreamerVariables;
    for (char** variable = environ; *variable; ++variable)
    {
        if (std::strncmp(*variable, "GST_", 4) == 0)
            gstreamerVariables.emplace_back(*variable, std::strcspn(*variable, "="));
    }
    for (const std::string& name : gstreamerVariables)
        ::unsetenv(name.c_str());
    ::setenv("XDG_DATA_HOME", registry.parent_path().c_str(), 1);
    ::setenv("GST_REGISTRY_1_0", written.c_str(), 1);

    if (!startGStreamer())
        return 1;
    if (::chmod(written.c_str(), 0644) != 0 || std::rename(written.c_str(), registry.c_str()) != 0)
    {
        std::fprintf(stderr, "update-plugin-registry: %s: %s\n", written.c_str(), std::strerror(errno));
        std::filesystem::remove(written, error);
        return 1;
    }
    return 0;
}
