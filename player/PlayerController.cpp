#include "PlayerController.h"

#include "BackEndProgress.h"
#include "HashingHold.h"
#include "MediaPlayerRelease.h"
#include "MediaUrl.h"
#include <properties/PropertyWrites.h>
#include <videoparser/FileNames.h>

#include <QCoreApplication>
#include <QDebug>
#include <QFileOpenEvent>
#include <QVideoFrame>

#include <algorithm>
#include <array>
#include <chrono>
#include <utility>

namespace Vestiq
{
    namespace
    {
        // The speeds the player offers; the media player would take any rate, also 0 or NaN.
        constexpr std::array kPlaybackSpeeds { 0.5, 1.0, 1.5, 2.0, 4.0, 8.0, 16.0, 32.0 };
    }

    PlayerController::PlayerController(QObject* parent) : PlayerController(kHashingHold, parent) {}

    PlayerController::PlayerController(std::chrono::milliseconds hashingHold, QObject* parent)
        : QObject(parent), m_timelineController(new TimelineController(this)), m_session(hashingHold, this)
    {
        connect(m_timelineController, &TimelineController::requestSeek, this,
                [this](qulonglong position) { m_player->setPosition(qint64(position)); });
        // A click or a jump after an arrow step of the same turn wins over the step.
        connect(m_timelineController, &TimelineController::requestSeek, this, [this] { m_queuedStep.reset(); });
        connect(m_timelineController, &TimelineController::requestSeek, &m_frameWatch, &PausedFrameWatch::expectFrame);
        connect(m_timelineController, &TimelineController::timelineReady, this,
                &PlayerController::updateDeviceTimelineInfo);
        makePlayer();

        connect(&m_session, &CheckSession::videoTimeline, m_timelineController, &TimelineController::setTimelineData);
        connect(&m_session, &CheckSession::videoDescription, this, &PlayerController::updateDeviceParsedMetaDataInfo);
        connect(&m_session, &CheckSession::reading, this, &PlayerController::startLoading);
        connect(&m_session, &CheckSession::fileAccepted, this, &PlayerController::playAcceptedFile);
        connect(&m_session, &CheckSession::withoutVerdict, this, &PlayerController::letGoWithoutVerdict);
        // However long the file takes to settle, no loading waits meanwhile.
        connect(&m_session, &CheckSession::verdictWithdrawn, &m_loadingLimit, &LoadingLimit::stop);
        connect(&m_session, &CheckSession::readingAgain, this, &PlayerController::readAgain);
        connect(&m_session, &CheckSession::verificationStatusChanged, this,
                &PlayerController::announceVerificationStatus);
        connect(&m_session, &CheckSession::recordChanged, this, &PlayerController::verificationRecordChanged);
        // A dialog opened a moment before the record came says its reason once it does.
        connect(&m_session, &CheckSession::recordChanged, this, &PlayerController::wordedVerdictChanged);
        connect(&m_session, &CheckSession::recordChanged, this, &PlayerController::openFailureChanged);
        connect(this, &PlayerController::verificationStatusChanged, this, &PlayerController::wordedVerdictChanged);
        connect(&m_session, &CheckSession::confirmingChanged, this, &PlayerController::savePendingChanged);
        connect(&m_session, &CheckSession::recordCompleteChanged, this,
                &PlayerController::verificationRecordCompleteChanged);

        connect(&m_loadingLimit, &LoadingLimit::readingStalled, &m_session, &CheckSession::giveUpReading);
        connect(&m_loadingLimit, &LoadingLimit::loadingStalled, this, &PlayerController::giveUpLoading);

        m_fileWriter.setMaxThreadCount(1);
        if (QCoreApplication* application = QCoreApplication::instance())
        {
            application->installEventFilter(this);
            connect(application, &QCoreApplication::aboutToQuit, this, &PlayerController::finishSaves);
        }
    }

    void PlayerController::finishSaves()
    {
        m_session.cancel();
        m_fileWriter.waitForDone();
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    }

