/*
 * Interleaves two planes byte by byte into the caller's buffer and returns a view of it, not a
 * copy.
 */
#include "ChromaPairs.h"

namespace Vestiq
{
    VideoPlane chromaPairs(const VideoPlane& first, const VideoPlane& second, QByteArray& pairs)
    {
        const QSize size = first.size.boundedTo(second.size);
        if (size.isEmpty() || !first.bits || !second.bits)
            return {};
        const int rowBytes = size.width() * 2;
        // Planes of 960x540 give rows of 1920 bytes, 1036800 in all.
        pairs.resize(qsizetype(rowBytes) * size.height());
        auto* out = reinterpret_cast<uchar*>(pairs.data());
        for (int row = 0; row < size.height(); ++row)
        {
            // Source rows may be padded, so each starts from its own stride while the output runs
            // on without gaps.
            const uchar* a = first.bits + qsizetype(row) * first.bytesPerLine;
            const uchar* b = second.bits + qsizetype(row) * second.bytesPerLine;
            for (int column = 0; column < size.width(); ++column)
            {
                *out++ = a[column];
                *out++ = b[column];
            }
        }
        return { reinterpret_cast<const uchar*>(pairs.constData()), rowBytes, size };
    }
}
