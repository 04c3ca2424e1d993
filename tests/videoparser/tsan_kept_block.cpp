// Built only with ThreadSanitizer, and expected to be reported: a consumer that keeps using a
// block after asking for the next one races with the reader refilling that block's slot. Both
// accesses are made through Qt (the device's copy into the slot, the consumer's copy out of it)
// and on threads that Qt and the standard library start, so the report also shows that the
// stage's suppressions leave our own races visible there.
#include <videoparser/ReadAhead.h>

#include <QBuffer>
#include <QByteArray>

int main()
{
    constexpr qint64 kBlock = 64;
    QByteArray bytes(1000 * kBlock, 'x');
    QBuffer device(&bytes);
    if (!device.open(QIODevice::ReadOnly))
        return 1;
    TavroParser::ReadAhead blocks(device, -1, kBlock, 2);
    const TavroParser::ReadAhead::Block kept = blocks.next();
    QByteArray seen;
    for (TavroParser::ReadAhead::Block block = blocks.next(); block.size > 0; block = blocks.next())
        seen.append(kept.data, kept.size);
    return seen.isEmpty() ? 1 : 0;
}
