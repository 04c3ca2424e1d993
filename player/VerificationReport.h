#pragma once

#include <videoparser/VerificationRecord.h>

#include <QByteArray>

namespace Vestiq
{
    // A verification record as a person keeps it, and as a program reads it beside: in English
    // whatever the interface's language, as `--verify` writes records, so that a report reads the
    // same wherever it was made. Threads: GUI thread (the PDF's text is laid out with its fonts).

    // A4 pages from Qt's own PDF writer, for reading and printing: the file, its verdict and the
    // reason at the top, then every field of the record under headings, page numbers at the foot.
    QByteArray verificationReportPdf(const TavroParser::VerificationRecord& record);

    // The record as one line of JSON, the object that `--verify --json` prints.
    QByteArray verificationReportJson(const TavroParser::VerificationRecord& record);
}
