// The colours of a video frame: the YCbCr to RGB matrix that a frame really needs, and whether
// this Qt's video shader draws it with that one.
#pragma once

#include <QImage>
#include <QMatrix4x4>
#include <QVideoFrame>
#include <QVideoFrameFormat>

namespace Vestiq
{
    // What the file's own colour description (the nclx record of its sample entry) says, where it
    // has one: the media back end may not pass it on.
    struct FileColours
    {
        QVideoFrameFormat::ColorSpace space = QVideoFrameFormat::ColorSpace_Undefined;
        QVideoFrameFormat::ColorRange range = QVideoFrameFormat::ColorRange_Unknown;

        friend bool operator==(const FileColours&, const FileColours&) = default;
    };

    // The file's nclx matrix coefficients and range flag as the frame format names them; -1 when
    // the file describes none.
    FileColours fileColours(int matrixCoefficients, bool fullRange);

    // The frame's colours as the file describes them, where the back end left them out or lost them.
    QVideoFrameFormat trueFormat(QVideoFrameFormat frameFormat, const FileColours& file);

    // The exact matrix from the frame's (Y, Cb, Cr, 1), each 0..1 as sampled, to (R, G, B, 1).
    // Undescribed video is BT.709 above 576 lines and BT.601 up to there, as players assume.
    QMatrix4x4 yuvToRgb(const QVideoFrameFormat& format);

    // Whether this Qt's video shader draws a frame described as `drawn` in the colours of `truth`.
    bool drawnExactly(const QVideoFrameFormat& drawn, const QVideoFrameFormat& truth);

    // The frame as a picture in its true colours (the file's description first, then the frame's).
    QImage frameImage(const QVideoFrame& frame, const FileColours& file);
}
