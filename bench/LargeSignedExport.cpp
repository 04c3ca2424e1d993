#include "LargeSignedExport.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

#ifndef ZELVAR_MAKE_SIGNED_EXPORT
#error "ZELVAR_MAKE_SIGNED_EXPORT must name the fixture builder's program"
#endif

namespace Bench
{
    namespace
    {
        constexpr int kSeedSeconds = 4;

        bool run(const QString& program, const QStringList& arguments)
        {
            QProcess process;
            process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            process.setStandardOutputFile(QProcess::nullDevice());
            process.start(program, arguments);
            if (process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
                return true;
            std::fprintf(stderr, "%s failed\n", qPrintable(program));
            return false;
        }
    }

    QString makeLargeSignedExport(const QString& folder, qint64 mib)
    {
        const QDir dir(folder);
        const QString seed = dir.filePath("seed.mp4");
        const QString movie = dir.filePath(QStringLiteral("movie-%1.mp4").arg(mib));
        const QString signedExport = dir.filePath(QStringLiteral("signed-%1.mp4").arg(mib));
        if (!QFile::exists(seed)
            && !run("ffmpeg",
                    { "-nostdin", "-loglevel",
                      "error",    "-y",
                      "-f",       "lavfi",
                      "-i",       QStringLiteral("testsrc2=size=1920x1080:rate=25:duration=%1").arg(kSeedSeconds),
                      "-c:v",     "libx264",
                      "-preset",  "ultrafast",
                      "-qp",      "0",
                      "-bf",      "0",
                      "-g",       "25",
                      "-pix_fmt", "yuv420p",
                      seed }))
            return {};
        const qint64 seedBytes = QFile(seed).size();
        const qint64 repeats = seedBytes > 0 ? (mib * kMiB + seedBytes - 1) / seedBytes : 1;
        if (!run("ffmpeg",
                 { "-nostdin", "-loglevel", "error", "-y", "-stream_loop", QString::number(repeats - 1), "-i", seed,
                   "-c", "copy", movie })
            || !run(ZELVAR_MAKE_SIGNED_EXPORT, { movie, signedExport }))
            return {};
        QFile::remove(movie);
        return signedExport;
    }

    bool dropFromPageCache(const QString& path)
    {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        if (fd < 0)
            return false;
        // Dirty pages stay cached: write them first.
        const bool dropped = ::fdatasync(fd) == 0 && ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) == 0;
        ::close(fd);
        return dropped;
    }

    long peakResidentKiB()
    {
        rusage usage {};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss;
    }

    long residentKiB()
    {
        QFile statm("/proc/self/statm");
        if (!statm.open(QIODevice::ReadOnly))
            return -1;
        const QList<QByteArray> fields = statm.readAll().split(' ');
        return fields.size() > 1 ? fields.at(1).toLong() * (::sysconf(_SC_PAGESIZE) / 1024) : -1;
    }
}
