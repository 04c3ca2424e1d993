#include "VideoParser.h"

#include "BoxLookup.h"
#include "FileDigest.h"
#include "FileNames.h"
#include "FreedHeapReturn.h"
#include "HashingPace.h"
#include "ParserSetup.h"
#include "RecordFacts.h"
#include "SUEP.h"
#include "SignatureExtractor.h"
#include "TimelineExtractor.h"
#include "TravoVerifier.h"
#include "VerdictWording.h"
#include "VideoDescriptionExtractor.h"

#include <isobmff/Parser.h>
#include <isobmff/ReadError.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QPromise>

#include <openssl/crypto.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <semaphore>

namespace TavroParser
{
    // What a run's thread shares with the run's watcher, which may go first: a run let go is
    // not waited for, and ends on its pool thread, which alone holds it then.
    class VideoParser::Link
    {
    public:
        using Delivery = std::function<void(VideoParser&)>;

        Link(Run& watcher, std::shared_ptr<HashingPace> pace) : m_watcher(&watcher), m_pace(std::move(pace)) {}

        // From the run's thread: `delivery` is made on the holder's thread, after what the run
        // reported before it; nothing once the watcher is gone.
        void post(Delivery delivery);

        // From the watcher's thread: the delivery that `event` brings, when post() sent it. Known
        // by its address, so that no event of Qt's own is read here: Qt makes those on the run's
        // thread, out of ThreadSanitizer's sight.
        std::optional<Delivery> takePosted(const QEvent* event)
        {
            const std::lock_guard lock(m_mutex);
            if (m_posted.isEmpty() || m_posted.first().event != event)
                return std::nullopt;
            return m_posted.takeFirst().delivery;
        }

        // The watcher goes: nothing posted from now on reaches it.
        void detach()
        {
            const std::lock_guard lock(m_mutex);
            m_watcher = nullptr;
        }

        // Any thread. A release that comes before the run hashes counts, so none is missed.
        void releaseHashing()
        {
            if (m_pace)
                m_pace->release();
        }

        // The pace of the run's reading and hashing.
        const HashingPace& pace() const { return m_pace ? *m_pace : HashingPace::unpaced(); }

        // From the run's thread, at every box and record it goes through; any thread may read the count.
        void step() { m_progress.fetch_add(1, std::memory_order_relaxed); }
        quint64 progress() const { return m_progress.load(std::memory_order_relaxed); }

    private:
        struct Posted
        {
            const QEvent* event;
            Delivery delivery;
        };

        std::mutex m_mutex;
        Run* m_watcher;
        // What the run has posted and the watcher not yet taken, oldest first. Deliveries wait
        // here, under the mutex, and only a bare event crosses Qt's queue: ThreadSanitizer sees
        // this lock and not the one inside Qt, so a delivery is seen handed over, and a race in
        // it is reported.
        QList<Posted> m_posted;
        const std::shared_ptr<HashingPace> m_pace;
        std::atomic<quint64> m_progress = 0;
    };

    // A run's only way to a parser. Statuses and data reach it in the order the run produced
    // them, and it hands each to the parser that holds the run now. It keeps what it handed on,
    // so that a parser that takes the run over later receives the whole run.
    class VideoParser::Run : public QFutureWatcher<VerificationStatus>
    {
    public:
        using Delivery = Link::Delivery;

        Run(VideoParser& holder, std::shared_ptr<HashingPace> pace)
            : m_holder(&holder), m_link(std::make_shared<Link>(*this, std::move(pace)))
        {
            connect(this, &Run::resultReadyAt, this, [this](int index) {
                deliver(
                    [status = resultAt(index)](VideoParser& parser) { emit parser.verificationStateChanged(status); });
            });
        }

        // Posts of the run that arrive later find no watcher; those already queued go with it.
        ~Run() override { m_link->detach(); }

        // One event for each delivery the run posted, in one queue with its statuses.
        static QEvent::Type postedType()
        {
            static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
            return type;
        }

        bool event(QEvent* event) override
        {
            if (const std::optional<Delivery> delivery = m_link->takePosted(event))
            {
                deliver(*delivery);
                return true;
            }
            return QFutureWatcher::event(event);
        }

