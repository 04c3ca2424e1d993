#pragma once

// Small signed exports made by the fixture builder around movie bytes written here.

#include "MovieBytes.h"

#include <ExportBoxes.h>
#include <SignedExportBuilder.h>

#include <QFile>
#include <QString>

// A small export as a device writes it: ftyp, moov, reference points, a time-zone table and
// an mdat box before the meta box.
inline BoxBytes::Bytes standardHead()
{
    using namespace MovieBytes;
    constexpr int64_t start = 1700000000000; // Unix ms
    return Cat({ Ftyp(), Moov(), SignedExport::prftBox(SignedExport::ReferencePoint { start, 0 }, 90000),
                 SignedExport::prftBox(SignedExport::ReferencePoint { start + 1000, 1000 }, 90000),
                 SignedExport::timeZoneBox({ { start, 3600000 } }), Mdat(64) });
}

// The device with its text (its first word names the certificate), and a free box of 16 bytes
// closing the meta box, which puts the signed end inside the meta payload: a single read.
inline SignedExport::Options standardOptions(const std::string& deviceText = "DEV-0001 Front door")
{
    SignedExport::Options options;
    options.device.text = deviceText;
    options.metaPaddingBytes = 16;
    return options;
}

inline SignedExport::SignedFile signedExport(const SignedExport::Options& options = standardOptions(),
                                             const BoxBytes::Bytes& head = standardHead(),
                                             const BoxBytes::Bytes& tail = {})
{
    return SignedExport::signAround(head, tail, options);
}

inline QString writeFile(const QString& path, const BoxBytes::Bytes& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    return path;
}
