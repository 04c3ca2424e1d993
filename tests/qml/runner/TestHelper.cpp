/*
 * Gives QML tests what they cannot do from QML: it announces expected messages to Qt Test, builds
 * input events and sends them to a window, reads accessibility interfaces, and makes files in a
 * temporary folder. Events go through sendEvent, so they have been delivered when the call
 * returns. Opened URLs come back through a handler registered per scheme, which appends to a list
 * that QML can watch. The engine must be set before a change of translation can refresh texts
 * already shown.
 */
#include "TestHelper.h"

#include "Translator.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QNativeGestureEvent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QStyleHints>
#include <QTest>

// The handlers name this object as their receiver, so each registered scheme is released before
// the object goes.
TestHelper::~TestHelper()
{
    for (const QString& scheme : std::as_const(m_caughtSchemes))
        QDesktopServices::unsetUrlHandler(scheme);
}

void TestHelper::useTranslation(const QString& language)
{
    // The previous translator goes first, so at most one from this helper is installed; with an
    // empty language nothing replaces it.
    if (m_translator)
    {
        QCoreApplication::removeTranslator(m_translator);
        delete m_translator;
        m_translator = nullptr;
    }
    if (!language.isEmpty())
    {
        m_translator = new Vestiq::Translator(QStringLiteral(":/translations/values-%1.txt").arg(language));
        m_translator->setParent(this);
        // Announces the change of language, as start-up's installation does.
        QCoreApplication::installTranslator(m_translator);
    }
    // Retranslating comes last, so that bindings evaluate again with the new translator; the
    // guarded pointer is null before setEngine and after the engine is destroyed.
    if (m_engine)
        m_engine->retranslate();
}

// The matching message uses up the announcement, and checkMessage lets it pass because the pending
// count falls. Each expected message needs its own call, and an announcement left over fails the
// test.
void TestHelper::expectError(const QString& text) { QTest::ignoreMessage(QtCriticalMsg, text.toUtf8().constData()); }

void TestHelper::expectErrorMatching(const QString& pattern)
{
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(pattern));
}

void TestHelper::expectLogMatching(const QString& pattern)
{
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(pattern));
}

void TestHelper::catchOpenedUrls(const QString& scheme)
{
    if (m_caughtSchemes.contains(scheme))
        return;
    m_caughtSchemes.append(scheme);
    // The handler is invoked by name through the meta-object system, so recordOpenedUrl must stay
    // a slot that takes a QUrl.
    QDesktopServices::setUrlHandler(scheme, this, "recordOpenedUrl");
}

void TestHelper::setCursorFlashTime(int milliseconds)
{
    QGuiApplication::styleHints()->setCursorFlashTime(milliseconds);
}

void TestHelper::setEnvironmentVariable(const QString& name, const QVariant& value)
{
    // QML's undefined arrives as an invalid variant and null as a null one; both unset the
    // variable, while 0 is stored as the text "0".
    if (value.isValid() && !value.isNull())
        qputenv(name.toLocal8Bit().constData(), value.toString().toLocal8Bit());
    else
        qunsetenv(name.toLocal8Bit().constData());
}

void TestHelper::scrollGesture(QQuickItem* item, qreal x, qreal y, QPointF pixelDelta, QPointF angleDelta,
                               int modifiers)
{
    if (!item || !item->window())
        return;
    const QPointF scenePosition = item->mapToScene({ x, y });
    // Deltas are rounded to whole numbers: a pixel delta of (0, -12.6) is sent as (0, -13).
    QWheelEvent event(scenePosition, item->window()->mapToGlobal(scenePosition), pixelDelta.toPoint(),
                      angleDelta.toPoint(), Qt::NoButton, Qt::KeyboardModifiers(modifiers), Qt::ScrollUpdate, false,
                      Qt::MouseEventSynthesizedBySystem);
    QGuiApplication::sendEvent(item->window(), &event);
}

void TestHelper::smartZoomGesture(QQuickItem* item, qreal x, qreal y)
{
    if (!item || !item->window())
        return;
    // Created once and shared by later calls, since createTouchDevice registers another device
    // with Qt each time.
    static const QPointingDevice* const touchpad = QTest::createTouchDevice(QInputDevice::DeviceType::TouchPad);
    const QPointF scenePosition = item->mapToScene({ x, y });
    QNativeGestureEvent event(Qt::SmartZoomNativeGesture, touchpad, 2, scenePosition, scenePosition,
                              item->window()->mapToGlobal(scenePosition), 0, {});
    QGuiApplication::sendEvent(item->window(), &event);
}