        const std::shared_ptr<Link>& link() const { return m_link; }

        void releaseHashing() { m_link->releaseHashing(); }

        // The next holder receives at once what the run delivered so far; null lets the run go.
        void handTo(VideoParser* next)
        {
            m_holder = next;
            // A handler may hand the run on again or let it go: the rest is no longer this holder's.
            const QList<Delivery> delivered = m_delivered;
            for (const Delivery& delivery : delivered)
            {
                if (!next || m_holder != next)
                    return;
                delivery(*next);
            }
        }

        void deliver(const Delivery& delivery)
        {
            if (!m_holder)
                return;
            m_delivered.append(delivery);
            delivery(*m_holder);
        }

    private:
        VideoParser* m_holder;
        QList<Delivery> m_delivered;
        std::shared_ptr<Link> m_link;
    };

    void VideoParser::Link::post(Delivery delivery)
    {
        // Held while posting, so that the watcher cannot go between the look and the post.
        const std::lock_guard lock(m_mutex);
        if (!m_watcher)
            return;
        auto* event = new QEvent(Run::postedType());
        m_posted.append({ event, std::move(delivery) });
        QCoreApplication::postEvent(m_watcher, event);
    }

    namespace
    {
        // Threads of the runs' own pool, before runs let go take them.
        constexpr int kRunThreads = 16;

        // Held while a run looks for a free thread and takes it, so that two starts never count
        // on the same one.
        std::mutex runPoolStarts;

        // Why the run failed, from inside the handler of its exception.
        QString currentFailure()
        {
            try
            {
                throw;
            }
            catch (const std::exception& error)
            {
                return QString::fromUtf8(error.what());
            }
            catch (...)
            {
                return QStringLiteral("unknown error");
            }
        }

        // Whether the run has been canceled, which then ends it. Asked after the parse and after
        // each step of the extraction: on a tree of millions of boxes every step takes seconds.
        bool endedCanceled(const QString& path, QPromise<VerificationStatus>& promise)
        {
            if (!promise.isCanceled())
                return false;
            promise.addResult(kCanceled);
            qDebug() << "process file canceled" << path;
            return true;
        }

        // Reports the run's last status, and keeps it in the record with its reason.
        void conclude(QPromise<VerificationStatus>& promise, VerificationRecord& record, VerificationStatus status,
                      VerificationReason reason, const QString& detail = {})
        {
            record.verdict = status;
            record.reason = reason;
            record.detail = detail;
            record.checkedAt = QDateTime::currentDateTimeUtc();
            promise.addResult(status);
        }

        // Where the device box starts, or -1: the record tells whether the signature covers it.
        qint64 deviceBoxOffset(const ISOBMFF::Parser& parser)
        {
            const auto root = parser.GetFile();
            const auto meta = root ? childBox<ISOBMFF::META>(root, ISOBMFF::META::FourCC, nullptr, {}) : nullptr;
            const auto suep = meta ? childBox<ISOBMFF::SUEP>(meta, ISOBMFF::SUEP::FourCC, nullptr, {}) : nullptr;
            return suep ? qint64(suep->GetOffset()) : -1;
        }

        // Hashes at the pace given. Returns the digest of all the file's bytes as far as the
        // verifier read them; none without a verifier.
        std::shared_ptr<FileDigest> validate(const std::shared_ptr<ISOBMFF::Parser>& parser, const QString& deviceId,
                                             const OpenVideoFile& file, QPromise<VerificationStatus>& promise,
                                             const HashingPace& pace, VerificationRecord& record)
        {
            const SigningInformation signingInformation = SignatureExtractor(parser, file.path()).getSignature();
            if (signingInformation.signature.isEmpty() || signingInformation.certificate.isEmpty())
            {
                conclude(promise, record, kNotSigned, VerificationReason::NotSigned);
                return {};
            }
            if (promise.isCanceled())
            {
                promise.addResult(kCanceled);
                return {};
            }
            TravoVerifier verifier;
            verifier.verify(signingInformation, file, deviceId, promise, pace);

            const VerificationRecord& found = verifier.record();
            record.verdict = found.verdict;
            record.reason = found.reason;
            record.detail = found.detail;
            record.unreadBytes = found.unreadBytes;
            record.checkedAt = found.checkedAt;
            record.signer = found.signer;
            if (record.signer && record.recording)
                record.signer->recordingWithinValidity = recordingWithinValidity(*record.signer, *record.recording);
            record.signature = signatureCoverage(signingInformation, record.file.size, deviceBoxOffset(*parser));
            if (found.signature)
            {
                record.signature->signedDigest = found.signature->signedDigest;
                record.signature->matches = found.signature->matches;
            }
            return verifier.fileDigest();
        }

