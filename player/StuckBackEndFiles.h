#pragma once

#include <videoparser/FileState.h>

#include <optional>
#include <set>
#include <tuple>

namespace Vestiq
{
    // The files that a media back end given up on still worked on past its deadline to stop.
    // Nothing stops a GStreamer streaming thread from outside: each back end given such a file
    // again would leave one more thread busy until the program ends. A file is known by what
    // the system says of it, under whatever name it is opened again.
    class StuckBackEndFiles
    {
    public:
        void add(const TavroParser::FileState& file) { m_files.insert(keyOf(file)); }
        bool contains(const std::optional<TavroParser::FileState>& file) const
        {
            return file && m_files.count(keyOf(*file)) > 0;
        }

    private:
        // Device, inode, size and modification time: the same bytes of the same file.
        using Key = std::tuple<quint64, quint64, qint64, qint64>;
        static Key keyOf(const TavroParser::FileState& file)
        {
            return { file.device, file.inode, file.size, file.modifiedNs };
        }

        std::set<Key> m_files;
    };
}