    // The back end is let go, not waited for: a pipeline still busy after the deadline stops on
    // its own, and the program's end does not wait for it.
    PlayerController::~PlayerController()
    {
        m_session.cancel();
        m_frameWatch.setPlayer(nullptr);
        MediaPlayerRelease::release(std::exchange(m_player, nullptr));
    }

    // Each file gets a player of its own, which the facade hears only while it is its player.
    void PlayerController::makePlayer()
    {
        m_player = MediaPlayerRelease::make([] { return new QMediaPlayer; });
        m_player->setVideoSink(m_frames.sink());
        m_frameWatch.setPlayer(m_player);
        // Qt 6.4's player has no playingChanged yet.
        connect(m_player, &QMediaPlayer::playbackStateChanged, this,
                [this](QMediaPlayer::PlaybackState state) { onPlayingChanged(state == QMediaPlayer::PlayingState); });
        connect(m_player, &QMediaPlayer::mediaStatusChanged, this, &PlayerController::onMediaStatusChanged);
        connect(m_player, &QMediaPlayer::playbackRateChanged, this, &PlayerController::onPlaybackRateChanged);
        connect(m_player, &QMediaPlayer::positionChanged, m_timelineController, &TimelineController::onPositionChanged);
        // A position that the player reports after a step supersedes the step's target.
        connect(m_player, &QMediaPlayer::positionChanged, this, [this] { m_pendingSeek.reset(); });
        connect(m_player, &QMediaPlayer::metaDataChanged, this, &PlayerController::updateDevicePlayerMetaDataInfo);
        connect(m_player, &QMediaPlayer::hasAudioChanged, this, &PlayerController::setHasAudio);
        connect(m_player, &QMediaPlayer::seekableChanged, this, &PlayerController::resumeReloadedFile);
        connect(m_player, &QMediaPlayer::errorOccurred, this, &PlayerController::logMediaError);
        connect(m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error) {
            refusedByBackEnd({ error, m_player->hasVideo(), m_player->mediaStatus() == QMediaPlayer::LoadedMedia });
        });
        connect(m_player, &QMediaPlayer::errorOccurred, &m_session, &CheckSession::releaseHashing);
        m_player->setPlaybackRate(m_playbackSpeed);
    }

    // Qt's back end stops a file's pipeline on this thread and waits for its streaming threads,
    // however long a demuxer or a stalled read keeps them: the player of a file is let go instead,
    // and a new one, stopped, takes its outputs. What the old one said as it stopped is said here.
    bool PlayerController::letGoOfSource()
    {
        if (m_player->source().isEmpty())
            return true;
        const bool wasAtStart = m_player->position() == 0;
        m_frameWatch.setPlayer(nullptr);
        const bool stopped = MediaPlayerRelease::release(std::exchange(m_player, nullptr));
        makePlayer();
        onPlayingChanged(false);
        if (m_hasAudio)
            setHasAudio(false);
        else
            attachAudio();
        if (!wasAtStart)
        {
            m_pendingSeek.reset();
            m_timelineController->onPositionChanged(0);
        }
        return stopped;
    }

    void PlayerController::changeSource(QUrl media)
    {
        m_deviceInfo.clear();
        setFileColours({});
        setDeviceInfoReady(false);
        // Playback of the earlier file stops at once; the new file reaches the media player only
        // once the session has accepted its boxes.
        m_loadingLimit.stop();
        letGoOfSource();
        m_resume.reset();
        m_timelineController->setVideoFile({});
        m_backEndOutcome.reset();
        m_fileHasVideoTrack.reset();
        m_session.open(TavroParser::localFileBytes(media));
        assignAnnounced(this, m_mediaFileName, media.fileName(QUrl::FullyDecoded),
                        &PlayerController::mediaFileNameChanged);
    }

    // Announced as the reading begins, since the media player starts loading only after the
    // session has accepted the boxes.
    void PlayerController::startLoading()
    {
        setSourceStatus(SourceStatusClass::Checking);
        m_loadingLimit.start([this] { return m_session.progress(); });
    }

    void PlayerController::setOutputs(QObject* videoOutput, QAudioOutput* audioOutput)
    {
        // Qt 6.4's media player loses an audio output that directly replaces another one.
        if (m_frames.output() || m_audioOutput)
            attachOutputs(nullptr, nullptr);
        attachOutputs(videoOutput, audioOutput);
    }

    // The root makes the next screen before it deletes the one it replaces, so a new view takes
    // the outputs while an old one that is about to go still exists.
    void PlayerController::releaseOutputs(QObject* videoOutput, QAudioOutput* audioOutput)
    {
        const bool held =
            (videoOutput && m_frames.output() == videoOutput) || (audioOutput && m_audioOutput == audioOutput);
        if (held)
            attachOutputs(nullptr, nullptr);
    }

    void PlayerController::attachOutputs(QObject* videoOutput, QAudioOutput* audioOutput)
    {
        m_frames.lend(videoOutput);
        m_audioOutput = audioOutput;
        attachAudio();
        forceFirstFrame();
    }

    void PlayerController::togglePlay()
    {
        if (m_player->playbackState() == QMediaPlayer::PlayingState)
            m_player->pause();
        else
            m_player->play();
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
        m_player->setPlaybackRate(speed);
        m_player->setPosition(m_player->position());
    }

    // The player reports its old position until a seek has been applied, so a quick second step
    // goes on from the first one's target. A seek holds the GUI thread until the back end has
    // finished the one before (a third of a second for a paused 1080p file): a held arrow key
    // would pile up steps that go on seeking long after the key is let go, with the picture
    // behind the time shown. Steps given within one turn of the event loop make one seek.
    void PlayerController::advancePosition(qlonglong shiftSec)
    {
        const qint64 from = m_pendingSeek.value_or(m_player->position());
        const qint64 target = std::clamp(from + shiftSec * 1000, qint64(0), m_player->duration());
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
        m_player->setPosition(*target);
        m_pendingSeek = target;
        m_frameWatch.expectFrame();
    }

    bool PlayerController::eventFilter(QObject* watched, QEvent* event)
    {
        // The interface's words of the verdict come from the translator installed now.
        if (event->type() == QEvent::LanguageChange && watched == QCoreApplication::instance())
        {
            emit wordedVerdictChanged();
            emit openFailureChanged();
        }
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
            if (!m_session.changedSinceOpened())
                setSourceStatus(SourceStatusClass::Checking);
            break;
        case QMediaPlayer::LoadedMedia:
            // The back end's preroll ends here: its time apart from the verifier's shows in the log.
            qDebug() << "The media player has loaded" << m_session.file().path();
            m_loadingLimit.stop();
            m_session.releaseHashing();
            // Sound alone, or video that nothing decodes beside sound: there is no picture to show.
            if (!m_player->source().isEmpty() && !m_player->hasVideo())
            {
                refusedByBackEnd({ QMediaPlayer::NoError, false, true });
                setSourceStatus(SourceStatusClass::Unsupported);
                break;
            }
            setSourceStatus(SourceStatusClass::Valid);
            resumeReloadedFile();
            break;
        case QMediaPlayer::InvalidMedia:
            // The back end failed on bytes that were changing under it: they are read anew.
            if (m_session.stage() == CheckSession::Stage::ReadingAgain)
                break;
            m_loadingLimit.stop();
            m_session.releaseHashing();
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

    // The media back end reads the file's boxes on its own, without the parser's limits: it gets
    // only files whose boxes the parser accepted, and none that a back end given up on still
    // works on. It reads the parser's open file, not the path. A file read anew is loaded anew,
    // since the back end keeps the sample tables it read first.
    void PlayerController::playAcceptedFile(const TavroParser::OpenVideoFile& file)
    {
        if (m_stuckBackEndFiles.contains(file.state()))
        {
            keepFromBackEnd(file);
            return;
        }
        if (!m_player->source().isEmpty())
        {
            const Resume resume { m_player->position(), m_player->playbackState() == QMediaPlayer::PlayingState };
            letGoOfSource();
            m_resume = resume;
        }
        m_backEndOutcome.reset();
        m_player->setSource(mediaUrl(file));
        // Qt 6.4's video sink hands a stopped player's frames over empty: paused from the start,
        // the player hands over the frame that it prerolls on, the file's first. A file read anew
        // shows its place once loaded instead, without its first frame on the way.
        if (!m_resume)
            m_player->pause();
        m_timelineController->setVideoFile(file);
        m_loadingLimit.boxesRead([this] { return BackEndProgress::of(m_player); });
    }

    // Unsupported, with its reason, as if the media player had refused it; the verdict goes on.
    void PlayerController::keepFromBackEnd(const TavroParser::OpenVideoFile& file)
    {
        qWarning() << "error: the media player is not given" << file.path()
                   << "again: a media back end given up on it still works on it";
        m_loadingLimit.stop();
        m_backEndOutcome.reset();
        refusedByBackEnd({ QMediaPlayer::NoError, false, false, true });
        m_session.releaseHashing();
        setSourceStatus(SourceStatusClass::Unsupported);
    }

    // The same place, while the new bytes still have it; else their start. Qt 6.4's player
    // ignores a seek until it reports the loaded file seekable, which may come after it reports it
    // loaded: the frame shows at once, paused, and the place once the file can be sought in.
    void PlayerController::resumeReloadedFile()
    {
        if (!m_resume || m_player->mediaStatus() != QMediaPlayer::LoadedMedia)
            return;
        if (m_player->playbackState() == QMediaPlayer::StoppedState)
        {
            m_player->pause();
            m_frameWatch.expectFrame();
        }
        if (!m_player->isSeekable())
            return;
        const Resume resume = *std::exchange(m_resume, std::nullopt);
        m_player->setPosition(resume.position < m_player->duration() ? resume.position : 0);
        if (resume.playing)
            m_player->play();
        m_frameWatch.expectFrame();
    }

    // A file that gets no verdict shows no pictures that the session refused; once the media
    // player has nothing, there is no file to show.
    void PlayerController::letGoWithoutVerdict(bool playable)
    {
        if (!playable)
        {
            m_loadingLimit.stop();
            letGoOfSource();
        }
        if (m_player->source().isEmpty())
        {
            m_loadingLimit.stop();
            setSourceStatus(SourceStatusClass::Unsupported);
        }
    }

    // The same open file is read anew: what is shown of it comes from the new bytes. The picture
    // keeps the colours it has until the new description says what they are.
    void PlayerController::readAgain()
    {
        m_deviceInfo.clear();
        setDeviceInfoReady(false);
        m_loadingLimit.start([this] { return m_session.progress(); });
    }

    // The stalled back end is let go, so that it reports nothing later; the file is unsupported
    // as if the media player had said so. A back end that does not stop in time stays busy with
    // the file: it is named, and the file is given to no back end again.
    void PlayerController::giveUpLoading(std::chrono::milliseconds stalledFor)
    {
        qWarning() << "error: the media player did not load the file: its back end made no progress for"
                   << stalledFor.count() << "ms";
        refusedByBackEnd({ QMediaPlayer::NoError, m_player->hasVideo(), false });
        if (!letGoOfSource())
        {
            qWarning() << "error: the media back end given up on" << m_session.file().path()
                       << "still works on it; the file is given to no media back end again";
            if (const std::optional<TavroParser::FileState> state = m_session.file().state())
                m_stuckBackEndFiles.add(*state);
        }
        m_session.releaseHashing();
        setSourceStatus(SourceStatusClass::Unsupported);
    }

    // The first sign of failure says why: what comes after it follows from it.
    void PlayerController::refusedByBackEnd(const BackEndOutcome& outcome)
    {
        if (!m_backEndOutcome)
            m_backEndOutcome = outcome;
        updateScreenAndBadge();
    }

    void PlayerController::announceVerificationStatus(VerificationStatus status)
    {
        emit verificationStatusChanged(status);
        updateScreenAndBadge();
    }

    TavroParser::VerdictWording PlayerController::wording() const
    {
        if (const std::optional<TavroParser::VerificationRecord>& record = m_session.record())
            return TavroParser::VerdictWording(*record);
        // The status is announced a moment before the badge follows it.
        if (verificationStatus() == VerificationStatusClass::Verified)
            return TavroParser::VerdictWording(TavroParser::kVerified);
        if (verificationStatus() == VerificationStatusClass::Tampered)
            return TavroParser::VerdictWording(TavroParser::kTampered);
        return TavroParser::VerdictWording(TavroParser::kInProgress);
    }

    QVariantMap PlayerController::wordedVerdict() const
    {
        const TavroParser::VerdictWording wording = this->wording();
        QVariantMap map {
            { QStringLiteral("word"), wording.shownWord() },
            { QStringLiteral("tone"),
              wording.tone() == TavroParser::VerdictTone::Good      ? QStringLiteral("good")
                  : wording.tone() == TavroParser::VerdictTone::Bad ? QStringLiteral("bad")
                                                                    : QStringLiteral("pending") },
            { QStringLiteral("reason"), wording.shownReason() },
            { QStringLiteral("dialogTitle"), wording.dialogTitle() },
            { QStringLiteral("dialogText"), wording.dialogText() },
            { QStringLiteral("watch"), wording.shownWatch() },
        };
        const std::optional<TavroParser::VerificationRecord>& record = m_session.record();
        if (record && record->recording)
            map.insert(QStringLiteral("deviceId"), record->recording->deviceId);
        if (record && record->signer)
            map.insert(QStringLiteral("certificateName"), record->signer->commonName.value_or(QString()));
        if (record && record->recording && record->signer)
            map.insert(QStringLiteral("namesDevice"),
                       TavroParser::namesDevice(record->signer->commonName, record->recording->deviceId));
        return map;
    }

    QString PlayerController::openFailure() const
    {
        const std::optional<TavroParser::VerificationRecord>& record = m_session.record();
        if (!record || record->reason != TavroParser::VerificationReason::CannotOpen)
            return {};
        // Replaced, not filled in with arg(): without the interface's texts the key stands alone,
        // as every other text does, and has no place for the reason.
        return qtTrId("unsupported_cannot_open").replace(QLatin1String("%1"), record->detail);
    }

    QVariantMap PlayerController::verificationRecord() const
    {
        const std::optional<TavroParser::VerificationRecord>& record = m_session.record();
        return record ? record->toJson().toVariantMap() : QVariantMap();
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
    void PlayerController::attachAudio() { m_player->setAudioOutput(m_hasAudio ? m_audioOutput.data() : nullptr); }

    void PlayerController::setSourceStatus(SourceStatus status)
    {
        if (assignChanged(this, m_sourceStatus, status, &PlayerController::sourceStatusChanged))
            updateScreenAndBadge();
    }

    void PlayerController::updateScreenAndBadge()
    {
        assignChanged(this, m_screen, screenFor(m_sourceStatus, verificationStatus()),
                      &PlayerController::screenChanged);
        assignChanged(this, m_badge, badgeFor(verificationStatus()), &PlayerController::badgeChanged);
        const PlaybackProblemClass::Problem problem =
            m_sourceStatus == SourceStatusClass::Unsupported && m_backEndOutcome ? shownPlaybackProblem(
                verificationStatus(), playbackProblemFor(*m_backEndOutcome, m_fileHasVideoTrack.value_or(true)))
                                                                                 : PlaybackProblemClass::None;
        assignChanged(this, m_playbackProblem, problem, &PlayerController::playbackProblemChanged);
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
        if (!m_audioOutput || !m_frames.output())
            return;
        m_audioOutput->setMuted(m_muted);
        // Paused at 0 since the file was given, on the frame that it prerolled on. Were that frame
        // dropped on its way, the seek to where the player stands would do nothing: the watch
        // asks for the frame again.
        if (m_player->playbackState() == QMediaPlayer::PausedState && m_player->position() == 0
            && m_frames.sink()->videoFrame().isValid())
            return;
        m_player->pause();
        m_player->setPosition(0);
        m_frameWatch.expectFrame();
    }

    void PlayerController::logMediaError(QMediaPlayer::Error error, const QString& errorString)
    {
        qWarning() << "error: " << error << " desc:" << errorString;
    }
}
