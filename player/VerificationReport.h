#pragma once

#include <videoparser/VerificationRecord.h>

#include <QByteArray>
#include <QString>

#include <functional>

namespace Vestiq
{
    // A verification record as a person keeps it, and as a program reads it beside. The PDF is in
    // the interface's language and in plain words; the JSON is the record as `--verify` writes it,
    // whatever the language. Threads: GUI thread (the PDF's text is laid out with its fonts, its
    // words come from the installed translator).

    // What the screen shows beside the record, so that the report reads as the player did.
    struct ReportContext
    {
        // A UTC time as the screen shows it in the recording's own time zone; none where the
        // record knows no time zone.
        std::function<QString(qint64 utcMs)> localTime;
        // What "Information" shows of the device box, which a single-read export leaves unsigned.
        QString macAddress;
        QString cameraName;
    };

    // A4 pages from Qt's own PDF writer, for reading and printing: the file, its verdict and the
    // reason at the top, then every fact of the record under headings; each page names the file
    // and its number, and no heading is left at the foot of a page without its rows.
    QByteArray verificationReportPdf(const TavroParser::VerificationRecord& record, const ReportContext& context);

    // The record as one line of JSON, the object that `--verify --json` prints.
    QByteArray verificationReportJson(const TavroParser::VerificationRecord& record);
}
