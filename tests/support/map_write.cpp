// Writes into a file through a shared, writable mapping of it, as an editor or a database can:
// no write call, so no inotify event, and only the first write to a page dates the file.
//
//   map_write PATH OFFSET FIRST SECOND SECONDS [GO]
//
// Maps the whole file, writes the byte FIRST at OFFSET and prints "mapped"; once the file GO
// exists (a minute at most), or a second later when GO is not given, writes the byte SECOND to the
// same place, on the same page, and prints "written"; holds the mapping SECONDS more, then lets it
// go and prints "released". Bytes and offset are decimal.
#include <SharedMapping.h>

#include <QFileInfo>
#include <QString>

#include <cstdio>
#include <string>

#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 6 && argc != 7)
    {
        std::fprintf(stderr, "usage: %s PATH OFFSET FIRST SECOND SECONDS [GAP]\n", argv[0]);
        return 2;
    }
    const qint64 offset = std::stoll(argv[2]);
    {
        SharedMapping mapping(QString::fromLocal8Bit(argv[1]));
        if (!mapping.isMapped())
        {
            std::fprintf(stderr, "cannot map %s\n", argv[1]);
            return 1;
        }
        mapping.write(offset, static_cast<char>(std::stoi(argv[3])));
        std::printf("mapped\n");
        std::fflush(stdout);
        if (argc == 7)
        {
            const QString go = QString::fromLocal8Bit(argv[6]);
            for (int waited = 0; !QFileInfo::exists(go) && waited < 60000; waited += 50)
                ::usleep(50000);
        }
        else
        {
            ::sleep(1);
        }
        mapping.write(offset, static_cast<char>(std::stoi(argv[4])));
        std::printf("written\n");
        std::fflush(stdout);
        ::sleep(static_cast<unsigned>(std::stoi(argv[5])));
    }
    std::printf("released\n");
    std::fflush(stdout);
    return 0;
}
