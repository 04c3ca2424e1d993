/*
 * Turns an open file's reader path into a local URL.
 */
#include "MediaUrl.h"

namespace Vestiq
{
    QUrl mediaUrl(const TavroParser::OpenVideoFile& file)
    {
        return file.isOpen() ? QUrl::fromLocalFile(file.readerPath()) : QUrl();
    }
}
