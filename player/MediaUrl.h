#pragma once

#include <videoparser/OpenVideoFile.h>

#include <QUrl>

namespace Vestiq
{
    // The open file as a media back end is given it: GStreamer reads the descriptor's entry
    // under /proc through its own file reader, seeks included, so the player and the previews
    // play the bytes that were verified, whatever is renamed over the path. Empty without a file.
    QUrl mediaUrl(const TavroParser::OpenVideoFile& file);
}
