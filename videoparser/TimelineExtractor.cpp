#include "TimelineExtractor.h"

#include "BoxLookup.h"
#include "PRFT.h"
#include "UUID.h"

#include <isobmff/BinaryDataStream.h>
#include <isobmff/MDHD.h>

#include <cmath>

namespace TavroParser
{
    namespace
    {
        constexpr char kTimeZoneUuid[] = "b4cef2c67844e5fea5553e8cacaa4c89";
        // From 1900-01-01 (NTP) to 1970-01-01 (Unix).
        constexpr double kNtpToUnixMs = 2208988800000.0;
        constexpr double kMsPerNtpFraction = 1000.0 / 4294967296.0;
        constexpr int kTimeZoneEntrySize = 16;

        // Milliseconds since 1970 of an NTP timestamp. A time before 1970 (a camera clock that
        // was never set) has no place on an unsigned scale and is taken as 1970.
        quint64 unixMs(const ISOBMFF::PRFT& prft)
        {
            const double ms = std::ceil(prft.GetNTPTimestampFraction() * kMsPerNtpFraction)
                + prft.GetNTPTimestampSeconds() * 1000.0 - kNtpToUnixMs;
            return ms > 0 ? static_cast<quint64>(ms) : 0;
        }
    }

    TimelineExtractor::TimelineExtractor(std::shared_ptr<ISOBMFF::Parser> parser, QString fileName, QObject* parent)
        : QObject(parent), m_parser(std::move(parser)), m_fileName(std::move(fileName))
    {
    }

    TimelineExtractor::~TimelineExtractor() = default;

    quint32 TimelineExtractor::getVideoTimescale() const
    {
        const auto trak = firstTrack(*m_parser, m_fileName);
        if (!trak)
            return 0;
        const auto mdia = childBox<ISOBMFF::ContainerBox>(trak, "mdia", "Mdia box not found.", m_fileName);
        if (!mdia)
            return 0;
        const auto mdhd = childBox<ISOBMFF::MDHD>(mdia, ISOBMFF::MDHD::FourCC, "Mdhd box not found.", m_fileName);
        return mdhd ? mdhd->GetTimescale() : 0;
    }

    QList<TimelineFragment> TimelineExtractor::getTimeline() const
    {
        const quint32 timescale = getVideoTimescale();
        if (timescale == 0)
        {
            qInfo() << "Failed to get timescale.";
            return {};
        }
        const auto file = parsedFile(*m_parser, m_fileName, MissingLevel::Info);
        if (!file)
            return {};

        QList<TimelineFragment> fragments;
        quint64 previousUtc = 0;
        quint64 previousMedia = 0;
        for (const auto& box : file->GetBoxes())
        {
            m_parser->ThrowIfStopRequested();
            const auto prft =
                box->GetName() == ISOBMFF::PRFT::FourCC ? std::dynamic_pointer_cast<ISOBMFF::PRFT>(box) : nullptr;
            if (!prft)
                continue;

            const quint64 utc = unixMs(*prft);
            const quint64 media = prft->GetMediaTime() * 1000 / timescale;
            if (fragments.isEmpty())
            {
                fragments.append({ utc, media, 0, 0 });
            }
            else
            {
                // A wall clock that runs ahead of the media clock means the recording paused.
                const auto utcStep = static_cast<double>(utc - previousUtc);
                const auto mediaStep = static_cast<double>(media - previousMedia);
                if (utcStep > mediaStep + 1.0)
                {
                    fragments.last().mediaEndMs = media;
                    fragments.last().utcEndMs = previousUtc;
                    fragments.append({ utc, media, 0, 0 });
                }
            }
            previousUtc = utc;
            previousMedia = media;
        }

        if (!fragments.isEmpty())
        {
            TimelineFragment& last = fragments.last();
            last.mediaEndMs = previousMedia;
            last.utcEndMs = last.utcStartMs + last.mediaEndMs - last.mediaStartMs;
        }
        return fragments;
    }

    QMap<quint64, int> TimelineExtractor::getTzMap() const
    {
        const auto file = parsedFile(*m_parser, m_fileName, MissingLevel::Info);
        if (!file)
            return {};

        QMap<quint64, int> tzMap;
        // Looked up in place: a copy of all the root's children, to find one box among millions
        // of reference times, cost 16 bytes and a reference count per box.
        for (const auto& box : file->GetBoxes(ISOBMFF::UUID::FourCC))
        {
            const auto uuid = std::dynamic_pointer_cast<ISOBMFF::UUID>(box);
            if (!uuid || uuid->GetUUID() != kTimeZoneUuid)
                continue;

            // Only whole entries are read: a torn last entry is dropped rather than failing
            // the run. Offsets are signed: zones west of UTC are negative.
            ISOBMFF::BinaryDataStream stream(uuid->GetData(), 0);
            while (stream.AvailableBytes() >= kTimeZoneEntrySize)
            {
                m_parser->ThrowIfStopRequested();
                const quint64 start = stream.ReadBigEndianUInt64();
                const auto offsetMs = static_cast<qint64>(stream.ReadBigEndianUInt64());
                tzMap.insert(start, static_cast<int>(offsetMs / 1000));
            }
            break;
        }
        return tzMap;
    }
}
