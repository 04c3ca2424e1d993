// The root document with its real player facade. The screen choice is driven through the inputs
// of the facade, as its media player and its parser would report them, so that the combinations
// of statuses that one real file seldom reaches can be checked one by one.
#include "RootDocument.h"
#include "TranslatorFactory.h"

#include <BytesNamedFiles.h>
#include <player/PlayerController.h>
#include <player/StartupVerification.h>
#include <videoparser/FileNames.h>

#include <QMediaPlayer>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(vestiqPlugin)

namespace
{
    // The first item under `item` (itself included, depth first) for which `matches` holds.
    template <typename Predicate>
    QQuickItem* findItem(QQuickItem* item, Predicate matches)
    {
        if (matches(item))
            return item;
        const QList<QQuickItem*> children = item->childItems();
        for (QQuickItem* child : children)
        {
            if (QQuickItem* found = findItem(child, matches))
                return found;
        }
        return nullptr;
    }

    bool isOfQmlType(const QObject* object, const char* typeName)
    {
        return QString::fromLatin1(object->metaObject()->className()).startsWith(QLatin1String(typeName) + "_QMLTYPE_");
    }

    // The root document, loaded by the program's own start-up code.
    class Root
    {
    public:
        explicit Root(const QList<QByteArray>& arguments = { "ZelvarMediaPlayer" })
        {
            Vestiq::loadRootDocument(m_engine, arguments);
        }

        QQuickWindow* window() const
        {
            return m_engine.rootObjects().isEmpty() ? nullptr
                                                    : qobject_cast<QQuickWindow*>(m_engine.rootObjects().first());
        }

        Vestiq::PlayerController* controller() const
        {
            return window()->property("playerCtrl").value<Vestiq::PlayerController*>();
        }

        QQuickItem* screenLoader() const
        {
            return findItem(window()->contentItem(),
                            [](QQuickItem* item) { return item->objectName() == "mainLoader"; });
        }

        QString screen() const { return screenLoader()->property("state").toString(); }

        QQuickItem* page() const { return screenLoader()->property("item").value<QQuickItem*>(); }

        // Hands the facade one status as the media player ("loading", "loaded", "invalid") or its
        // check session's parser ("parsing", "notSigned", "inProgress", "cancelled", "verified", "tampered") reports
        // it.
        void report(const QString& step) const
        {
            static const QMap<QString, QMediaPlayer::MediaStatus> media {
                { "loading", QMediaPlayer::LoadingMedia },
                { "loaded", QMediaPlayer::LoadedMedia },
                { "invalid", QMediaPlayer::InvalidMedia },
            };
            static const QMap<QString, TavroParser::VerificationStatus> parser {
                { "parsing", TavroParser::kParsing },       { "notSigned", TavroParser::kNotSigned },
                { "inProgress", TavroParser::kInProgress }, { "cancelled", TavroParser::kCanceled },
                { "verified", TavroParser::kVerified },     { "tampered", TavroParser::kTampered },
            };
            if (media.contains(step))
                QMetaObject::invokeMethod(controller(), "onMediaStatusChanged",
                                          Q_ARG(QMediaPlayer::MediaStatus, media[step]));
            else
                QMetaObject::invokeMethod(controller()->findChild<Vestiq::CheckSession*>(), "setVerificationStatus",
                                          Q_ARG(TavroParser::VerificationStatus, parser.value(step)));
        }

    private:
        QQmlApplicationEngine m_engine;
    };
}

class RootDocumentTest : public QObject
{
    Q_OBJECT

private slots:
    void windowTitleCarriesNameAndVersion()
    {
        const auto translator = Vestiq::Utils::createTranslator(":/translations", "values-");
        QCoreApplication::installTranslator(translator.get());
        const Root root;

        QVERIFY(root.window());
        QCOMPARE(root.window()->title(), QStringLiteral("Zelvar Media Player — 1.0"));
        QCoreApplication::removeTranslator(translator.get());
    }

    // The first argument after the program's name is the file to open; further ones are ignored.
    void theFileOnTheCommandLineIsOpened()
    {
        const Root root({ "ZelvarMediaPlayer", "/recordings/front door.mp4" });

        QVERIFY(root.window());
        QCOMPARE(root.controller()->mediaFileName(), QStringLiteral("front door.mp4"));
    }

