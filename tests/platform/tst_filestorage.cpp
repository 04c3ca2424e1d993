// Where a file is stored, as the watch of an open file asks: the type that the mount table names,
// the device beneath followed down to a file that backs it, and the list of types that date every
// write through a mapping, held against such a write made on each type mounted here
// (on_mounted_file_systems.sh) and in the temporary folder. The device chains that this machine's
// kernel cannot make (partitions, mappings, mirrors) are followed through folders laid out as
// /sys lays them out.
#include <platform/FileStorage.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using Vestiq::Platform::FileStorage;
using Device = FileStorage::Device;

Q_DECLARE_METATYPE(FileStorage::Device)

namespace
{
    // Whether a write through a shared mapping to a page that the system has written out dates the
    // file: what a writer who keeps the mapping does after each write-back. None where the file
    // cannot be made or mapped.
    std::optional<bool> mappedWriteDated(const QString& path)
    {
        const int descriptor =
            ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (descriptor < 0 || ::ftruncate(descriptor, 4096) != 0)
            return std::nullopt;
        void* mapped = ::mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_SHARED, descriptor, 0);
        if (mapped == MAP_FAILED)
            return std::nullopt;
        char* bytes = static_cast<char*>(mapped);
        bytes[0] = 'a';
        std::optional<bool> dated;
        struct stat before = {};
        struct stat after = {};
        if (::msync(mapped, 4096, MS_SYNC) == 0 && ::fsync(descriptor) == 0)
        {
            // Past the tick of a file system that dates to the second.
            QTest::qSleep(1100);
            ::fstat(descriptor, &before);
            bytes[0] = 'b';
            ::fstat(descriptor, &after);
            dated = before.st_mtim.tv_sec != after.st_mtim.tv_sec || before.st_mtim.tv_nsec != after.st_mtim.tv_nsec;
        }
        ::munmap(mapped, 4096);
        ::close(descriptor);
        return dated;
    }

    // A folder laid out as /sys lays out a block device: `loop/backing_file` for a loop device,
    // `partition` for a partition, `slaves/` with a link to each device it is built on.
    void makeDevice(const QString& folder, const QString& backingFile = {}, const QStringList& slaves = {})
    {
        QDir().mkpath(folder + "/slaves");
        if (!backingFile.isEmpty())
        {
            QDir().mkpath(folder + "/loop");
            QFile file(folder + "/loop/backing_file");
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QFile::encodeName(backingFile) + '\n');
        }
        for (const QString& slave : slaves)
            QVERIFY(QFile::link("../../" + slave, folder + "/slaves/" + QFileInfo(slave).fileName()));
    }

    void makePartition(const QString& folder)
    {
        QDir().mkpath(folder);
        QFile file(folder + "/partition");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("1\n");
    }
}

class FileStorageTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_devices;

private slots:
    void storageOfMountedFileSystems_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("image");

        QTest::newRow("the temporary folder") << QDir::tempPath() << QString() << QString();
        const QStringList mounted =
            qEnvironmentVariable("ZELVAR_FILE_SYSTEMS").split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString& entry : mounted)
        {
            const QStringList fields = entry.split(QLatin1Char(':'));
            const QString row = fields.at(2).isEmpty() ? fields.at(0) : fields.at(0) + " in an image";
            QTest::newRow(qPrintable(row)) << fields.at(1) << fields.at(0) << fields.at(2);
        }
    }

    // The list of types that date every write through a mapping holds only types that do; tmpfs
    // and ramfs, which do not, stay off it. An image mounted through a loop device is backed by it,
    // Btrfs's included, whose files carry an anonymous device of their own.
    void storageOfMountedFileSystems()
    {
        QFETCH(QString, folder);
        QFETCH(QString, type);
        QFETCH(QString, image);

        const QString path = folder + "/written-through-a-mapping";
        const std::optional<bool> dated = mappedWriteDated(path);
        QVERIFY2(dated, "the file cannot be made and mapped");
        const FileStorage storage = Vestiq::Platform::storageOf(QFile::encodeName(path));
        QVERIFY(!storage.fileSystem.isEmpty());
        if (storage.datesMappedWrites())
            QVERIFY2(*dated, qPrintable(storage.fileSystem + " is listed, and left a mapped write undated"));
        if (type.isEmpty())
            return;
        QCOMPARE(storage.fileSystem, type);
        if (image.isEmpty())
        {
            QVERIFY2(!*dated, qPrintable(type + " dated a mapped write after a write-back: it may be listed"));
            QCOMPARE(storage.device, Device::Unknown);
            return;
        }
        QVERIFY(storage.datesMappedWrites());
        QVERIFY2(storage.source.startsWith("/dev/loop"), qPrintable(storage.source));
        QCOMPARE(storage.device, Device::BackedByFile);
        QCOMPARE(storage.backingFile, image);
        struct stat file = {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &file), 0);
        if (type == "btrfs")
            QCOMPARE(major(file.st_dev), 0u);
    }

    void devicesAreFollowedToTheirFiles_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<Device>("backing");
        QTest::addColumn<QString>("backingFile");

        const QString devices = m_devices.filePath("devices");
        makeDevice(devices + "/vda");
        makePartition(devices + "/vda/vda1");
        makeDevice(devices + "/loop0", "/evidence/usb stick.img");
        makePartition(devices + "/loop0/loop0p1");
        makeDevice(devices + "/dm-0", {}, { "loop0" });
        makeDevice(devices + "/md0", {}, { "vda", "dm-0" });
        makeDevice(devices + "/dm-1", {}, { "gone" });
        makeDevice(devices + "/circle", {}, { "circle" });

        QTest::newRow("a disk built on nothing") << devices + "/vda" << Device::BackedByNoFile << "";
        QTest::newRow("a partition of that disk") << devices + "/vda/vda1" << Device::BackedByNoFile << "";
        QTest::newRow("a loop device, backed by its file")
            << devices + "/loop0" << Device::BackedByFile << "/evidence/usb stick.img";
        QTest::newRow("a partition of a loop device, on the loop device's disk")
            << devices + "/loop0/loop0p1" << Device::BackedByFile << "/evidence/usb stick.img";
        QTest::newRow("a mapping over a loop device")
            << devices + "/dm-0" << Device::BackedByFile << "/evidence/usb stick.img";
        QTest::newRow("a mirror of a disk and of a mapping over a loop device")
            << devices + "/md0" << Device::BackedByFile << "/evidence/usb stick.img";
        QTest::newRow("a mapping over a device that is gone") << devices + "/dm-1" << Device::Unknown << "";
        QTest::newRow("a device that /sys does not list") << devices + "/sdz" << Device::Unknown << "";
        QTest::newRow("a device built on itself") << devices + "/circle" << Device::Unknown << "";
    }

    void devicesAreFollowedToTheirFiles()
    {
        QFETCH(QString, device);
        QFETCH(Device, backing);
        QFETCH(QString, backingFile);

        const FileStorage beneath = Vestiq::Platform::storageBeneath(device);
        QCOMPARE(beneath.device, backing);
        QCOMPARE(beneath.backingFile, backingFile);
    }
};

QTEST_GUILESS_MAIN(FileStorageTest)
#include "tst_filestorage.moc"
