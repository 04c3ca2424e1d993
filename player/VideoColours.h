// The colours of a video frame: the YCbCr to RGB matrix that a frame really needs, and whether
// the Qt library loaded draws it with that one.
#pragma once

#include <QImage>
#include <QMatrix4x4>
#include <QObject>
#include <QVideoFrame>
#include <QVideoFrameFormat>

namespace Vestiq
{
    // What the file's own colour description (the nclx record of its sample entry) says, where it
    // has one: the media back end may not pass it on.
    struct FileColours
    {
        Q_GADGET

    public:
        QVideoFrameFormat::ColorSpace space = QVideoFrameFormat::ColorSpace_Undefined;
        QVideoFrameFormat::ColorRange range = QVideoFrameFormat::ColorRange_Unknown;

        friend bool operator==(const FileColours&, const FileColours&) = default;
    };

    // The file's nclx matrix coefficients and range flag as the frame format names them; a
    // matrix of -1 when the file has no nclx record. The range holds whatever the matrix, as in
    // ffmpeg; an unspecified matrix or one the player does not draw leaves the frame's own.
    FileColours fileColours(int matrixCoefficients, bool fullRange);

    // The frame's colours as the file describes them, where the back end left them out or lost them.
    QVideoFrameFormat trueFormat(QVideoFrameFormat frameFormat, const FileColours& file);

    // The exact matrix from a pixel's samples as the frame's planes hold them (luma, then the first
    // and the second chroma sample in the order they are stored, each its stored bytes as a
    // fraction of their largest value, as a GPU samples them) and 1, to (R, G, B, 1). Undescribed
    // video is BT.709 above 576 lines and BT.601 up to there, as players assume.
    QMatrix4x4 yuvToRgb(const QVideoFrameFormat& format);

    // Whether the Qt library loaded draws a frame described as `drawn` in the colours of `truth`.
    bool drawnExactly(const QVideoFrameFormat& drawn, const QVideoFrameFormat& truth);

    // The frame as a picture in its true colours (the file's description first, then the frame's),
    // from whatever its planes hold (see videoPlanes); a null image when they hold nothing. Qt's
    // own conversion of a frame that is not YCbCr in a layout the player reads.
    QImage frameImage(const QVideoFrame& frame, const FileColours& file);
    // The same picture fitted into the box, keeping its aspect (a frame that fits keeps its size),
    // each pixel averaged over the area of the frame it covers: a preview's small picture costs a
    // few samples read per pixel of the frame, not a full-size conversion and scaling.
    QImage frameImage(const QVideoFrame& frame, const FileColours& file, QSize box);
}
