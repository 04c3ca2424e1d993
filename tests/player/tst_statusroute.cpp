// The screen and the verdict badge for every pair of statuses, compared with the window's rule as
// it was first written: an ordered list whose first matching line wins.
#include <player/StatusRoute.h>

#include <QMetaEnum>
#include <QTest>

using Vestiq::BackEndOutcome;
using Vestiq::BadgeClass;
using Problem = Vestiq::PlaybackProblemClass;
using Vestiq::ScreenClass;
using Source = Vestiq::SourceStatusClass;
using Verification = Vestiq::VerificationStatusClass;

namespace
{
    // The unsupported-file screen, the loading screen, the player page, the welcome screen: the
    // first that applies.
    ScreenClass::Screen firstThatApplies(Source::SourceStatus source, Verification::VerificationStatus verification)
    {
        // Has to come first, since a pair can match several lines: a Valid source with NotSigned
        // also matches the player line below, yet must give FileNotSupported.
        if (source == Source::Unsupported || verification == Verification::NotSigned
            || verification == Verification::ReadFailed)
            return ScreenClass::FileNotSupported;
        // Stands before the player line so that a Valid source still waits while the check is
        // Parsing; a Checking source likewise gives Loading even beside Verified.
        if (source == Source::Checking || verification == Verification::Parsing)
            return ScreenClass::Loading;
        // Either side is enough: Valid beside an Idle check gives Player, and so does InProgress
        // beside a source that none of these lines names.
        if (source == Source::Valid || verification == Verification::InProgress
            || verification == Verification::Tampered || verification == Verification::Verified)
            return ScreenClass::Player;
        // What no line above claims ends here, so a status added to either enum falls through to
        // Welcome wherever the other status matches nothing.
        return ScreenClass::Welcome;
    }

    // Reads the values from the enum's meta-object, so a status added later gets its rows without
    // a change here. It compiles only for enums registered with Qt's meta-object system.
    template <typename Enum>
    QList<Enum> allOf()
    {
        const QMetaEnum meta = QMetaEnum::fromType<Enum>();
        QList<Enum> values;
        // The index counts declared keys and is not the value itself, so enums with gaps in their
        // values are covered as well.
        for (int i = 0; i < meta.keyCount(); ++i)
            values << Enum(meta.value(i));
        return values;
    }

    // Names a value for a row's title. An undeclared value would give a null pointer, unfit for
    // the %s in addRow, but the callers pass values from allOf. The text belongs to the
    // meta-object and is not freed.
    template <typename Enum>
    const char* keyOf(Enum value)
    {
        return QMetaEnum::fromType<Enum>().valueToKey(value);
    }
}

// The rules are called directly with plain values, without a window or a media player. QTest runs
// a slot once for each row that its _data twin adds, and a column's name and type must match the
// QFETCH that reads it.
class StatusRouteTest : public QObject
{
    Q_OBJECT

private slots:
    void everyPairOfStatusesHasTheScreenOfTheOrderedRule_data()
    {
        QTest::addColumn<Source::SourceStatus>("source");
        QTest::addColumn<Verification::VerificationStatus>("verification");

        // Crosses both enums: three sources and seven checks would give 21 rows. There is no
        // column for the expected screen, as the test works it out for itself from the ordered
        // rule.
        for (const Source::SourceStatus source : allOf<Source::SourceStatus>())
            for (const Verification::VerificationStatus verification : allOf<Verification::VerificationStatus>())
                QTest::addRow("media player %s, check %s", keyOf(source), keyOf(verification))
                    << source << verification;
    }

    void everyPairOfStatusesHasTheScreenOfTheOrderedRule()
    {
        QFETCH(Source::SourceStatus, source);
        QFETCH(Verification::VerificationStatus, verification);

        // Both sides get the same pair, so a failing row names the statuses on which screenFor
        // departs from the ordered list.
        QCOMPARE(Vestiq::screenFor(source, verification), firstThatApplies(source, verification));
    }

    // Unlike the screens, the badges are spelled out by hand, so a new verification status gets no
    // row until one is added here.
    void onlyAVerdictHasABadgeOfItsOwn_data()
    {
        QTest::addColumn<Verification::VerificationStatus>("verification");
        QTest::addColumn<BadgeClass::Badge>("badge");

        QTest::newRow("nothing checked yet, or a check cancelled: Verifying...")
            << Verification::Idle << BadgeClass::Verifying;
        QTest::newRow("still parsing: Verifying...") << Verification::Parsing << BadgeClass::Verifying;
        QTest::newRow("not signed, whose page never shows: Verifying...")
            << Verification::NotSigned << BadgeClass::Verifying;
        QTest::newRow("a read that failed, whose page never shows: Verifying...")
            << Verification::ReadFailed << BadgeClass::Verifying;
        QTest::newRow("the signature being checked: Verifying...") << Verification::InProgress << BadgeClass::Verifying;
        QTest::newRow("tampered: Tampered") << Verification::Tampered << BadgeClass::Tampered;
        QTest::newRow("verified: Verified") << Verification::Verified << BadgeClass::Verified;
    }

