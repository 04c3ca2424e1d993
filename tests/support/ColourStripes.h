#pragma once

// The six colour stripes of the test clips (tests/fixtures/make_clip.sh), as the player shows or
// keeps them, against ffmpeg's own conversion of the same picture to RGB.

#include <QColor>
#include <QImage>
#include <QProcess>
#include <QRectF>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace ColourStripes
{
    // The most a channel may differ from ffmpeg's conversion.
    constexpr int kTolerance = 3;

    // A signed export of the test fixtures, with ffmpeg's names of the matrix and range it is
    // truly in.
    struct Export
    {
        const char* description;
        const char* fixture;
        const char* matrix;
        const char* range;
    };

    // The exports in matrices and ranges that Qt 6.4 draws wrong or names otherwise, and one whose
    // colr box says only the range (an SD picture: BT.601).
    constexpr std::array<Export, 3> kMatrixExports { {
        { "BT.2020 full range", "signed_h264_bt2020nc_pc", "bt2020", "full" },
        { "SMPTE 240M video range", "signed_h264_smpte240m_tv", "smpte240m", "limited" },
        { "a full-range flag with an unspecified matrix", "signed_h264_unspecified_pc", "bt601", "full" },
    } };

    // ffmpeg's own decode of the picture at the media time, through the filters if any.
    inline QImage ffmpegFrame(const QString& clip, qint64 mediaTs, const QString& filters = {})
    {
        QTemporaryDir dir;
        const QString output = dir.filePath("frame.png");
        QProcess ffmpeg;
        ffmpeg.start("ffmpeg",
                     { "-nostdin", "-loglevel", "error", "-ss", QString::number(mediaTs / 1000.0, 'f', 3), "-i", clip,
                       "-vf", filters.isEmpty() ? QStringLiteral("null") : filters, "-frames:v", "1", output });
        if (!ffmpeg.waitForFinished(30000) || ffmpeg.exitCode() != 0)
            return {};
        return QImage(output).convertToFormat(QImage::Format_RGB32);
    }

    // ffmpeg's conversion with a matrix and range of its own names (bt709, bt601, bt2020,
    // smpte240m; limited, full), with accurate rounding.
    inline QString conversion(const QString& matrix, const QString& range)
    {
        return QStringLiteral("scale=in_color_matrix=%1:in_range=%2:flags=accurate_rnd+full_chroma_int,format=rgb24")
            .arg(matrix, range);
    }

    // The middle of a stripe near the foot of the picture, clear of the pattern's moving parts, in
    // a picture drawn into `picture`.
    inline QPointF stripeMiddle(int stripe, const QRectF& picture)
    {
        return { picture.x() + (2 * stripe + 1) * picture.width() / 12, picture.y() + picture.height() * 0.92 };
    }

    inline int difference(QRgb a, QRgb b)
    {
        return std::max(
            { std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)) });
    }

    // The greatest difference of a channel of a stripe of `ours`, whose picture lies in `picture`,
    // from ffmpeg's.
    inline int greatestDifference(const QImage& ours, const QRectF& picture, const QImage& ffmpeg)
    {
        int greatest = 0;
        for (int stripe = 0; stripe < 6; ++stripe)
            greatest = std::max(greatest,
                                difference(ours.pixel(stripeMiddle(stripe, picture).toPoint()),
                                           ffmpeg.pixel(stripeMiddle(stripe, ffmpeg.rect()).toPoint())));
        return greatest;
    }

    // The stripes of `ours`, whose picture lies in `picture`, that differ from ffmpeg's by more
    // than the tolerance, one "stripe N: ours #…, ffmpeg #…" each; empty when every one matches.
    inline QStringList differingStripes(const QImage& ours, const QRectF& picture, const QImage& ffmpeg)
    {
        QStringList differing;
        for (int stripe = 0; stripe < 6; ++stripe)
        {
            const QRgb mine = ours.pixel(stripeMiddle(stripe, picture).toPoint());
            const QRgb theirs = ffmpeg.pixel(stripeMiddle(stripe, ffmpeg.rect()).toPoint());
            if (difference(mine, theirs) > kTolerance)
                differing << QStringLiteral("stripe %1: ours %2, ffmpeg %3")
                                 .arg(stripe + 1)
                                 .arg(QColor(mine).name(), QColor(theirs).name());
        }
        return differing;
    }
}
