// A drag source for the end-to-end checks, since xdotool cannot drag a file: a small window at the
// screen's top right; a press in it drags the files given as arguments as local file URLs, which
// keep the arguments' bytes, UTF-8 or not, percent-encoded, as a file manager's do.
#include <QDrag>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QRasterWindow>
#include <QUrl>

#include <videoparser/FileNames.h>

#include <utility>

namespace
{
    class DropSource : public QRasterWindow
    {
    public:
        explicit DropSource(QList<QUrl> urls) : m_urls(std::move(urls)) {}

    protected:
        void mousePressEvent(QMouseEvent*) override
        {
            auto* data = new QMimeData;
            data->setUrls(m_urls);
            auto* drag = new QDrag(this);
            drag->setMimeData(data);
            drag->exec(Qt::CopyAction);
        }

    private:
        QList<QUrl> m_urls;
    };
}

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    QList<QUrl> urls;
    for (int i = 1; i < argc; ++i)
        urls << TavroParser::localFileUrl(argv[i]);
    DropSource source(urls);
    source.setTitle(QStringLiteral("drop source"));
    source.setGeometry(1170, 10, 100, 100);
    source.show();
    return application.exec();
}
