#pragma once

#include "OnvifMetaData.h"
#include "VideoData.h"

#include <QObject>

#include <memory>
#include <optional>
#include <vector>

namespace ISOBMFF
{
    class Box;
    class ContainerBox;
    class Parser;
}

namespace TavroParser
{
    // What a parsed file says about its source (the suep record) and its picture (resolution,
    // codec and colours of the first track).
    class VideoDescriptionExtractor : public QObject
    {
        Q_OBJECT

    public:
        // `fileName` names the parsed file in the lines that say which box is missing.
        explicit VideoDescriptionExtractor(std::shared_ptr<ISOBMFF::Parser> parser, QString fileName = {},
                                           QObject* parent = nullptr);
        ~VideoDescriptionExtractor() override;

        OnvifMetaData getOnvifMetaData() const;
        VideoData getVideoData() const;
        QSize parseResolution(const std::shared_ptr<ISOBMFF::ContainerBox>& trak) const;
        QString parseCodec(const std::shared_ptr<ISOBMFF::ContainerBox>& trak) const;

    private:
        static QString codecOf(const std::vector<std::shared_ptr<ISOBMFF::Box>>& entries);
        // Whether a track of the movie has the video handler.
        bool holdsVideoTrack() const;
        // The first track's sample entries; nothing when a box on the way is missing.
        std::optional<std::vector<std::shared_ptr<ISOBMFF::Box>>> sampleEntries(
            const std::shared_ptr<ISOBMFF::ContainerBox>& trak) const;

        std::shared_ptr<ISOBMFF::Parser> m_parser;
        QString m_fileName;
    };
}
