// Writes the seed corpus of fuzz_videoparser into the folder given: signed exports of both
// digest modes, an unsigned video and a broken signature block.

#include <ExportFiles.h>

#include <QDir>

int main(int argc, char* argv[])
{
    if (argc < 2 || !QDir().mkpath(QString::fromLocal8Bit(argv[1])))
        return 1;
    const QDir seeds(QString::fromLocal8Bit(argv[1]));
    using namespace MovieBytes;

    writeFile(seeds.filePath("signed-single-read.mp4"), signedExport().bytes);
    writeFile(seeds.filePath("unsigned.mp4"), standardHead());
    SignedExport::Options chunked = standardOptions();
    chunked.metaPaddingBytes = 0;
    writeFile(seeds.filePath("signed-chunked.mp4"),
              signedExport(chunked, standardHead(), Box("free", Zeros(64))).bytes);
    writeFile(seeds.filePath("empty-signature.mp4"),
              Cat({ Ftyp(), Moov(),
                    FullBox("meta", 0, 0, Box("ipro", Box("sinf", Box("schi", Cat({ Box("sibo"), Box("cert") }))))) }));
    return 0;
}
