// Writes into a file through a shared, writable mapping of it, as an editor or a database can:
// no write call, so no inotify event, and only the first write to a page dates the file.
//
//   map_write PATH OFFSET FIRST SECOND SECONDS [GAP]
//
// Maps the whole file, writes the byte FIRST at OFFSET and prints "mapped"; GAP seconds later (one
// when not given) writes the byte SECOND to the same place, on the same page, and prints
// "written"; holds the mapping SECONDS more, then lets it go and prints "released". Bytes and
// offset are decimal.
#include <SharedMapping.h>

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
        ::sleep(argc == 7 ? static_cast<unsigned>(std::stoi(argv[6])) : 1);
        mapping.write(offset, static_cast<char>(std::stoi(argv[4])));
        std::printf("written\n");
        std::fflush(stdout);
        ::sleep(static_cast<unsigned>(std::stoi(argv[5])));
    }
    std::printf("released\n");
    std::fflush(stdout);
    return 0;
}
