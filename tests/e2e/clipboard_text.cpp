// Prints the text on the X clipboard, as the player's copy left it: the end-to-end check of copying
// reads it back through Qt, since no clipboard tool (xclip, xsel) is installed.
#include <QClipboard>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    const QByteArray text = QGuiApplication::clipboard()->text().toUtf8();
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout);
    return 0;
}