        // The digest of all the file's bytes, once the verdict is out: read on from where the
        // verifier stopped, or from the start. A file that could not be read is not read again.
        void recordFileDigest(VerificationRecord& record, const OpenVideoFile& file, std::shared_ptr<FileDigest> digest,
                              QPromise<VerificationStatus>& promise, const HashingPace& pace)
        {
            if (record.outcome() == VerificationOutcome::Unreadable)
                return;
            if (!digest)
                digest = std::make_shared<FileDigest>();
            if (!digest->complete(
                    file, [&promise] { return promise.isCanceled(); }, pace))
                return;
            record.file.sha256 = digest->result();
            // A file that grew or shrank under the check was not checked as it is: whatever its verdict
            // was, it is now one of a read that failed, reported as such, so that the status and the
            // record say the same.
            if (digest->size() != record.file.size)
            {
                record.verdict = kReadFailed;
                record.reason = VerificationReason::FileChanged;
                record.detail = QStringLiteral("%1 bytes when it was opened, %2 when it was read to its end")
                                    .arg(record.file.size)
                                    .arg(digest->size());
                promise.addResult(kReadFailed);
            }
        }
    }

    VideoParser::VideoParser(QObject* parent) : QObject(parent)
    {
        qRegisterMetaType<VerificationStatus>();
        qRegisterMetaType<OpenVideoFile>();
        qRegisterMetaType<VerdictBasis>();
        qRegisterMetaType<OnvifMetaData>();
        qRegisterMetaType<VideoData>();
        qRegisterMetaType<TimelineData>();
        qRegisterMetaType<VerificationRecord>();
    }

    VideoParser::~VideoParser() { cancel(); }

    void VideoParser::parse(const QString& path, std::shared_ptr<HashingPace> pace)
    {
        if (path.isEmpty())
        {
            qWarning() << "Failed to parse, path is empty";
            return;
        }
        start(path, QFile::encodeName(path), OpenVideoFile(), std::move(pace));
    }

    void VideoParser::parseEncoded(const QByteArray& path, std::shared_ptr<HashingPace> pace)
    {
        if (path.isEmpty())
        {
            qWarning() << "Failed to parse, path is empty";
            return;
        }
        start(nameFromBytes(path), path, OpenVideoFile(), std::move(pace));
    }

    void VideoParser::verifyAgain(const OpenVideoFile& file, std::shared_ptr<HashingPace> pace)
    {
        if (file.isOpen())
            start(file.path(), file.pathBytes(), file, std::move(pace));
    }

