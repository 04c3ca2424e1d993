/*
 * Walks the box tree of an already parsed file and turns it into two plain values: the source's
 * metadata and the picture's description. The metadata comes from a box inside the top-level meta,
 * the picture from the first track, and one further pass looks through the tracks for a video
 * handler. Each lookup starts again from the shared parser and nothing is cached, so the calls can
 * come in any order once the tree is built. A missing box doesn't throw here: the value that
 * depended on it keeps its default.
 */
#include "VideoDescriptionExtractor.h"

#include "BoxLookup.h"
#include "SUEP.h"

#include <isobmff/HDLR.h>
#include <isobmff/STSD.h>
#include <isobmff/TKHD.h>

namespace TavroParser
{
    VideoDescriptionExtractor::VideoDescriptionExtractor(std::shared_ptr<ISOBMFF::Parser> parser, QString fileName,
                                                         QObject* parent)
        : QObject(parent), m_parser(std::move(parser)), m_fileName(std::move(fileName))
    {
    }

    VideoDescriptionExtractor::~VideoDescriptionExtractor() = default;

    // A missing meta and a missing suep both give a default-constructed result, so the caller
    // can't tell them apart.
    OnvifMetaData VideoDescriptionExtractor::getOnvifMetaData() const
    {
        const auto meta = topLevelMeta(*m_parser, m_fileName);
        if (!meta)
            return {};
        const auto suep = childBox<ISOBMFF::SUEP>(meta, ISOBMFF::SUEP::FourCC, "Suep box not found.", m_fileName);
        return suep ? suep->getMetaData() : OnvifMetaData {};
    }

    VideoData VideoDescriptionExtractor::getVideoData() const
    {
        const auto trak = firstTrack(*m_parser, m_fileName);
        if (!trak)
            return {};

        // Resolution, codec and colours describe the first track, whatever its kind, while
        // hasVideoTrack considers the others too. With a sound track first and a video track
        // second, the flag is true although the other fields come from the sound track.
        VideoData videoData;
        videoData.resolution = parseResolution(trak);
        videoData.hasVideoTrack = holdsVideoTrack();
        if (const auto entries = sampleEntries(trak))
        {
            videoData.codec = codecOf(*entries);
            // The media back end may not pass on what the file says of its colours (Debian 12's
            // GStreamer loses the full range), so the player reads it from the first sample entry.
            if (!entries->empty())
                videoData.colours = sampleEntryColours(entries->front()->GetData());
        }
        return videoData;
    }

    bool VideoDescriptionExtractor::holdsVideoTrack() const
    {
        const auto file = m_parser->GetFile();
        const auto moov = file ? childBox<ISOBMFF::ContainerBox>(file, "moov", nullptr, m_fileName) : nullptr;
        if (!moov)
            return false;
        // A track without mdia or hdlr is passed over, so one incomplete track doesn't hide a
        // video track after it.
        for (const auto& box : moov->GetBoxes("trak"))
        {
            const auto trak = std::dynamic_pointer_cast<ISOBMFF::ContainerBox>(box);
            const auto mdia = trak ? childBox<ISOBMFF::ContainerBox>(trak, "mdia", nullptr, m_fileName) : nullptr;
            const auto hdlr =
                mdia ? childBox<ISOBMFF::HDLR>(mdia, ISOBMFF::HDLR::FourCC, nullptr, m_fileName) : nullptr;
            if (hdlr && hdlr->GetHandlerType() == "vide")
                return true;
        }
        return false;
    }

    QSize VideoDescriptionExtractor::parseResolution(const std::shared_ptr<ISOBMFF::ContainerBox>& trak) const
    {
        const auto tkhd = childBox<ISOBMFF::TKHD>(trak, ISOBMFF::TKHD::FourCC, "tkhd box not found.", m_fileName);
        if (!tkhd)
            return { -1, -1 };
        return { static_cast<int>(tkhd->GetWidth()), static_cast<int>(tkhd->GetHeight()) };
    }

    // An empty optional means the path mdia, minf, stbl, stsd broke off; an empty vector means
    // stsd was found but holds no entries.
    std::optional<std::vector<std::shared_ptr<ISOBMFF::Box>>> VideoDescriptionExtractor::sampleEntries(
        const std::shared_ptr<ISOBMFF::ContainerBox>& trak) const
    {
        const auto mdia = childBox<ISOBMFF::ContainerBox>(trak, "mdia", "Mdia box not found.", m_fileName);
        if (!mdia)
            return std::nullopt;
        const auto minf = childBox<ISOBMFF::ContainerBox>(mdia, "minf", "minf box not found.", m_fileName);
        if (!minf)
            return std::nullopt;
        const auto stbl = childBox<ISOBMFF::ContainerBox>(minf, "stbl", "stbl box not found.", m_fileName);
        if (!stbl)
            return std::nullopt;
        const auto stsd = childBox<ISOBMFF::STSD>(stbl, ISOBMFF::STSD::FourCC, "stsd box not found.", m_fileName);
        if (!stsd)
            return std::nullopt;
        return stsd->GetBoxes();
    }

    QString VideoDescriptionExtractor::parseCodec(const std::shared_ptr<ISOBMFF::ContainerBox>& trak) const
    {
        const auto entries = sampleEntries(trak);
        return entries ? codecOf(*entries) : QString();
    }

    // The first recognised entry wins: for mp4a, hvc1, avc1 the result is H.265. Other names, hev1
    // included, leave the codec empty.
    QString VideoDescriptionExtractor::codecOf(const std::vector<std::shared_ptr<ISOBMFF::Box>>& entries)
    {
        for (const auto& entry : entries)
        {
            if (entry->GetName() == "avc1")
                return QStringLiteral("H.264");
            if (entry->GetName() == "hvc1")
                return QStringLiteral("H.265");
        }
        qDebug() << "stsd box does not contain required information.";
        return {};
    }
}
