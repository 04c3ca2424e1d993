#include "PlayerController.h"

#include "HashingHold.h"
#include "MediaUrl.h"
#include <properties/PropertyWrites.h>

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QFileOpenEvent>

#include <algorithm>
#include <array>
#include <chrono>
#include <utility>

namespace Vestiq
{
    namespace
    {
        // The parser's statuses 1 to 7, in order, as QML sees them.
        constexpr std::array kVerificationByParserStatus {
            VerificationStatusClass::Parsing,    VerificationStatusClass::NotSigned,
            VerificationStatusClass::InProgress, VerificationStatusClass::Idle,
            VerificationStatusClass::Verified,   VerificationStatusClass::Tampered,
            VerificationStatusClass::ReadFailed,
        };

        VerificationStatusClass::VerificationStatus shownAs(TavroParser::VerificationStatus status)
        {
            const bool known = status >= TavroParser::kParsing && status <= TavroParser::kReadFailed;
            return known ? kVerificationByParserStatus[status - 1] : VerificationStatusClass::Idle;
        }

        // A file being written to is verified again only once the writes have stopped for this
        // long: a copy that is still under way would otherwise be hashed over and over.
        constexpr std::chrono::milliseconds kQuietBeforeVerifyingAgain { 1000 };

        // The speeds the player offers; the media player would take any rate, also 0 or NaN.
        constexpr std::array kPlaybackSpeeds { 0.5, 1.0, 1.5, 2.0, 4.0, 8.0, 16.0, 32.0 };

        // Says in the log why a source that is no regular local file is refused: no run does.
        void logRefusal(const QString& path)
        {
            if (path.isEmpty())
                qDebug() << "Failed to parse, path is empty";
            else
                qDebug() << "Failed to parse file" << path << "reason:"
                         << (QFileInfo::exists(path) ? QStringLiteral("Not a regular file")
                                                     : QStringLiteral("No such file"));
        }

        // Why a verdict goes, after the file's name.
        const char* withdrawal(OpenFileWatch::Change change)
        {
            return change == OpenFileWatch::Change::HeldOpenForWriting
                ? "was held open for writing while it was read: it is verified again once it stops changing"
                : "was written to, cut short or opened for writing: it is verified again once it stops changing";
        }
    }

    PlayerController::PlayerController(QObject* parent) : PlayerController(kHashingHold, parent) {}

    PlayerController::PlayerController(std::chrono::milliseconds hashingHold, QObject* parent)
        : QObject(parent), m_hashingHold(hashingHold), m_timelineController(new TimelineController(this)),
          m_fileWatch(kQuietBeforeVerifyingAgain)
    {
        connect(m_timelineController, &TimelineController::requestSeek, &m_player, &QMediaPlayer::setPosition);
        // A click or a jump after an arrow step of the same turn wins over the step.
        connect(m_timelineController, &TimelineController::requestSeek, this, [this] { m_queuedStep.reset(); });
        connect(m_timelineController, &TimelineController::requestSeek, &m_frameWatch, &PausedFrameWatch::expectFrame);
        connect(m_timelineController, &TimelineController::timelineReady, this,
                &PlayerController::updateDeviceTimelineInfo);
        // Qt 6.4's player has no playingChanged yet.
        connect(&m_player, &QMediaPlayer::playbackStateChanged, this,
                [this](QMediaPlayer::PlaybackState state) { onPlayingChanged(state == QMediaPlayer::PlayingState); });
        connect(&m_player, &QMediaPlayer::mediaStatusChanged, this, &PlayerController::onMediaStatusChanged);
        connect(&m_player, &QMediaPlayer::playbackRateChanged, this, &PlayerController::onPlaybackRateChanged);
        connect(&m_player, &QMediaPlayer::positionChanged, m_timelineController,
                &TimelineController::onPositionChanged);
        // A position that the player reports after a step supersedes the step's target.
        connect(&m_player, &QMediaPlayer::positionChanged, this, [this] { m_pendingSeek.reset(); });
        connect(&m_player, &QMediaPlayer::metaDataChanged, this, &PlayerController::updateDevicePlayerMetaDataInfo);
        connect(&m_player, &QMediaPlayer::hasAudioChanged, this, &PlayerController::setHasAudio);
        connect(&m_player, &QMediaPlayer::seekableChanged, this, &PlayerController::resumeReloadedFile);
        connect(&m_player, &QMediaPlayer::errorOccurred, this, &PlayerController::logMediaError);
        connect(&m_player, &QMediaPlayer::errorOccurred, &m_parser, &TavroParser::VideoParser::releaseHashing);
        connect(&m_parser, &TavroParser::VideoParser::videoTimeline, m_timelineController,
                &TimelineController::setTimelineData);
        connect(&m_parser, &TavroParser::VideoParser::fileOpened, this, &PlayerController::watchOpenedFile);
        connect(&m_parser, &TavroParser::VideoParser::boxTreeAccepted, this, &PlayerController::playAcceptedFile);
        connect(&m_parser, &TavroParser::VideoParser::verificationStateChanged, this,
                &PlayerController::setVerificationStatus);
        connect(&m_parser, &TavroParser::VideoParser::videoDescription, this,
                &PlayerController::updateDeviceParsedMetaDataInfo);
        connect(&m_parser, &TavroParser::VideoParser::verdictRecorded, this,
                [this](const TavroParser::VerificationRecord& record) { setRecord(record, false); });
        connect(&m_parser, &TavroParser::VideoParser::verificationRecorded, this,
                [this](const TavroParser::VerificationRecord& record) { setRecord(record, true); });

        connect(&m_fileWatch, &OpenFileWatch::changing, this, &PlayerController::withdrawVerdict);
        connect(&m_fileWatch, &OpenFileWatch::writerHolds, this, [this] {
            qInfo() << "The open file" << m_shownFile.path()
                    << "is held open for writing: it is verified again once it is closed";
        });
        connect(&m_fileWatch, &OpenFileWatch::settled, this, &PlayerController::verifyShownFileAgain);

        connect(&m_loadingLimit, &LoadingLimit::readingStalled, this, &PlayerController::giveUpReading);
        connect(&m_loadingLimit, &LoadingLimit::loadingExpired, this, &PlayerController::giveUpLoading);

        m_player.setPlaybackRate(m_playbackSpeed);
        m_fileWriter.setMaxThreadCount(1);
        if (QCoreApplication* application = QCoreApplication::instance())
            application->installEventFilter(this);
    }

