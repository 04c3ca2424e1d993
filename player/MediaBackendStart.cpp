/*
 * Initialises GStreamer on a background thread and, beforehand, decides whether its plugin
 * registry comes from a shared file. useSharedRegistry() runs the checks of
 * sharedRegistryProblem() and, when none objects, sets an environment variable that GStreamer
 * reads while it initialises, so the call has to come before begin(). begin() leaves its thread in
 * one atomic pointer, through which wait() finds it and blocks until both the initialisation and
 * the callback are done.
 */
#include "MediaBackendStart.h"

#include <platform/ThreadSignalStack.h>

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <gst/gst.h>

#ifndef ZELVAR_SHARED_PLUGIN_REGISTRY
#error "ZELVAR_SHARED_PLUGIN_REGISTRY must name the registry that the package keeps"
#endif

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <utility>

namespace Vestiq::MediaBackendStart
{
    namespace
    {
        // (Not QThread::create, which runs its function through std::async: the call_once of that
        // links the dynamic loader by name.)
        class Start : public QThread
        {
        public:
            explicit Start(std::function<void()> then) : m_then(std::move(then)) {}

        protected:
            void run() override
            {
                Platform::useSignalStack();
                gst_init(nullptr, nullptr);
                // Calling an empty function would throw, so begin() may be given none.
                if (m_then)
                    m_then();
            }

        private:
            const std::function<void()> m_then;
        };

        // Never destroyed: the program's end waits for it to finish instead.
        std::atomic<QThread*> started = nullptr;

        // Whether the entry (not followed if a link) is of the kind, the owner's, and writable by
        // no one else.
        bool ownedAlone(const QString& path, mode_t kind, uid_t owner, struct stat& status)
        {
            // lstat reports a link as a link, whose type matches neither kind asked for here. Mode
            // 0644 passes, having no write bit for group or others; 0664 leaves 0020 and fails.
            // The caller gets the times in `status`.
            return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && (status.st_mode & S_IFMT) == kind
                && status.st_uid == owner && (status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
        }

        bool newerOrSame(const struct stat& one, const struct stat& other)
        {
            // Nanoseconds decide only within the same second, and equal times pass: 100 s + 900 ns
            // against 101 s + 0 ns is false.
            return one.st_mtim.tv_sec != other.st_mtim.tv_sec ? one.st_mtim.tv_sec > other.st_mtim.tv_sec
                                                              : one.st_mtim.tv_nsec >= other.st_mtim.tv_nsec;
        }
    }

    SharedRegistry packageRegistry()
    {
        return { QStringLiteral(ZELVAR_SHARED_PLUGIN_REGISTRY), QStringLiteral(ZELVAR_GSTREAMER_PLUGIN_FOLDER), 0,
                 ::geteuid() };
    }

    QString sharedRegistryProblem(const SharedRegistry& shared, const QString& userPluginFolder)
    {
        for (const char* variable : { "GST_REGISTRY", "GST_REGISTRY_1_0", "GST_PLUGIN_PATH", "GST_PLUGIN_PATH_1_0",
                                      "GST_PLUGIN_SYSTEM_PATH", "GST_PLUGIN_SYSTEM_PATH_1_0" })
        {
            // A variable set to an empty value counts too.
            if (qEnvironmentVariableIsSet(variable))
                return QStringLiteral("%1 is set").arg(QLatin1String(variable));
        }
        if (QFileInfo::exists(userPluginFolder))
            return QStringLiteral("the user has plugins of their own in %1").arg(userPluginFolder);
        if (shared.user == shared.owner)
            return QStringLiteral("its owner keeps a registry of their own");
        struct stat registry = {}, folder = {}, plugins = {};
        if (!ownedAlone(shared.path, S_IFREG, shared.owner, registry))
            return QStringLiteral("%1 is missing, not a file, or not its owner's alone").arg(shared.path);
        // Whoever can write the folder could replace the file in it, whatever the file's own mode.
        if (!ownedAlone(QFileInfo(shared.path).path(), S_IFDIR, shared.owner, folder))
            return QStringLiteral("the folder of %1 is not its owner's alone").arg(shared.path);
        if (::access(QFile::encodeName(shared.path).constData(), R_OK) != 0)
            return QStringLiteral("%1 cannot be read").arg(shared.path);
        // Follows a link, unlike the checks above, so the time compared is the folder's own.
        if (::stat(QFile::encodeName(shared.pluginFolder).constData(), &plugins) != 0)
            return QStringLiteral("there is no plugin folder %1").arg(shared.pluginFolder);
        if (!newerOrSame(registry, plugins))
            return QStringLiteral("%1 is older than the plugin folder %2").arg(shared.path, shared.pluginFolder);
        return {};
    }

    void useSharedRegistry(const SharedRegistry& shared)
    {
        // Where GStreamer looks for a user's plugins.
        const QString userPlugins = QFile::decodeName(g_get_user_data_dir()) + QStringLiteral("/gstreamer-1.0/plugins");
        // The user's own, as GStreamer has it, goes unsaid.
        if (!sharedRegistryProblem(shared, userPlugins).isEmpty())
            return;
        // A second call finds this variable set and changes nothing.
        qputenv("GST_REGISTRY_1_0", QFile::encodeName(shared.path));
        qInfo().noquote() << "GStreamer uses the plugin registry" << shared.path;
    }

    void begin(std::function<void()> then)
    {
        // The load and the store below are separate steps, so only calls from a single thread
        // start just one.
        if (started.load())
            return;
        auto* const thread = new Start(std::move(then));
        thread->setObjectName(QStringLiteral("media-start"));
        started = thread;
        thread->start();
    }

    void wait()
    {
        // A finished thread lets its callers through at once, so this can be called repeatedly.
        if (QThread* const thread = started.load())
            thread->wait();
    }
}
