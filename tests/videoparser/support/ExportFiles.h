#pragma once

#include "ExportBytes.h"
#include "SignedExport.h"

#include <QFile>
#include <QString>

// A small export as a device writes it: ftyp, moov, reference points, a time-zone table and
// an mdat box before the meta box.
inline ExportLayout standardLayout(const std::string& deviceText = "DEV-0001 Front door")
{
    using namespace ExportBytes;
    constexpr uint64_t start = 1700000000; // Unix seconds
    ExportLayout layout;
    layout.head = Cat({ Ftyp(), Moov(), Prft(NtpSeconds(start), 0, 0), Prft(NtpSeconds(start + 1), 0, 90000),
                        TimeZones({ { start * 1000, 3600000 } }), Mdat(64) });
    layout.suep = Suep(deviceText);
    return layout;
}

inline QString writeFile(const QString& path, const BoxBytes::Bytes& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    return path;
}