    PlayerController::~PlayerController()
    {
        m_parser.cancel();
        // Several GStreamer players in one process (the thumbnails have their own) corrupt the
        // heap when one is destroyed running or with its outputs attached. Clearing the sink also
        // forgets the video output.
        m_player.stop();
        m_player.setVideoSink(nullptr);
        m_player.setAudioOutput(nullptr);
    }

    void PlayerController::changeSource(QUrl media)
    {
        m_deviceInfo.clear();
        setFileColours({});
        setDeviceInfoReady(false);
        // The earlier file's verdict goes with it: its run, replaced, reports nothing more. Its
        // playback stops at once; the new file reaches the media player only once the parser has
        // accepted its boxes.
        setVerificationStatus(TavroParser::kCanceled);
        m_loadingLimit.stop();
        m_player.setSource(QUrl());
        m_fileWatch.watch({}, {});
        m_shownFile = {};
        m_verifyingAgain = false;
        m_runAccepted = false;
        m_resume.reset();
        m_timelineController->setVideoFile({});
        const QString path = media.toLocalFile();
        m_givenPath = path;
        if (QFileInfo(path).isFile())
        {
            // Announced here, since the media player starts loading only after the parser; and
            // first, since a run taken over reports at once what it has found, a refusal included.
            setSourceStatus(SourceStatusClass::Checking);
            m_loadingLimit.start([this] { return m_parser.progress(); });
            // The file given on the command line has been read since start-up: that run goes on.
            if (!handOverStartupRun(path))
                m_parser.parse(path, m_hashingHold);
        }
        else
        {
            // Only an existing local file can be verified, so nothing else is played either: it
            // is refused like a file whose boxes the parser refused.
            handOverStartupRun(QString());
            m_parser.cancel();
            logRefusal(path);
            setVerificationStatus(TavroParser::kNotSigned);
        }
        assignAnnounced(this, m_mediaFileName, media.fileName(QUrl::FullyDecoded),
                        &PlayerController::mediaFileNameChanged);
    }

    void PlayerController::adoptStartupRun(StartupVerification* run) { m_startupRun = run; }

    bool PlayerController::handOverStartupRun(const QString& path)
    {
        const QPointer<StartupVerification> run = std::exchange(m_startupRun, nullptr);
        return run && run->handOver(m_parser, path);
    }

