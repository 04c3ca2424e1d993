#pragma once

#include "CheckSession.h"
#include "FrameRelay.h"
#include "LoadingLimit.h"
#include "PausedFrameWatch.h"
#include "ScreenshotText.h"
#include "SettingsController.h"
#include "SourceStatusClass.h"
#include "StatusRoute.h"
#include "StuckBackEndFiles.h"
#include "TimelineController.h"
#include "VerificationStatusClass.h"
#include "VideoColours.h"
#include <videoparser/VerdictWording.h>

#include <QAudioOutput>
#include <QImage>
#include <QMediaPlayer>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QThreadPool>
#include <QUrl>
#include <QVariantMap>
#include <QVideoFrame>

#include <chrono>
#include <optional>

namespace Vestiq
{
    // The one object through which QML drives playback and learns about the open file. It
    // plays the file with its media player while its check session reads and verifies the same
    // file, turns both into the source and verification statuses that choose the screen,
    // collects the device information, saves screenshots, remembers the last folders, and
    // opens the files that the operating system asks it to open.
    //
    // Threads: GUI thread only. The parser's timeline and description arrive queued, as copies.
    // Ownership: the QML root owns the facade; the facade owns the media player, the check
    // session (a child object), the settings store and its timeline controller (a child object).
    class PlayerController : public QObject
    {
        Q_OBJECT
        Q_PROPERTY(bool playing READ playing NOTIFY playingChanged FINAL)
        Q_PROPERTY(bool muted READ muted NOTIFY mutedChanged FINAL)
        Q_PROPERTY(bool deviceInfoReady READ deviceInfoReady NOTIFY deviceInfoReadyChanged FINAL)
        Q_PROPERTY(Vestiq::FileColours fileColours READ fileColours NOTIFY fileColoursChanged FINAL)
        Q_PROPERTY(bool hasAudio READ hasAudio NOTIFY hasAudioChanged FINAL)
        Q_PROPERTY(double playbackSpeed READ playbackSpeed NOTIFY playbackSpeedChanged FINAL)
        Q_PROPERTY(QString mediaFileName READ mediaFileName NOTIFY mediaFileNameChanged FINAL)
        Q_PROPERTY(Vestiq::TimelineController* timelineController READ timelineController NOTIFY
                       timelineControllerChanged FINAL)
        Q_PROPERTY(
            Vestiq::SourceStatusClass::SourceStatus sourceStatus READ sourceStatus NOTIFY sourceStatusChanged FINAL)
        Q_PROPERTY(Vestiq::VerificationStatusClass::VerificationStatus verificationStatus READ verificationStatus NOTIFY
                       verificationStatusChanged FINAL)
        Q_PROPERTY(Vestiq::ScreenClass::Screen screen READ screen NOTIFY screenChanged FINAL)
        Q_PROPERTY(Vestiq::BadgeClass::Badge badge READ badge NOTIFY badgeChanged FINAL)
        Q_PROPERTY(Vestiq::PlaybackProblemClass::Problem playbackProblem READ playbackProblem NOTIFY
                       playbackProblemChanged FINAL)
        Q_PROPERTY(QString openFailure READ openFailure NOTIFY openFailureChanged FINAL)
        Q_PROPERTY(QVariantMap verificationRecord READ verificationRecord NOTIFY verificationRecordChanged FINAL)
        Q_PROPERTY(bool verificationRecordComplete READ verificationRecordComplete NOTIFY
                       verificationRecordCompleteChanged FINAL)
        Q_PROPERTY(QVariantMap wordedVerdict READ wordedVerdict NOTIFY wordedVerdictChanged FINAL)
        Q_PROPERTY(bool savePending READ savePending NOTIFY savePendingChanged FINAL)

    public:
        using SourceStatus = SourceStatusClass::SourceStatus;
        using VerificationStatus = VerificationStatusClass::VerificationStatus;

        explicit PlayerController(QObject* parent = nullptr);
        // A run hashes at the pace of the idle cores until the media player has loaded the file,
        // for at most `hashingHold` from its first step.
        explicit PlayerController(std::chrono::milliseconds hashingHold, QObject* parent = nullptr);
        // Lets the parser's run and the media player go before anything else goes: they deliver
        // nothing more.
        ~PlayerController() override;

