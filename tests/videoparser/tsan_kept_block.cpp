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
    // The sanitizer sees a race only when the two accesses meet in its shadow, which one round
    // misses now and then (1 in 8 here): rounds are repeated until it reports, which ends the
    // process.
    constexpr int kRounds = 50;
    QByteArray seen;
    for (int round = 0; round < kRounds; ++round)
    {
        QByteArray bytes(1000 * kBlock, 'x');
        QBuffer device(&bytes);
        if (!device.open(QIODevice::ReadOnly))
            return 1;
        TavroParser::ReadAhead blocks(device, -1, kBlock, 2);
        const TavroParser::ReadAhead::Block kept = blocks.next();
        for (TavroParser::ReadAhead::Block block = blocks.next(); block.size > 0; block = blocks.next())
            seen.append(kept.data, kept.size);
    }
    return seen.isEmpty() ? 1 : 0;
}