    void PlayerController::setOutputs(QObject* videoOutput, QAudioOutput* audioOutput)
    {
        // Qt 6.4's media player loses an audio output that directly replaces another one.
        if (m_player.videoOutput() || m_audioOutput)
            attachOutputs(nullptr, nullptr);
        attachOutputs(videoOutput, audioOutput);
    }

    // The root makes the next screen before it deletes the one it replaces, so a new view takes
    // the outputs while an old one that is about to go still exists.
    void PlayerController::releaseOutputs(QObject* videoOutput, QAudioOutput* audioOutput)
    {
        const bool held =
            (videoOutput && m_player.videoOutput() == videoOutput) || (audioOutput && m_audioOutput == audioOutput);
        if (held)
            attachOutputs(nullptr, nullptr);
    }

    void PlayerController::attachOutputs(QObject* videoOutput, QAudioOutput* audioOutput)
    {
        m_player.setVideoOutput(videoOutput);
        m_audioOutput = audioOutput;
        attachAudio();
        forceFirstFrame();
    }

    void PlayerController::togglePlay()
    {
        if (m_player.playbackState() == QMediaPlayer::PlayingState)
            m_player.pause();
        else
            m_player.play();
    }

    void PlayerController::toggleMute()
    {
        if (!m_audioOutput)
            return;
        m_audioOutput->setMuted(!m_audioOutput->isMuted());
        assignChanged(this, m_muted, m_audioOutput->isMuted(), &PlayerController::mutedChanged);
    }

    // The seek in place makes the new rate take effect at once.
    void PlayerController::setPlaybackSpeed(double speed)
    {
        if (std::find(kPlaybackSpeeds.begin(), kPlaybackSpeeds.end(), speed) == kPlaybackSpeeds.end())
            return;
        m_player.setPlaybackRate(speed);
        m_player.setPosition(m_player.position());
    }

    // The player reports its old position until a seek has been applied, so a quick second step
    // goes on from the first one's target. A seek holds the GUI thread until the back end has
    // finished the one before (a third of a second for a paused 1080p file): a held arrow key
    // would pile up steps that go on seeking long after the key is let go, with the picture
    // behind the time shown. Steps given within one turn of the event loop make one seek.
    void PlayerController::advancePosition(qlonglong shiftSec)
    {
        const qint64 from = m_pendingSeek.value_or(m_player.position());
        const qint64 target = std::clamp(from + shiftSec * 1000, qint64(0), m_player.duration());
        m_pendingSeek = target;
        if (!m_queuedStep)
            QMetaObject::invokeMethod(this, &PlayerController::seekQueuedStep, Qt::QueuedConnection);
        m_queuedStep = target;
    }

    void PlayerController::seekQueuedStep()
    {
        const std::optional<qint64> target = std::exchange(m_queuedStep, std::nullopt);
        if (!target)
            return;
        m_player.setPosition(*target);
        m_pendingSeek = target;
        m_frameWatch.expectFrame();
    }

    bool PlayerController::eventFilter(QObject* watched, QEvent* event)
    {
        if (event->type() == QEvent::FileOpen)
        {
            const QUrl url = static_cast<QFileOpenEvent*>(event)->url();
            if (url.isLocalFile())
            {
                qDebug() << "QEvent::FileOpen open file:" << url;
                changeSource(url);
            }
        }
        return QObject::eventFilter(watched, event);
    }

    void PlayerController::onMediaStatusChanged(QMediaPlayer::MediaStatus status)
    {
        switch (status)
        {
        case QMediaPlayer::LoadingMedia:
            // A file read anew reloads on the screen it is on.
            if (!m_verifyingAgain)
                setSourceStatus(SourceStatusClass::Checking);
            break;
        case QMediaPlayer::LoadedMedia:
            // The back end's preroll ends here: its time apart from the verifier's shows in the log.
            qDebug() << "The media player has loaded" << m_shownFile.path();
            m_loadingLimit.stop();
            m_parser.releaseHashing();
            setSourceStatus(SourceStatusClass::Valid);
            resumeReloadedFile();
            break;
        case QMediaPlayer::InvalidMedia:
            // The back end failed on bytes that were changing under it: they are read anew.
            if (m_verifyingAgain && !m_runAccepted)
                break;
            m_loadingLimit.stop();
            m_parser.releaseHashing();
            setSourceStatus(SourceStatusClass::Unsupported);
            break;
        case QMediaPlayer::EndOfMedia:
            forceFirstFrame();
            break;
        default:
            break;
        }
    }

    void PlayerController::onPlayingChanged(bool isPlaying)
    {
        assignChanged(this, m_playing, isPlaying, &PlayerController::playingChanged);
    }

