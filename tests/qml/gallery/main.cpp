// Shows the gallery window. With --grab FILE it saves a screenshot once the window has been
// drawn, with --check it also verifies what the screenshot shows, then it exits.
#include "GalleryCheck.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QCommandLineParser options;
    options.addHelpOption();
    const QCommandLineOption grabOption("grab", "Save a screenshot to <file> and exit.", "file");
    const QCommandLineOption checkOption("check", "Check the screenshot's pixels.");
    const QCommandLineOption pageOption("page", "Show the gallery page <name> (default Gallery).", "name", "Gallery");
    options.addOptions({ grabOption, checkOption, pageOption });
    options.process(app);

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.load(QUrl(QStringLiteral("qrc:/gallery/%1.qml").arg(options.value(pageOption))));
    if (engine.rootObjects().isEmpty())
        return -1;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
    if (!window || !options.isSet(grabOption))
        return app.exec();

    // The spinners' finishing animation and the scroll animation take under a second.
    QTimer::singleShot(1500, window, [&] {
        const QImage shot = window->grabWindow();
        int code = shot.save(options.value(grabOption)) ? 0 : 2;
        if (code == 0 && options.isSet(checkOption))
            code = checkGallery(*window, shot) ? 0 : 1;
        app.exit(code);
    });
    return app.exec();
}
