#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariant>

class QQmlEngine;
class QQuickItem;
class QTranslator;
class QWindow;

// What QML tests need beyond TestCase. TestCase.ignoreWarning does not match console.error
// output (a critical message), so expected errors are announced here.
class TestHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList openedUrls READ openedUrls NOTIFY openedUrlsChanged FINAL)

public:
    ~TestHelper() override;

    // The next critical message must be exactly `text`, else the test fails.
    Q_INVOKABLE void expectError(const QString& text);
    // The next critical message must match the regular expression `pattern`.
    Q_INVOKABLE void expectErrorMatching(const QString& pattern);
    // The next debug message (console.log) must match the regular expression `pattern`.
    Q_INVOKABLE void expectLogMatching(const QString& pattern);
    // From now on, URLs of `scheme` that the program opens with the system's handler are
    // recorded in `openedUrls` instead of being opened.
    Q_INVOKABLE void catchOpenedUrls(const QString& scheme);
    // Sets the platform's text-cursor flash time, as a user's system setting would.
    Q_INVOKABLE void setCursorFlashTime(int milliseconds);
    // Sets an environment variable of the test process, or unsets it for an undefined value.
    Q_INVOKABLE void setEnvironmentVariable(const QString& name, const QVariant& value);
    // Sends a wheel event at (x, y) of `item` as a trackpad's two-finger scroll arrives: with a
    // pixel delta, synthesized by the system (TestCase.mouseWheel sends a mouse wheel only).
    Q_INVOKABLE void scrollGesture(QQuickItem* item, qreal x, qreal y, QPointF pixelDelta, QPointF angleDelta,
                                   int modifiers = Qt::NoModifier);
    // Sends the system's smart-zoom gesture (a two-finger double tap on a trackpad) at (x, y) of
    // `item`.
    Q_INVOKABLE void smartZoomGesture(QQuickItem* item, qreal x, qreal y);
    // The URL of a media fixture that CTest made for the test (tests/fixtures/MediaFixtures.cmake).
    Q_INVOKABLE QUrl fixtureUrl(const QString& name) const;
    // The export that neither a read lease nor its dates watch, which
    // tests/support/on_unwatched_file_system.sh names in ZELVAR_UNWATCHED_EXPORT; empty elsewhere.
    Q_INVOKABLE QUrl unwatchedExportUrl() const;
    // Whether the local file of `url` exists.
    Q_INVOKABLE bool fileExists(const QUrl& url) const;
    // A new empty folder that holds an empty file of each of the names, gone with the helper.
    Q_INVOKABLE QUrl folderWithFiles(const QStringList& names);
    // Makes the local file of `link` a symbolic link to the path `target`, which need not exist;
    // false when that fails.
    Q_INVOKABLE bool makeLink(const QUrl& link, const QString& target) const;
    // A copy of the local file of `url` in a new folder, gone with the helper: a file the test
    // may change while the player has it open.
    Q_INVOKABLE QUrl copyOf(const QUrl& url);
    // Appends `text` to the local file of `url`; false when that fails.
    Q_INVOKABLE bool appendToFile(const QUrl& url, const QString& text) const;
    // Where a test keeps a picture for a person to look at: `name` in the folder that the
    // environment's ZELVAR_ARTEFACTS names (made when missing); empty when that is unset.
    Q_INVOKABLE QString artefactPath(const QString& name) const;
    // What assistive technology reads of `item`: its "name", "description", "value", or "text"
    // (all the text its text interface offers); empty for an item without an interface.
    Q_INVOKABLE QString accessibleText(QQuickItem* item, const QString& kind) const;
    // Whether assistive technology is told that `item` is a password field.
    Q_INVOKABLE bool accessiblePasswordEdit(QQuickItem* item) const;

    // Drops data with the plain text `text` at (x, y) of `window`, as a file manager's drop arrives:
    // enter, move and drop events.
    Q_INVOKABLE void dropText(QWindow* window, qreal x, qreal y, const QString& text);
    // The same with a list of URLs (text/uri-list), as several files or a link arrive.
    Q_INVOKABLE void dropUrls(QWindow* window, qreal x, qreal y, const QStringList& urls);

    // Answers the texts' translation keys (qsTrId) from the application's own file for
    // `language` ("en"), as the application does; an empty language leaves the keys unanswered.
    Q_INVOKABLE void useTranslation(const QString& language);

    QStringList openedUrls() const;
    void setEngine(QQmlEngine* engine);

signals:
    void openedUrlsChanged();

private slots:
    void recordOpenedUrl(const QUrl& url);

private:
    QStringList m_caughtSchemes;
    QTemporaryDir m_scratch;
    QStringList m_openedUrls;
    QPointer<QQmlEngine> m_engine;
    QTranslator* m_translator = nullptr; // a child of the helper
};
