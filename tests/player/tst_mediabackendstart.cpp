// The media back end's start: when the plugin registry that the package keeps may stand in for a
// user's own, and GStreamer started from it, as the package's helper wrote it, on a thread of its
// own.

#include <player/MediaBackendStart.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gst/gst.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef ZELVAR_REGISTRY_HELPER
#error "ZELVAR_REGISTRY_HELPER must name the helper that writes the shared registry"
#endif

using Vestiq::MediaBackendStart::SharedRegistry;

namespace
{
    // What differs from a registry that may stand in: a file of its owner's alone, in a folder of
    // the owner's alone, written after the plugin folder's last change, with no plugins of the
    // user's own and nothing of GStreamer's set in the environment.
    enum class Change
    {
        None,
        PluginFolderNewer,
        Missing,
        Link,
        WritableByOthers,
        FolderWritableByOthers,
        AnotherOwner,
        ReadByItsOwner,
        UserPlugins,
        PluginPathSet,
    };

    // Sets a file's or folder's modification time, seconds before now.
    bool age(const QString& path, int seconds)
    {
        const timespec now = { ::time(nullptr) - seconds, 0 };
        const timespec times[2] = { now, now };
        return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
    }
}

Q_DECLARE_METATYPE(Change)

class MediaBackendStartTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // GStreamer's registry of this process would go here: a new place, seen empty.
        QVERIFY(m_cache.isValid());
        qputenv("XDG_CACHE_HOME", QFile::encodeName(m_cache.path()));
    }

    void sharedRegistryProblem_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("problem");
        QTest::newRow("a registry written after the plugin folder changed stands in") << Change::None << QString();
        QTest::newRow("a package changed the plugin folder since")
            << Change::PluginFolderNewer << "is older than the plugin folder";
        QTest::newRow("no registry") << Change::Missing << "is missing";
        QTest::newRow("a link to a registry") << Change::Link << "not a file";
        QTest::newRow("a registry that others may write") << Change::WritableByOthers << "not its owner's alone";
        QTest::newRow("in a folder that others may write")
            << Change::FolderWritableByOthers << "the folder of .* is not its owner's alone";
        QTest::newRow("a registry of another user") << Change::AnotherOwner << "not its owner's alone";
        QTest::newRow("read by its owner, whom GStreamer would have rewrite it")
            << Change::ReadByItsOwner << "its owner keeps a registry of their own";
        QTest::newRow("the user has plugins of their own") << Change::UserPlugins << "plugins of their own";
        QTest::newRow("GStreamer's plugin path is set") << Change::PluginPathSet << "GST_PLUGIN_PATH is set";
    }

    void sharedRegistryProblem()
    {
        QFETCH(Change, change);
        QFETCH(QString, problem);
        const QTemporaryDir root;
        QDir(root.path()).mkpath("plugins");
        QDir(root.path()).mkpath("cache");
        const QString plugins = root.filePath("plugins"), folder = root.filePath("cache");
        QString registry = root.filePath("cache/registry.bin");
        QFile file(registry);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(::chmod(QFile::encodeName(registry).constData(), 0644) == 0);
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0755) == 0);
        QVERIFY(age(plugins, 60) && age(registry, 30));
        // The test's user owns the files; the registry is read as by another.
        uid_t owner = ::getuid(), user = owner + 1;
        const QString userPlugins = root.filePath("home/.local/share/gstreamer-1.0/plugins");
        switch (change)
        {
        case Change::None:
            break;
        case Change::PluginFolderNewer:
            QVERIFY(age(plugins, 10));
            break;
        case Change::Missing:
            QVERIFY(QFile::remove(registry));
            break;
        case Change::Link:
            QVERIFY(QFile::link(registry, folder + "/link.bin"));
            registry = folder + "/link.bin";
            break;
        case Change::WritableByOthers:
            QVERIFY(::chmod(QFile::encodeName(registry).constData(), 0666) == 0);
            break;
        case Change::FolderWritableByOthers:
            QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0777) == 0);
            break;
        case Change::AnotherOwner:
            owner += 2;
            break;
        case Change::ReadByItsOwner:
            user = owner;
            break;
        case Change::UserPlugins:
            QVERIFY(QDir().mkpath(userPlugins));
            break;
        case Change::PluginPathSet:
            qputenv("GST_PLUGIN_PATH", QFile::encodeName(plugins));
            break;
        }

        const QString found = Vestiq::MediaBackendStart::sharedRegistryProblem(
            SharedRegistry { registry, plugins, owner, user }, userPlugins);
        qunsetenv("GST_PLUGIN_PATH");

        if (problem.isEmpty())
            QVERIFY2(found.isEmpty(), qPrintable(found));
        else
            QVERIFY2(QRegularExpression(problem).match(found).hasMatch(), qPrintable(found));
    }

    // The package's helper writes a registry of the system's plugins that everyone may read, and
    // GStreamer, started on a thread of its own, takes its plugins from it and builds none of its own.
    void gstreamerStartsFromTheSharedRegistry()
    {
        const QTemporaryDir root;
        const QString registry = root.filePath("cache/registry.bin");
        QProcess helper;
        helper.start(ZELVAR_REGISTRY_HELPER, { registry });
        QVERIFY(helper.waitForFinished(120'000));
        QCOMPARE(helper.exitCode(), 0);
        QVERIFY(QFileInfo(registry).size() > 0);
        QCOMPARE(QFileInfo(registry).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::WriteGroup),
                 QFile::ReadOther);
        QVERIFY(!QFileInfo::exists(registry + ".new"));
        // Read as by another user than the test's, who wrote it.
        const SharedRegistry shared { registry, Vestiq::MediaBackendStart::packageRegistry().pluginFolder, ::getuid(),
                                      ::getuid() + 1 };
        QVERIFY2(Vestiq::MediaBackendStart::sharedRegistryProblem(shared, root.filePath("no-plugins")).isEmpty(),
                 "the helper's registry does not stand in");

        Vestiq::MediaBackendStart::useSharedRegistry(shared);
        bool ranAfterStart = false;
        Vestiq::MediaBackendStart::begin([&ranAfterStart] { ranAfterStart = gst_is_initialized(); });
        Vestiq::MediaBackendStart::wait();

        QVERIFY(ranAfterStart);
        QCOMPARE(qgetenv("GST_REGISTRY_1_0"), QFile::encodeName(registry));
        GstElementFactory* const demuxer = gst_element_factory_find("qtdemux");
        QVERIFY(demuxer);
        gst_object_unref(demuxer);
        QVERIFY2(QDir(m_cache.filePath("gstreamer-1.0")).isEmpty(), "GStreamer built a registry of its own");
    }

private:
    QTemporaryDir m_cache;
};

QTEST_GUILESS_MAIN(MediaBackendStartTest)
#include "tst_mediabackendstart.moc"