        bool playing() const { return m_playing; }
        bool muted() const { return m_muted; }
        bool deviceInfoReady() const { return m_deviceInfoReady; }
        // What the file says of its colours; it arrives with the device information.
        FileColours fileColours() const { return m_fileColours; }
        bool hasAudio() const { return m_hasAudio; }
        double playbackSpeed() const { return m_playbackSpeed; }
        QString mediaFileName() const { return m_mediaFileName; }
        TimelineController* timelineController() const { return m_timelineController; }
        SourceStatus sourceStatus() const { return m_sourceStatus; }
        VerificationStatus verificationStatus() const { return m_session.verificationStatus(); }
        // The screen and the verdict badge that the two statuses call for.
        ScreenClass::Screen screen() const { return m_screen; }
        BadgeClass::Badge badge() const { return m_badge; }
        // Why the media back end cannot play the file whose check the unsupported-file screen
        // shows; None on any other screen, and for a file refused before it reached the back end.
        PlaybackProblemClass::Problem playbackProblem() const { return m_playbackProblem; }
        // Why the file given last cannot be opened, in the interface's language, as the
        // unsupported-file screen says it ("The file cannot be opened: No such file or
        // directory"): the system's reason from the check's record. Empty for a file that was
        // opened, and until the record has come.
        QString openFailure() const;
        // The record of the check behind the verdict shown, as `--verify --json` writes it; empty
        // while there is none (no verdict yet, or one withdrawn): a record never outlives its
        // verdict. It comes a moment after its verdict, and is complete once all the file's bytes
        // are hashed too.
        QVariantMap verificationRecord() const;
        bool verificationRecordComplete() const { return m_session.recordComplete(); }
        // What the badge, its dialog and the details say of the verdict shown, in the interface's
        // language, from its record once that has come (TavroParser::VerdictWording): "word",
        // "tone" ("pending", "good", "bad"), "reason", "dialogTitle", "dialogText", "watch" (what may
        // go unseen after the check, empty where nothing may); and, from the
        // record, the file's "deviceId" and the signer certificate's "certificateName", with
        // "namesDevice" when the two are known.
        QVariantMap wordedVerdict() const;
        // A screenshot or a report waits to be written until the file's bytes have been compared
        // with those of the verdict it would carry (CheckSession::confirmVerdict).
        bool savePending() const { return m_session.confirming(); }

        // Opens a file: the check session opens and reads it, and the media player and the previews
        // play that open file once the session has accepted its boxes; nothing opens the path
        // again. A local file is named by the URL's percent-encoded bytes, UTF-8 or not
        // (TavroParser::localFileBytes). A file the parser refuses, or that cannot be opened, is
        // neither played nor verified; anything but a local file is refused at once, unsupported
        // and not signed. The first file opened continues the run that start-up began for it
        // (StartupVerification). A verdict is shown only while the file is as it was read
        // (OpenFileWatch): a file that changes, or that somebody holds open for writing, is read
        // anew once it has stopped changing and been let go, and all that is shown of it comes
        // from the new bytes.
        Q_INVOKABLE void changeSource(QUrl media);
        // Either may be null; with both, the first frame is shown. Outputs held until then are let
        // go first; both null lets go of them only.
        Q_INVOKABLE void setOutputs(QObject* videoOutput, QAudioOutput* audioOutput);
        // Lets go of the outputs while the player has either of these: a view that goes after a
        // newer one took the facade leaves the newer one's alone.
        Q_INVOKABLE void releaseOutputs(QObject* videoOutput, QAudioOutput* audioOutput);
        Q_INVOKABLE void togglePlay();
        Q_INVOKABLE void toggleMute();
        // One of the speeds the player offers (0.5 to 32); anything else is ignored.
        Q_INVOKABLE void setPlaybackSpeed(double speed);
        // Moves by whole seconds, within the media; the steps of one turn of the event loop seek once.
        Q_INVOKABLE void advancePosition(qlonglong shiftSec);

