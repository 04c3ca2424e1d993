// libFuzzer target: one whole run of the video parser (parse, extraction, signature check)
// on the input as a file. Every input must end with a last status, without a crash or leak.

#include <videoparser/VideoParser.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_videoparser";
    static char* argv[] = { name, nullptr };
    static QCoreApplication application(argc, argv);
    static const QTemporaryDir dir;
    static const QString path = dir.filePath("input.mp4");
    static const bool quiet = [] {
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        return true;
    }();
    Q_UNUSED(quiet);

    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }

    TavroParser::VideoParser parser;
    bool ended = false;
    QObject::connect(
        &parser, &TavroParser::VideoParser::verificationStateChanged,
        [&ended](TavroParser::VerificationStatus status) { ended = ended || TavroParser::isFinal(status); });
    parser.parse(path);
    while (!ended)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    parser.cancel();
    // Ends the pool's threads, and with them OpenSSL's per-thread state, which the leak check
    // would otherwise take for leaks of this input.
    TavroParser::VideoParser::runPool().waitForDone();
    return 0;
}