    void PlayerController::onPlaybackRateChanged(double speed)
    {
        assignChanged(this, m_playbackSpeed, speed, &PlayerController::playbackSpeedChanged);
    }

    // From here on, the file is watched against what the run reads of it.
    void PlayerController::watchOpenedFile(const TavroParser::OpenVideoFile& file,
                                           const TavroParser::VerdictBasis& basis)
    {
        m_shownFile = file;
        m_fileWatch.watch(file, basis);
    }

    // The media back end reads the file's boxes on its own, without the parser's limits: it gets
    // only files whose boxes the parser accepted. It reads the parser's open file, not the path.
    // A file read anew is loaded anew, since the back end keeps the sample tables it read first.
    void PlayerController::playAcceptedFile(const TavroParser::OpenVideoFile& file,
                                            std::chrono::milliseconds readingTime)
    {
        m_runAccepted = true;
        if (!m_player.source().isEmpty())
        {
            const Resume resume { m_player.position(), m_player.playbackState() == QMediaPlayer::PlayingState };
            // Letting the old file go stops the player, which reports it loaded: that is not the
            // new file's loading, so the place waits until after it.
            m_player.setSource(QUrl());
            m_resume = resume;
        }
        m_player.setSource(mediaUrl(file));
        m_timelineController->setVideoFile(file);
        m_loadingLimit.boxesRead(readingTime);
    }

    // The same place, while the new bytes still have it; else their start. Qt 6.4's player
    // ignores a seek until it reports the loaded file seekable, which may come after it reports it
    // loaded: the frame shows at once, paused, and the place once the file can be sought in.
    void PlayerController::resumeReloadedFile()
    {
        if (!m_resume || m_player.mediaStatus() != QMediaPlayer::LoadedMedia)
            return;
        if (m_player.playbackState() == QMediaPlayer::StoppedState)
        {
            m_player.pause();
            m_frameWatch.expectFrame();
        }
        if (!m_player.isSeekable())
            return;
        const Resume resume = *std::exchange(m_resume, std::nullopt);
        m_player.setPosition(resume.position < m_player.duration() ? resume.position : 0);
        if (resume.playing)
            m_player.play();
        m_frameWatch.expectFrame();
    }

    // The verdict was of bytes that are no longer all there, or that a writer may change unseen:
    // it goes until the file has been read anew.
    void PlayerController::withdrawVerdict(OpenFileWatch::Change change)
    {
        qInfo() << "The open file" << m_shownFile.path() << withdrawal(change);
        m_verifyingAgain = true;
        m_runAccepted = false;
        // However long the file takes to settle, no loading waits meanwhile.
        m_loadingLimit.stop();
        m_parser.cancel();
        setVerificationStatus(TavroParser::kInProgress);
    }

    // A new opening of the same open file: all that is shown of it comes from the new bytes. The
    // picture keeps the colours it has until the new description says what they are.
    void PlayerController::verifyShownFileAgain()
    {
        qInfo() << "Verifying the open file" << m_shownFile.path() << "again: it has stopped changing";
        m_runAccepted = false;
        m_deviceInfo.clear();
        setDeviceInfoReady(false);
        m_loadingLimit.start([this] { return m_parser.progress(); });
        m_parser.verifyAgain(m_shownFile, m_hashingHold);
    }

    // The run waits for a disk that does not answer: it is let go, and the file, unread, gets no
    // verdict, as after a read error.
    void PlayerController::giveUpReading(std::chrono::milliseconds stalledFor)
    {
        qWarning() << "Failed to parse file" << m_givenPath << "reason: nothing was read of it for"
                   << stalledFor.count() << "ms";
        m_parser.cancel();
        setVerificationStatus(TavroParser::kReadFailed);
    }

    // The stalled back end lets the file go, so that it holds no pipeline and reports nothing
    // later; the file is unsupported as if the media player had said so.
    void PlayerController::giveUpLoading(std::chrono::milliseconds limit)
    {
        qInfo() << "error: the media player did not load the file within" << limit.count() << "ms";
        m_player.setSource(QUrl());
        m_parser.releaseHashing();
        setSourceStatus(SourceStatusClass::Unsupported);
    }