    void onlyAVerdictHasABadgeOfItsOwn()
    {
        QFETCH(Verification::VerificationStatus, verification);
        QFETCH(BadgeClass::Badge, badge);

        QCOMPARE(Vestiq::badgeFor(verification), badge);
    }

    // The values of a row follow the order of the columns: error, decodedVideo, loaded,
    // videoTrack, kept, then the expected problem. Four of them are bools, so two swapped ones
    // would still compile and quietly test another case.
    void theBackEndsFailureBecomesTheScreensReason_data()
    {
        QTest::addColumn<QMediaPlayer::Error>("error");
        QTest::addColumn<bool>("decodedVideo");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<bool>("videoTrack");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<Problem::Problem>("problem");

        // In this row and the next two there is no video track and the file was not kept back: the
        // answer stays NoVideoTrack whether or not there was an error and whether or not the file
        // loaded.
        QTest::newRow("sound alone, loaded: no video track")
            << QMediaPlayer::NoError << false << true << false << false << Problem::NoVideoTrack;
        QTest::newRow("sound alone, failing without a sound device: no video track")
            << QMediaPlayer::ResourceError << false << true << false << false << Problem::NoVideoTrack;
        QTest::newRow("a movie without tracks, never loaded: no video track")
            << QMediaPlayer::NoError << false << false << false << false << Problem::NoVideoTrack;
        // With a video track of which nothing was decoded, ResourceError and FormatError both
        // point to the video itself.
        QTest::newRow("AV1 without a decoder: GStreamer's missing plug-in")
            << QMediaPlayer::ResourceError << false << false << true << false << Problem::UndecodableVideo;
        QTest::newRow("a stream type nothing knows")
            << QMediaPlayer::FormatError << false << false << true << false << Problem::UndecodableVideo;
        // No error is reported here, so the verdict rests on loaded being true while decodedVideo
        // is false. The next row differs in loaded alone and becomes BackEndFailed.
        QTest::newRow("AV1 beside sound that loads: loaded without its video")
            << QMediaPlayer::NoError << false << true << true << false << Problem::UndecodableVideo;
        QTest::newRow("a video track that did not load in time")
            << QMediaPlayer::NoError << false << false << true << false << Problem::BackEndFailed;
        // The same error as in the AV1 row without a decoder, but a decoded picture rules out
        // UndecodableVideo.
        QTest::newRow("an error after the video was decoded")
            << QMediaPlayer::ResourceError << true << true << true << false << Problem::BackEndFailed;
        // This row and the next differ from the FormatError row only in the error, which shows
        // that not every error before the first picture blames the video.
        QTest::newRow("access denied") << QMediaPlayer::AccessDeniedError << false << false << true << false
                                       << Problem::BackEndFailed;
        QTest::newRow("a network error") << QMediaPlayer::NetworkError << false << false << true << false
                                         << Problem::BackEndFailed;
        // Never given to a back end: what the file holds or a back end said before says nothing.
        QTest::newRow("a file kept from every back end")
            << QMediaPlayer::NoError << false << false << true << true << Problem::BackEndStillBusy;
        // Differs from the movie without tracks only in kept, so kept must be looked at before the
        // missing video track.
        QTest::newRow("a file kept from every back end, without a video track")
            << QMediaPlayer::NoError << false << false << false << true << Problem::BackEndStillBusy;
    }

    void theBackEndsFailureBecomesTheScreensReason()
    {
        QFETCH(QMediaPlayer::Error, error);
        QFETCH(bool, decodedVideo);
        QFETCH(bool, loaded);
        QFETCH(bool, videoTrack);
        QFETCH(bool, kept);
        QFETCH(Problem::Problem, problem);

        // The braces fill BackEndOutcome by position, with kept right after loaded; videoTrack is
        // no part of it and goes in as the second argument.
        QCOMPARE(Vestiq::playbackProblemFor(BackEndOutcome { error, decodedVideo, loaded, kept }, videoTrack), problem);
    }

    // The reason stands beside a check that there is to show, and only there.
    void theReasonIsShownBesideACheck_data()
    {
        QTest::addColumn<Verification::VerificationStatus>("verification");
        QTest::addColumn<bool>("shown");

        for (const Verification::VerificationStatus verification : allOf<Verification::VerificationStatus>())
        {
            // A status not listed here is expected to hide the reason, including one added to the
            // enum later.
            const bool shown = verification == Verification::InProgress || verification == Verification::Verified
                || verification == Verification::Tampered;
            QTest::addRow("check %s", keyOf(verification)) << verification << shown;
        }
    }

    void theReasonIsShownBesideACheck()
    {
        QFETCH(Verification::VerificationStatus, verification);
        QFETCH(bool, shown);

        // One problem stands for the others: the test asks whether it is passed through or
        // replaced by None, not which problem it is.
        QCOMPARE(Vestiq::shownPlaybackProblem(verification, Problem::UndecodableVideo),
                 shown ? Problem::UndecodableVideo : Problem::None);
    }
};

// Creates a QCoreApplication only, so the test runs without a display.
QTEST_GUILESS_MAIN(StatusRouteTest)
#include "tst_statusroute.moc"