    void VideoParser::start(const QString& path, const QByteArray& encodedPath, const OpenVideoFile& file,
                            std::shared_ptr<HashingPace> pace)
    {
        cancel();

        m_run = std::make_unique<Run>(*this, std::move(pace));
        Run* started = m_run.get();

        // The run waits until the watcher follows its future: results reported before would be
        // announced only then, after the data signals the run posted in between. It knows no
        // parser, since another one may take it over, and no watcher, which may go before it ends.
        // A standard semaphore, whose hand-over ThreadSanitizer sees (QSemaphore's is inside Qt):
        // what this thread posted to its event queue comes before what the run posts there.
        auto watched = std::make_shared<std::binary_semaphore>(0);
        const auto run = [path, encodedPath, file, link = started->link(),
                          watched](QPromise<VerificationStatus>& promise) {
            watched->acquire();
            processFile(path, encodedPath, file, promise, *link);
            // OpenSSL keeps a thread's error queue until the thread ends. A pool thread may end
            // only after OpenSSL's own clean-up at exit, which then no longer frees it: the queue
            // goes with the run.
            OPENSSL_thread_stop();
        };
        QFuture<VerificationStatus> future;
        {
            // A newer file never waits behind runs let go, whose reads of a stalled disk may
            // hold every thread. The pool never shrinks back: a thread that ended on its own
            // while the process ends would touch what the end has already destroyed.
            const std::lock_guard lock(runPoolStarts);
            RunPool& pool = runPool();
            if (pool.activeThreadCount() >= pool.maxThreadCount())
                pool.setMaxThreadCount(pool.activeThreadCount() + 1);
            auto promise = std::make_shared<QPromise<VerificationStatus>>();
            promise->start();
            future = promise->future();
            pool.start([promise, run] {
                if (!promise->isCanceled())
                    run(*promise);
                promise->finish();
            });
        }
        started->setFuture(future);
        watched->release();
    }

    RunPool& VideoParser::runPool()
    {
        // Never destroyed, so never waited for: a run let go in a read of a stalled disk keeps its
        // thread until the read returns.
        static RunPool* const pool = new RunPool(kRunThreads);
        return *pool;
    }

    void VideoParser::cancel()
    {
        if (!m_run)
            return;
        // The run is let go, not waited for: it stops at its next test, or when a read of a
        // stalled disk returns, and reports nothing to anyone.
        m_run->cancel();
        // Its steps that wait for the pace go, and meet the cancel.
        m_run->releaseHashing();
        // Nothing of the run reaches the owner any more. The run may be the sender of the status
        // that made the owner call this, so it is deleted later; as a child it dies with this
        // parser at the latest, and with it whatever it still had on its way.
        m_run->handTo(nullptr);
        Run* retired = m_run.release();
        retired->setParent(this);
        retired->deleteLater();
    }

    quint64 VideoParser::progress() const { return m_run ? m_run->link()->progress() : 0; }

    void VideoParser::releaseHashing()
    {
        if (m_run)
            m_run->releaseHashing();
    }

    bool VideoParser::takeOver(VideoParser& starter)
    {
        if (&starter == this || !starter.m_run)
            return false;
        cancel();
        m_run = std::move(starter.m_run);
        m_run->handTo(this);
        return true;
    }