    void PlayerController::setVerificationStatus(TavroParser::VerificationStatus status)
    {
        // A file read anew stays on its screen, its badge at "Verifying...".
        if (status == TavroParser::kParsing && m_verifyingAgain)
            return;
        // An outcome holds only for the bytes that were read: one of a file that has changed since
        // is withdrawn until the file is read anew, and so is a verdict on a file that somebody
        // held open for writing, who can change it unseen.
        const bool verdict = status == TavroParser::kVerified || status == TavroParser::kTampered;
        if (TavroParser::isFinal(status) && status != TavroParser::kCanceled && !m_fileWatch.vouches(verdict))
            return;
        // Pictures whose bytes could not all be read, or that the parser refuses when it reads
        // them anew, are not shown under any verdict.
        if (status == TavroParser::kReadFailed || (status == TavroParser::kNotSigned && !m_runAccepted))
        {
            m_loadingLimit.stop();
            m_player.setSource(QUrl());
        }
        // A run that ends unsigned or unread while the media player has nothing leaves no file to show.
        if ((status == TavroParser::kNotSigned || status == TavroParser::kReadFailed) && m_player.source().isEmpty())
        {
            m_loadingLimit.stop();
            setSourceStatus(SourceStatusClass::Unsupported);
        }
        const VerificationStatus shown = shownAs(status);
        // A verdict's record goes before the verdict does, so that nothing reads it beside another
        // one; a new verdict's own record comes after it.
        if (shown != m_verificationStatus)
            setRecord(std::nullopt, false);
        if (assignChanged(this, m_verificationStatus, shown, &PlayerController::verificationStatusChanged))
            updateScreenAndBadge();
    }

    QVariantMap PlayerController::verificationRecord() const
    {
        return m_record ? m_record->toJson().toVariantMap() : QVariantMap();
    }

    void PlayerController::setRecord(std::optional<TavroParser::VerificationRecord> record, bool complete)
    {
        // A run's record follows its verdict; a verdict that was held back, because the file changed
        // or a writer held it, leaves its record unshown too.
        if (record && shownAs(record->verdict) != m_verificationStatus)
            return;
        if (record)
            record->playerVersion = QCoreApplication::applicationVersion();
        assignChanged(this, m_record, record, &PlayerController::verificationRecordChanged);
        assignChanged(this, m_recordComplete, complete, &PlayerController::verificationRecordCompleteChanged);
    }

    void PlayerController::setHasAudio(bool hasAudio)
    {
        assignAnnounced(this, m_hasAudio, hasAudio, &PlayerController::hasAudioChanged);
        attachAudio();
    }

    // Qt 6.4's GStreamer player, given an audio output for a file without sound, stays at
    // position 0 while it claims to play wherever there is no sound device (virtual machines,
    // remote sessions, CI). Surveillance exports are often silent, so the output is attached
    // only while the file has sound.
    void PlayerController::attachAudio() { m_player.setAudioOutput(m_hasAudio ? m_audioOutput.data() : nullptr); }

    void PlayerController::setSourceStatus(SourceStatus status)
    {
        if (assignChanged(this, m_sourceStatus, status, &PlayerController::sourceStatusChanged))
            updateScreenAndBadge();
    }

    void PlayerController::updateScreenAndBadge()
    {
        assignChanged(this, m_screen, screenFor(m_sourceStatus, m_verificationStatus),
                      &PlayerController::screenChanged);
        assignChanged(this, m_badge, badgeFor(m_verificationStatus), &PlayerController::badgeChanged);
    }

    void PlayerController::setDeviceInfoReady(bool ready)
    {
        assignAnnounced(this, m_deviceInfoReady, ready, &PlayerController::deviceInfoReadyChanged);
    }

    void PlayerController::setFileColours(const FileColours& colours)
    {
        assignChanged(this, m_fileColours, colours, &PlayerController::fileColoursChanged);
    }

    // Paused at 0 with the first frame on screen, and the user's mute choice on the output. The
    // back end shows the frame it stands on once paused (its preroll), after a seek as well, so it
    // is never played for it: the state changes of a play and a pause given at once, while that
    // frame is still on its way, can leave GStreamer's video sink playing on behind a player that
    // reports itself paused at 0, up to the last frame when the GUI thread was held after the
    // seek (a loaded machine).
    void PlayerController::forceFirstFrame()
    {
        if (!m_audioOutput || !m_player.videoOutput())
            return;
        m_audioOutput->setMuted(m_muted);
        m_player.pause();
        m_player.setPosition(0);
        m_frameWatch.expectFrame();
    }

    void PlayerController::logMediaError(QMediaPlayer::Error error, const QString& errorString)
    {
        qInfo() << "error: " << error << " desc:" << errorString;
    }
}