        // A copy of what is known about the file's source so far.
        Q_INVOKABLE QVariantMap getDeviceInfo() const;
        // The folder to open videos from, and the one to remember.
        Q_INVOKABLE QUrl videoPath();
        Q_INVOKABLE void saveVideoPath(QUrl file);
        // Keeps the frame on screen, with where it comes from (`zoom`: the part of it on screen, in
        // its pixels; all of it when not given), and proposes a file for it; without a frame, the
        // Pictures folder (with a trailing slash) and no kept frame. The kept frame waits for
        // saveScreenshot or discardScreenshot.
        Q_INVOKABLE QUrl prepareScreenshot(QRectF zoom = QRectF());
        Q_INVOKABLE void discardScreenshot();
        // Writes the kept frame in the format its name's suffix says (PNG when there is none or
        // it is unknown), with the text of where it comes from and the frame's verdict and record
        // where they still hold when it is written ("Verifying..." and no record where the file
        // has been read anew since), one write after the other, off the GUI thread; the folder is
        // remembered once the file is written, and a write that fails is announced. Where only the
        // file's bytes can vouch for its verdict, the write waits until they have been compared
        // again.
        Q_INVOKABLE void saveScreenshot(QUrl targetFileName);
        // For the program's end, which follows without destroying the facade: a save that waits
        // for the file's bytes is answered as when they were not compared in time, every write
        // under way reaches its files, and the folders written to are remembered.
        void finishSaves();

        // A file for the report of the verdict shown: named after the video, in the folder of the
        // last report while it exists, else in the Pictures folder.
        Q_INVOKABLE QUrl reportProposal();
        // The files that a report saved as `file` writes: the PDF (the name given, with ".pdf" unless
        // it ends so) and the JSON record beside it (".json" in place of ".pdf").
        Q_INVOKABLE QList<QUrl> reportFiles(QUrl file) const;
        // Writes the complete record of the verdict shown as a PDF and a JSON file (reportFiles),
        // both or neither, off the GUI thread, after any screenshot under way; the folder is
        // remembered once both are written, and a write that fails is announced. Where only the
        // file's bytes can vouch for its verdict, the write waits until they have been compared
        // again, and a verdict withdrawn or reached anew meanwhile fails it.
        Q_INVOKABLE void saveReport(QUrl file);

        // Opens the local file of the operating system's open requests; consumes nothing.
        bool eventFilter(QObject* watched, QEvent* event) override;

    signals:
        void playingChanged(bool playing);
        void mutedChanged(bool muted);
        void deviceInfoReadyChanged(bool deviceInfoReady);
        void fileColoursChanged(Vestiq::FileColours fileColours);
        void hasAudioChanged(bool hasAudio);
        void playbackSpeedChanged(double playbackSpeed);
        void mediaFileNameChanged(QString mediaFileName);
        void timelineControllerChanged(Vestiq::TimelineController* timelineController);
        void sourceStatusChanged(Vestiq::SourceStatusClass::SourceStatus sourceStatus);
        void verificationStatusChanged(Vestiq::VerificationStatusClass::VerificationStatus verificationStatus);
        void screenChanged(Vestiq::ScreenClass::Screen screen);
        void badgeChanged(Vestiq::BadgeClass::Badge badge);
        void playbackProblemChanged(Vestiq::PlaybackProblemClass::Problem playbackProblem);
        void openFailureChanged();
        void verificationRecordChanged();
        void verificationRecordCompleteChanged(bool verificationRecordComplete);
        void wordedVerdictChanged();
        void savePendingChanged(bool savePending);
        // On the GUI thread: the screenshot for `file` was not written, for `reason`.
        void screenshotSaveFailed(QUrl file, QString reason);
        // On the GUI thread: the report's `file` (its PDF or its JSON) was not written, for `reason`.
        void reportSaveFailed(QUrl file, QString reason);

    private slots:
        void onMediaStatusChanged(QMediaPlayer::MediaStatus status);
        void onPlayingChanged(bool isPlaying);
        void onPlaybackRateChanged(double speed);
        void updateDeviceTimelineInfo();
        void updateDevicePlayerMetaDataInfo();
        void updateDeviceParsedMetaDataInfo(TavroParser::OnvifMetaData parsedMetaData,
                                            TavroParser::VideoData videoData);