QUrl TestHelper::fixtureUrl(const QString& name) const
{
    return QUrl::fromLocalFile(qEnvironmentVariable("ZELVAR_FIXTURE_DIR") + "/" + name + ".mp4");
}

QUrl TestHelper::unwatchedExportUrl() const
{
    const QString path = qEnvironmentVariable("ZELVAR_UNWATCHED_EXPORT");
    return path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path);
}

bool TestHelper::fileExists(const QUrl& url) const { return QFileInfo::exists(url.toLocalFile()); }

QUrl TestHelper::folderWithFiles(const QStringList& names)
{
    // The name is the number of entries in the scratch folder, "." and ".." included: the first
    // folder is "2", the next "3". Names stay unique as long as nothing is removed there.
    const QString folder = QDir(m_scratch.path()).filePath(QString::number(QDir(m_scratch.path()).count()));
    QDir().mkpath(folder);
    for (const QString& name : names)
        QFile(QDir(folder).filePath(name)).open(QIODevice::WriteOnly);
    return QUrl::fromLocalFile(folder);
}

bool TestHelper::makeLink(const QUrl& link, const QString& target) const
{
    return QFile::link(target, link.toLocalFile());
}

QUrl TestHelper::copyOf(const QUrl& url)
{
    const QString source = url.toLocalFile();
    // A fresh folder lets the copy keep its file name, and QFile::copy, which refuses to
    // overwrite, finds nothing in its way.
    const QString copy = QDir(folderWithFiles({}).toLocalFile()).filePath(QFileInfo(source).fileName());
    if (!QFile::copy(source, copy))
        return {};
    return QUrl::fromLocalFile(copy);
}

bool TestHelper::appendToFile(const QUrl& url, const QString& text) const
{
    QFile file(url.toLocalFile());
    const QByteArray bytes = text.toUtf8();
    return file.open(QIODevice::Append) && file.write(bytes) == bytes.size();
}

QString TestHelper::artefactPath(const QString& name) const
{
    const QString folder = qEnvironmentVariable("ZELVAR_ARTEFACTS");
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return {};
    return QDir(folder).filePath(name);
}

QString TestHelper::accessibleText(QQuickItem* item, const QString& kind) const
{
    QAccessibleInterface* accessible = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    if (!accessible)
        return {};
    if (kind == QLatin1String("text"))
    {
        QAccessibleTextInterface* text = accessible->textInterface();
        return text ? text->text(0, text->characterCount()) : QString();
    }
    // A kind that is neither "name" nor "description" falls through to the value, a misspelt one
    // included.
    const QAccessible::Text which = kind == QLatin1String("name") ? QAccessible::Name
        : kind == QLatin1String("description")                    ? QAccessible::Description
                                                                  : QAccessible::Value;
    return accessible->text(which);
}

bool TestHelper::accessiblePasswordEdit(QQuickItem* item) const
{
    QAccessibleInterface* accessible = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    return accessible && accessible->state().passwordEdit;
}

namespace
{
    // The enter event comes first because Qt Quick uses it to find the items that follow the drag.
    // Delivery is synchronous, so the caller's data may live on its stack.
    void sendDrop(QWindow* window, qreal x, qreal y, QMimeData& data)
    {
        if (!window)
            return;
        const QPointF position(x, y);
        QDragEnterEvent enter(position.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QGuiApplication::sendEvent(window, &enter);
        QDragMoveEvent move(position.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QGuiApplication::sendEvent(window, &move);
        QDropEvent drop(position, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QGuiApplication::sendEvent(window, &drop);
    }
}

void TestHelper::dropText(QWindow* window, qreal x, qreal y, const QString& text)
{
    QMimeData data;
    data.setText(text);
    sendDrop(window, x, y, data);
}

void TestHelper::dropUrls(QWindow* window, qreal x, qreal y, const QStringList& urls)
{
    QMimeData data;
    QList<QUrl> list;
    // Strings are parsed as URLs, not paths: "/tmp/a.mp4" gets no file scheme.
    for (const QString& url : urls)
        list.append(QUrl(url));
    data.setUrls(list);
    sendDrop(window, x, y, data);
}

void TestHelper::setEngine(QQmlEngine* engine) { m_engine = engine; }

QStringList TestHelper::openedUrls() const { return m_openedUrls; }

void TestHelper::recordOpenedUrl(const QUrl& url)
{
    m_openedUrls.append(url.toString());
    emit openedUrlsChanged();
}