    void theStartupRunGoesToTheRootsPlayer_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("a name in UTF-8") << QByteArray("signed.mp4");
        QTest::newRow("a name that is not UTF-8, by its bytes") << QByteArray("bad\xff.mp4");
    }

    // The run that start-up began for the file goes to the root's player without passing through
    // the document: once the root has opened the file, no run waits any more, and the file is
    // verified, whatever bytes name it.
    void theStartupRunGoesToTheRootsPlayer()
    {
        QFETCH(QByteArray, name);
        const QTemporaryDir folder;
        const CopyNamedByBytes file(qEnvironmentVariable("ZELVAR_FIXTURE_DIR") + "/signed_h264.mp4",
                                    QFile::encodeName(folder.path()) + '/' + name);
        QVERIFY(file.made());
        const Root root({ "ZelvarMediaPlayer", file.path() });

        QVERIFY(root.window());
        TavroParser::VideoParser parser;
        QVERIFY(!Vestiq::StartupVerification::handOverPending(parser, file.path()));
        QTRY_COMPARE_WITH_TIMEOUT(root.controller()->verificationStatus(), Vestiq::VerificationStatusClass::Verified,
                                  20000);
        QCOMPARE(root.controller()->mediaFileName(), TavroParser::nameFromBytes(name));
    }

    void aRootDocumentThatFailsEndsTheProgramWithMinusOne()
    {
        QQmlApplicationEngine engine;
        const QUrl missing("qrc:/qt/qml/vestiq/missing.qml");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("missing\\.qml.*No such file"));
        QTest::ignoreMessage(QtWarningMsg, "QQmlApplicationEngine failed to load component");
        Vestiq::loadRootDocument(engine, { "ZelvarMediaPlayer" }, missing);
        // Guards against a hang only: the exit is queued while loading.
        QTimer::singleShot(10'000, [] { QCoreApplication::exit(1); });

        QCOMPARE(QCoreApplication::exec(), -1);
        QVERIFY(engine.rootObjects().isEmpty());
    }

    void screenFollowsTheStatuses_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("screen");

        QTest::newRow("nothing opened yet: welcome") << QStringList {} << "welcomeScreen";
        QTest::newRow("a playable file without signature is not supported")
            << QStringList { "loading", "parsing", "loaded", "notSigned" } << "fileNotSupported";
        QTest::newRow("a rejected file is not supported, whatever its verdict")
            << QStringList { "loading", "parsing", "inProgress", "verified", "invalid" } << "fileNotSupported";
        QTest::newRow("a new file loading after a verified one shows the loading screen")
            << QStringList { "loaded", "parsing", "inProgress", "verified", "loading" } << "loadingScreen";
        QTest::newRow("a loaded file still being parsed shows the loading screen")
            << QStringList { "loading", "parsing", "loaded" } << "loadingScreen";
        QTest::newRow("a loaded file whose check was cancelled plays")
            << QStringList { "loading", "parsing", "loaded", "cancelled" } << "player";
        QTest::newRow("a check under way plays before the media player answers")
            << QStringList { "parsing", "inProgress" } << "player";
        QTest::newRow("a tampered file plays") << QStringList { "parsing", "inProgress", "tampered" } << "player";
    }

    void screenFollowsTheStatuses()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, screen);
        const Root root;

        for (const QString& step : std::as_const(steps))
            root.report(step);

        QCOMPARE(root.screen(), screen);
    }

    // While the check runs, the top bar keeps the controls on screen; the verdict keeps the page.
    void thePageStaysThroughTheVerdictAndLetsTheControlsGo()
    {
        const Root root;
        for (const char* step : { "loading", "parsing", "loaded", "inProgress" })
            root.report(step);
        const QPointer<QQuickItem> page = root.page();
        QVERIFY(page && isOfQmlType(page, "MainScreen"));
        QQuickItem* topBar = findItem(page, [](QQuickItem* item) { return isOfQmlType(item, "TopControls"); });
        QVERIFY(topBar);
        QVERIFY(topBar->property("shouldBeVisible").toBool());

        root.report("verified");

        QCOMPARE(root.page(), page.data());
        QVERIFY(!topBar->property("shouldBeVisible").toBool());
    }
};

QTEST_MAIN(RootDocumentTest)
#include "tst_root_document.moc"