    private:
        // How long a screenshot or a report waits for the file's bytes to be compared: a file of
        // a gigabyte on a slow disk takes seconds; past it, a screenshot is written without a
        // verdict and a report not at all.
        static constexpr std::chrono::milliseconds kSaveWait { 15000 };

        // Where a file read anew resumes once the media player has loaded it again.
        struct Resume
        {
            qint64 position = 0;
            bool playing = false;
        };

        void makePlayer();
        // Whether the player given the file last stopped within its deadline.
        bool letGoOfSource();
        void startLoading();
        void playAcceptedFile(const TavroParser::OpenVideoFile& file);
        void keepFromBackEnd(const TavroParser::OpenVideoFile& file);
        void resumeReloadedFile();
        void letGoWithoutVerdict(bool playable);
        void readAgain();
        void giveUpLoading(std::chrono::milliseconds stalledFor);
        void refusedByBackEnd(const BackEndOutcome& outcome);
        void setHasAudio(bool hasAudio);
        void setSourceStatus(SourceStatus status);
        void announceVerificationStatus(VerificationStatus status);
        void updateScreenAndBadge();
        // The wording of the verdict shown: of its record, or of the badge until the record comes.
        TavroParser::VerdictWording wording() const;
        void setDeviceInfoReady(bool ready);
        void setFileColours(const FileColours& colours);
        void attachOutputs(QObject* videoOutput, QAudioOutput* audioOutput);
        void attachAudio();
        void forceFirstFrame();
        void logMediaError(QMediaPlayer::Error error, const QString& errorString);
        void seekQueuedStep();
        void writeScreenshot(QImage image, const ScreenshotSource& source, const QString& path,
                             const QUrl& targetFileName);
        void writeReport(const QUrl& file, const TavroParser::VerificationRecord& record);

        bool m_playing = false;
        bool m_muted = false;
        bool m_deviceInfoReady = false;
        bool m_hasAudio = false;
        double m_playbackSpeed = 1.0;
        QString m_mediaFileName;
        TimelineController* m_timelineController;
        SourceStatus m_sourceStatus = SourceStatusClass::Empty;
        ScreenClass::Screen m_screen = ScreenClass::Welcome;
        BadgeClass::Badge m_badge = BadgeClass::Verifying;
        PlaybackProblemClass::Problem m_playbackProblem = PlaybackProblemClass::None;
        // How the back end failed on the file it was given last, from its first sign of failure.
        std::optional<BackEndOutcome> m_backEndOutcome;
        // Whether the file holds a video track, once its description has come.
        std::optional<bool> m_fileHasVideoTrack;
        QVariantMap m_deviceInfo;
        FileColours m_fileColours;
        SettingsController m_settings;
        QVideoFrame m_keptFrame;
        ScreenshotSource m_keptFrameSource;
        // The audio output the view handed over; the media player has it only while the file
        // has sound.
        QPointer<QAudioOutput> m_audioOutput;
        // The target of the last step of advancePosition until the player reports a position.
        std::optional<qint64> m_pendingSeek;
        // The target of the steps of this turn of the event loop, until the one seek they make.
        std::optional<qint64> m_queuedStep;
        // The place of the file read anew, until the media player has loaded it again.
        std::optional<Resume> m_resume;
        // The player of the file given last; a player of an earlier file is let go.
        QMediaPlayer* m_player = nullptr;
        // Declared before the player's watch, which watches its sink.
        FrameRelay m_frames;
        PausedFrameWatch m_frameWatch;
        // Runs from the moment a file is given until the media player has loaded it; when it
        // ends, the file is unsupported. It watches the media back end's loading, which the
        // file's reading is the first part of: a reading that stalls is the session's to give up.
        LoadingLimit m_loadingLimit;
        // Files that no media player of this facade is given any more.
        StuckBackEndFiles m_stuckBackEndFiles;
        // The check of the file given last; it plays nothing.
        CheckSession m_session;
        // One thread, so that writes to the same file never overlap; destroyed first, it lets
        // the last screenshot or report reach its files before the facade goes.
        QThreadPool m_fileWriter;
    };
}
