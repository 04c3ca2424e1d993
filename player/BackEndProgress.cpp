#include "BackEndProgress.h"

#include "MediaPlayerRelease.h"
#include "PipelineElements.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <set>

namespace Vestiq::BackEndProgress
{
    namespace
    {
        // A thread's name holds 15 bytes: the system cuts a task's longer name there.
        constexpr qsizetype kThreadNameBytes = 15;

        // The names of the threads that run the tasks of the pipeline's pads now.
        std::set<QByteArray> taskThreadNames(GstElement* pipeline)
        {
            std::set<QByteArray> names;
            for (GstElement* element :
                 PipelineElements::elementsOf(GST_BIN(pipeline), [](GstElement*) { return true; }))
            {
                PipelineElements::forEachPad(gst_element_iterate_pads(element), [&names](GstPad* pad) {
                    GST_OBJECT_LOCK(pad);
                    GstTask* const task = GST_PAD_TASK(pad) ? GST_TASK(gst_object_ref(GST_PAD_TASK(pad))) : nullptr;
                    GST_OBJECT_UNLOCK(pad);
                    if (!task)
                        return;
                    gchar* const name = gst_object_get_name(GST_OBJECT(task));
                    if (name)
                        names.insert(QByteArray(name).left(kThreadNameBytes));
                    g_free(name);
                    gst_object_unref(task);
                });
                gst_object_unref(element);
            }
            return names;
        }

        QByteArray contentOf(const QString& path)
        {
            QFile file(path);
            return file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) ? file.readAll() : QByteArray();
        }

        // The thread's user and system time in clock ticks: fields 14 and 15 of its stat line,
        // counted after its name, which may hold spaces and parentheses itself.
        quint64 ticksOf(const QByteArray& stat)
        {
            const qsizetype nameEnd = stat.lastIndexOf(')');
            if (nameEnd < 0)
                return 0;
            const QList<QByteArray> fields = stat.mid(nameEnd + 2).split(' ');
            // After the name come the state (field 3) and the rest in order.
            constexpr int kUserTime = 14 - 3;
            constexpr int kSystemTime = 15 - 3;
            if (fields.size() <= kSystemTime)
                return 0;
            return fields[kUserTime].toULongLong() + fields[kSystemTime].toULongLong();
        }

        // The bytes the thread has read through read() and its kind.
        quint64 bytesReadBy(const QByteArray& io)
        {
            for (const QByteArray& line : io.split('\n'))
            {
                if (line.startsWith("rchar:"))
                    return line.mid(6).trimmed().toULongLong();
            }
            return 0;
        }
    }

    quint64 of(QMediaPlayer* player)
    {
        GstElement* const pipeline = player ? MediaPlayerRelease::pipelineOf(player) : nullptr;
        if (!pipeline)
            return 0;
        const std::set<QByteArray> names = taskThreadNames(pipeline);
        if (names.empty())
            return 0;
        quint64 progress = 0;
        const QDir threads(QStringLiteral("/proc/self/task"));
        for (const QString& thread : threads.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        {
            const QString folder = threads.filePath(thread);
            QByteArray name = contentOf(folder + QStringLiteral("/comm"));
            if (name.endsWith('\n'))
                name.chop(1);
            if (!names.count(name))
                continue;
            progress += ticksOf(contentOf(folder + QStringLiteral("/stat")));
            progress += bytesReadBy(contentOf(folder + QStringLiteral("/io")));
        }
        return progress;
    }
}