    void VideoParser::processFile(const QString& path, const QByteArray& encodedPath, OpenVideoFile file,
                                  QPromise<VerificationStatus>& promise, Link& link)
    {
        // Goes after the tree, however the run ends.
        const FreedHeapReturn freedHeapReturn;
        QElapsedTimer reading;
        reading.start();
        VerificationRecord record;
        record.file.name = path;
        if (!isUtf8(encodedPath))
            record.file.nameBytes = encodedPath;
        record.builtInIssuer = builtInIssuerFacts();
        std::shared_ptr<FileDigest> fileDigest;
        // Any failure, a hostile file's or the system's, ends the run with a status: nothing may
        // reach the owner's thread as an exception through the future.
        try
        {
            auto parser = prepareISOParser();
            promise.addResult(kParsing);
            // Opened here, not by the owner: a slow disk keeps this thread waiting, not the
            // owner's. From here on, nothing reads the path again. A file given open is read anew.
            if (!file.isOpen())
                file = OpenVideoFile::openEncoded(encodedPath);
            record.file.size = QFileInfo(file.readerPath()).size();
            // Taken before the first read, so that it covers the parse, the extraction and the hash.
            link.post(
                [file, basis = VerdictBasis::take(file)](VideoParser& owner) { emit owner.fileOpened(file, basis); });
            // A canceled run holds a thread of the pool and its memory until it ends: the parse of
            // a huge or hostile file, and the long loops of the extraction after it, end at the
            // next box or record by throwing instead of going on for the rest.
            parser->SetStopRequest([&promise, &link] {
                link.step();
                return promise.isCanceled();
            });
            parseOpenFile(*parser, file);
            if (endedCanceled(path, promise))
                return;
            fileDigest = publishData(file, std::chrono::milliseconds(reading.elapsed()), parser, promise, link, record);
        }
        catch (const ISOBMFF::ReadError& error)
        {
            // The file may be sound: what was not read is neither refused nor verified.
            if (!endedCanceled(path, promise))
            {
                qWarning() << "Failed to parse file" << path << "reason:" << error.what();
                const auto offset = qint64(error.GetOffset());
                record.unreadBytes = ByteRange { offset, std::max<qint64>(record.file.size - offset, 0) };
                conclude(promise, record, kReadFailed, VerificationReason::ReadError,
                         QString::fromStdString(error.GetReason()));
            }
        }
        catch (const NotRegularFile& error)
        {
            // Nothing of it was read: it has no verdict. Its kind is the detail.
            if (!endedCanceled(path, promise))
            {
                const QString kind = QString::fromUtf8(error.what());
                qWarning() << "Failed to parse file" << path
                           << "reason:" << QStringLiteral("not a regular file: ") + kind;
                conclude(promise, record, kReadFailed, VerificationReason::NotRegularFile, kind);
            }
        }
        catch (...)
        {
            if (!endedCanceled(path, promise))
            {
                const QString failure = currentFailure();
                // A file that cannot be opened is no file that was refused: what was not read has
                // no verdict. An empty file is said to be empty, with the parser's words beside.
                if (!file.isOpen())
                    conclude(promise, record, kReadFailed, VerificationReason::CannotOpen, failure);
                else if (record.file.size == 0)
                    conclude(promise, record, kNotSigned, VerificationReason::EmptyFile, failure);
                else
                    conclude(promise, record, kNotSigned, VerificationReason::NotIsoMedia, failure);
                const QString said = record.reason == VerificationReason::EmptyFile
                    ? VerdictWording(record).reasonText() + QStringLiteral(" (") + failure + QLatin1Char(')')
                    : failure;
                qWarning() << "Failed to parse file" << path << "reason:" << said;
            }
        }
        // A canceled run reports nothing more; a verdict is in the record before its file's digest,
        // which may take the file's length to read.
        if (promise.isCanceled())
            return;
        link.post([record](VideoParser& owner) { emit owner.verdictRecorded(record); });
        recordFileDigest(record, file, std::move(fileDigest), promise, link.pace());
        if (!promise.isCanceled())
            link.post([record](VideoParser& owner) { emit owner.verificationRecorded(record); });
    }

    // Posted through the run, so that they travel in one queue with the statuses and die with the
    // run when a newer parse or cancel replaces it.
    std::shared_ptr<FileDigest> VideoParser::publishData(const OpenVideoFile& file,
                                                         std::chrono::milliseconds readingTime,
                                                         const std::shared_ptr<ISOBMFF::Parser>& parser,
                                                         QPromise<VerificationStatus>& promise, Link& link,
                                                         VerificationRecord& record)
    {
        const QString path = file.path();
        link.post([file, readingTime](VideoParser& owner) { emit owner.boxTreeAccepted(file, readingTime); });

        TimelineData timeline;
        {
            const TimelineExtractor extractor(parser, path);
            timeline.fragments = extractor.getTimeline();
            if (endedCanceled(path, promise))
                return {};
            timeline.tzMap = extractor.getTzMap();
        }
        if (endedCanceled(path, promise))
            return {};
        link.post([timeline](VideoParser& owner) { emit owner.videoTimeline(timeline); });
        promise.addResult(kInProgress);

        const VideoDescriptionExtractor description(parser, path);
        const OnvifMetaData onvifData = description.getOnvifMetaData();
        if (endedCanceled(path, promise))
            return {};
        const VideoData videoData = description.getVideoData();
        if (endedCanceled(path, promise))
            return {};
        const QString deviceId = deviceIdOf(onvifData.deviceId);
        link.post([onvifData, videoData](VideoParser& owner) { emit owner.videoDescription(onvifData, videoData); });
        record.recording = recordingFacts(timeline, deviceId, videoData);

        return validate(parser, deviceId, file, promise, link.pace(), record);
    }
}
