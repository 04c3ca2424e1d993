#pragma once

#include <QString>

#include <functional>

#include <sys/types.h>

// GStreamer's first start in a home builds the user's plugin registry: it loads every plugin of
// the system in a helper process (0.37 s here), on the thread that first initialises GStreamer,
// before any media player can be made. The package keeps a registry for every user instead
// (`update-plugin-registry`, run as root on installation and whenever a package changes GStreamer's
// plugin folder); without one, GStreamer starts on a thread of its own as the program starts, so
// that the registry's build overlaps the interface's load. GStreamer's own initialisation lock
// holds back any other thread that initialises it meanwhile (Qt's back end does, as it makes its
// first video sink).
//
// Threads: useSharedRegistry() and begin() on the GUI thread; wait() on any thread.
namespace Vestiq::MediaBackendStart
{
    // The registry that the package keeps, and what it must be trusted as.
    struct SharedRegistry
    {
        QString path;
        // GStreamer's plugin folder, which the registry describes: it must be newer.
        QString pluginFolder;
        // The registry and its folder belong to this user (root), and no one else may write them.
        uid_t owner = 0;
        // Who reads it: its owner keeps a registry of their own, since GStreamer rewrites the one
        // it reads wherever it can and finds a plugin changed (one whose dependencies name the
        // home), readable by that user alone.
        uid_t user = 0;
    };

    // The one the package keeps.
    SharedRegistry packageRegistry();

    // Why this start cannot use the shared registry (as GStreamer's own plugin folder is trusted):
    // GStreamer's registry or plugin paths are set in the environment; the user has plugins of
    // their own (under `userPluginFolder`), which it does not hold; the user is its owner; it is
    // missing, not a file, not the owner's or writable by others, in a folder that is not the
    // owner's or writable by others, not readable; or older than the plugin folder, which a package
    // changed since. Empty when it can: GStreamer
    // still checks each plugin that it lists against the plugin's file and scans any that changed.
    QString sharedRegistryProblem(const SharedRegistry& shared, const QString& userPluginFolder);

    // Points GStreamer at the shared registry when this start can use it, and says so in the log;
    // else leaves the user's own. Before begin().
    void useSharedRegistry(const SharedRegistry& shared);

    // Initialises GStreamer on a thread of its own, then runs `then` there. Once; later calls do
    // nothing.
    void begin(std::function<void()> then);

    // Until what begin() started has finished; at once when nothing was started. Media players are
    // made after it (MediaPlayerRelease::make waits), and the program does not end before it.
    void wait();
}
