/*
 * Turns a verification record into a paged A4 PDF for people and into one line of JSON for
 * programs. For the PDF, a writer object words the record as a head and a list of sections, each
 * section becomes an HTML table, and each piece of HTML is laid out as a text document of its own
 * at the page's width. The heights of these documents then decide the page each one starts on;
 * painting comes last, because every footer names the total number of pages. Values become HTML
 * where the rows are filled and are inserted unchanged from then on, while labels and titles stay
 * plain text until the table is built.
 */
#include "VerificationReport.h"

#include "TimeFormats.h"

#include <videoparser/VerdictWording.h>

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QTimeZone>

#include <memory>
#include <vector>

namespace Vestiq
{
    namespace
    {
        using TavroParser::ByteRange;
        using TavroParser::UnsignedContent;
        using TavroParser::VerificationOutcome;
        using TavroParser::VerificationReason;
        using TavroParser::VerificationRecord;

        // Serves both as a colour in the HTML and, through QColor, as the footer's pen, so it must
        // keep a form that both can read.
        const QString kMutedColour = QStringLiteral("#5e5e5e");

        // The verdict's word and its reason, as the screen words them.
        QString reportVerdictWord(const VerificationRecord& record)
        {
            return TavroParser::VerdictWording(record).shownWord();
        }

        QString reportReasonText(const VerificationRecord& record)
        {
            return TavroParser::VerdictWording(record).shownReason();
        }

        // Stands in a cell whose value is missing. The result is markup already: escaping it again
        // would print the tags.
        QString none()
        {
            return QStringLiteral("<span style=\"color:%1\">%2</span>").arg(kMutedColour, qtTrId("none_text"));
        }

        // Digests, fingerprints and key identifiers in a fixed-width face, so that they can be
        // compared by eye.
        QString fixed(const QString& value)
        {
            // hex() relies on this test too: an empty digest gives an empty string, and so the
            // placeholder instead of an empty span.
            if (value.isEmpty())
                return none();
            return QStringLiteral("<span style=\"font-family:'DejaVu Sans Mono'; font-size:8pt\">%1</span>")
                .arg(value.toHtmlEscaped());
        }

        QString hex(const QByteArray& bytes) { return fixed(QString::fromLatin1(bytes.toHex())); }

        QString plain(const QString& value) { return value.isEmpty() ? none() : value.toHtmlEscaped(); }

        // Three states, not two: an empty optional means that the check was not made, which must
        // not read as a "no".
        QString yesNo(const std::optional<bool>& value)
        {
            if (!value)
                return qtTrId("not_checked");
            return *value ? qtTrId("yes_text") : qtTrId("no_text");
        }

        // "1024–2047 (1,024 bytes)": the first and the last byte, as the details show them.
        QString rangeText(const ByteRange& bytes)
        {
            return QStringLiteral("%1\u2013%2 (%3)")
                .arg(bytes.offset)
                .arg(bytes.offset + bytes.length - 1)
                .arg(qtTrId("byte_count").arg(bytes.length));
        }

        // One range to a line. An empty list gives the placeholder, so callers can add the row
        // without testing the list first.
        QString rangesText(const QList<ByteRange>& ranges)
        {
            QStringList lines;
            for (const ByteRange& bytes : ranges)
                lines << rangeText(bytes);
            return lines.isEmpty() ? none() : lines.join(QStringLiteral("<br>"));
        }

        // "1 h 2 m 3 s", as "Information" shows a recording's length.
        QString durationText(qint64 ms)
        {
            const qint64 hours = ms / 3600000;
            const qint64 minutes = ms / 60000 % 60;
            const qint64 seconds = (ms % 60000 + 500) / 1000;
            QStringList parts;
            if (hours != 0)
                parts << QStringLiteral("%1 h").arg(hours);
            // Once hours are shown, minutes are shown even when they are zero, so that no unit is
            // skipped: 3,605,000 ms gives 1 hour, 60 % 60 = 0 minutes and 5 seconds, "1 h 0 m 5
            // s". Without hours, 5,000 ms is just "5 s".
            if (hours != 0 || minutes != 0)
                parts << QStringLiteral("%1 m").arg(minutes);
            parts << QStringLiteral("%1 s").arg(seconds);
            return parts.join(QLatin1Char(' '));
        }

        // The two fields follow different rules: sectionHtml() escapes the label but inserts the
        // value as it is. Whoever fills a row must therefore escape any text from the record, as
        // plain() and fixed() do.
        struct Row
        {
            QString label;
            QString valueHtml;
        };

        // A heading with its rows, and also the unit of paging: each section is laid out as one
        // block, which is what keeps the two together.
        struct Section
        {
            QString title;
            QList<Row> rows;
        };

        // Words the record as HTML without knowing anything of pages. It keeps references to the
        // record and the context, so both must outlive it.
        class ReportWriter
        {
        public:
            ReportWriter(const VerificationRecord& record, const ReportContext& context)
                : m_record(record), m_context(context)
            {
            }

            QString headHtml() const
            {
                // Only this one outcome is shown in green; every other one, including those where
                // no verdict could be reached, is shown in red.
                const bool verified = m_record.outcome() == VerificationOutcome::Verified;
                // What may have changed unseen stands beside the verdict, not pages after it.
                const QString watch = TavroParser::VerdictWording(m_record).shownWatch();
                // All values go into one arg() call, which fills the places in a single pass. With
                // chained calls, a file named "%4.mp4" would have its own "%4" replaced by a later
                // value.
                return QStringLiteral("<h2>%1</h2>"
                                      "<p>%2</p>"
                                      "<p style=\"font-size:18pt; font-weight:bold; color:%3\">%4</p>"
                                      "<p style=\"font-size:12pt\">%5.</p>")
                           .arg(qtTrId("report_title").toHtmlEscaped(), m_record.file.name.toHtmlEscaped(),
                                verified ? QStringLiteral("#00ad74") : QStringLiteral("#c9423b"),
                                reportVerdictWord(m_record).toHtmlEscaped(), reportReasonText(m_record).toHtmlEscaped())
                    + (watch.isEmpty() ? QString()
                                       : QStringLiteral("<p style=\"font-size:12pt; color:#c9423b\">%1</p>")
                                             .arg(watch.toHtmlEscaped()));
            }

            QList<Section> sections() const
            {
                // The verdict, the file, the built-in issuer and the player are in every report.
                // The signature, the signer and the recording appear only when the record holds
                // them, so a missing section means that the record has no such part.
                QList<Section> all { verdict(), file() };
                if (m_record.signature)
                    all << signature(*m_record.signature);
                if (m_record.signer)
                    all << signer(*m_record.signer);
                all << builtInIssuer();
                if (m_record.recording)
                    all << recording(*m_record.recording);
                all << player();
                return all;
            }

        private:
            // Every time twice: as the screen shows it, in the recording's own time zone, and in UTC.
            QString timeHtml(const QDateTime& time) const
            {
                if (!time.isValid())
                    return none();
                const QString utc = time.toUTC().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")) + " UTC";
                // The local line needs three things: a recording, its offset from UTC, and a
                // function to format with. The function is tested as well because calling an empty
                // std::function throws. If one is missing, the UTC line stands alone.
                const bool zoned = m_record.recording && m_record.recording->utcOffsetSeconds && m_context.localTime;
                if (!zoned)
                    return utc;
                // The formatted local time comes from the caller and is escaped together with its
                // label. The UTC text consists of digits and fixed characters and needs no
                // escaping.
                return qtTrId("recording_local_time").arg(m_context.localTime(time.toMSecsSinceEpoch())).toHtmlEscaped()
                    + QStringLiteral("<br>") + utc;
            }

            QString timeHtml(const std::optional<qint64>& utcMs) const
            {
                // The time is built as UTC from the start, so the system's own time zone has no
                // part in it.
                return utcMs ? timeHtml(QDateTime::fromMSecsSinceEpoch(*utcMs, QTimeZone::utc())) : none();
            }

            Section verdict() const
            {
                Section section { qtTrId("verdict_title"),
                                  { { qtTrId("verdict_title"), reportVerdictWord(m_record).toHtmlEscaped() },
                                    { qtTrId("verdict_reason"), reportReasonText(m_record).toHtmlEscaped() } } };
                // From here on a row is added only if the record has something to say, unlike the
                // rows of the other facts, which show a placeholder.
                if (!m_record.detail.isEmpty())
                    section.rows.append({ qtTrId("check_detail"), m_record.detail.toHtmlEscaped() });
                if (m_record.unreadBytes)
                    section.rows.append({ qtTrId("unread_bytes"), rangeText(*m_record.unreadBytes) });
                // The signs are listed only when afterCheck is set. The warning under the verdict
                // in headHtml() does not test it and depends on the wording alone.
                if (m_record.watch && m_record.watch->afterCheck)
                    section.rows << watchRows(*m_record.watch);
                return section;
            }

            // What may change unseen, then each sign that watches the file.
            QList<Row> watchRows(const VerificationRecord::Watch& watch) const
            {
                const QString unseen = TavroParser::VerdictWording(m_record).shownWatch();
                // A lease that was not held shows its error beside the "no". The error is free
                // text, so the whole line is escaped when it goes into its row.
                const QString lease = watch.leaseHeld
                    ? qtTrId("yes_text")
                    : QStringLiteral("%1: %2").arg(qtTrId("no_text"), watch.leaseError);
                // An empty warning is a statement of its own here: the first row then says that
                // every change is seen, instead of showing the placeholder.
                return {
                    { qtTrId("watch_title"),
                      (unseen.isEmpty() ? qtTrId("watch_every_change_seen") : unseen).toHtmlEscaped() },
                    { qtTrId("watch_lease_title"), lease.toHtmlEscaped() },
                    { qtTrId("watch_inotify_title"), yesNo(watch.inotify) },
                    { qtTrId("watch_file_system_title"), plain(watch.storage.fileSystem) },
                    { qtTrId("watch_dates_mapped_writes_title"), yesNo(watch.storage.datesMappedWrites()) },
                    { qtTrId("watch_device_title"), plain(watch.storage.source) },
                    { qtTrId("watch_backing_file_title"), plain(watch.storage.backingFile) },
                };
            }

            Section file() const
            {
                const VerificationRecord::File& file = m_record.file;
                // A negative size means that it is not known. Zero is a real size and is printed
                // as "0".
                return { qtTrId("file_section"),
                         { { qtTrId("name_title"), plain(file.name) },
                           { qtTrId("file_size"), file.size >= 0 ? QString::number(file.size) : none() },
                           { qtTrId("sha256_title"), hex(file.sha256) } } };
            }

            // What the bytes the signature leaves out hold; for the device box, what "Information"
            // shows of it.
            QString unsignedPartsHtml(const QList<VerificationRecord::UnsignedPart>& parts) const
            {
                // No unsigned parts is a finding, not a missing value, so it gets a sentence of
                // its own instead of the placeholder.
                if (parts.isEmpty())
                    return qtTrId("nothing_unsigned").toHtmlEscaped();
                QStringList lines;
                for (const VerificationRecord::UnsignedPart& part : parts)
                {
                    QString line = rangeText(part.bytes) + QStringLiteral(": ");
                    // There is no default case: a kind of content added to the enumeration needs a
                    // case here, or its line would end after the colon.
                    switch (part.holds)
                    {
                    // The address and the camera's name come from the context, not from the
                    // record, and each falls back to the placeholder by itself. They are indented
                    // under the range whose bytes hold them.
                    case UnsignedContent::DeviceBox:
                        line += qtTrId("unsigned_device_box").toHtmlEscaped();
                        line += QStringLiteral("<br>&nbsp;&nbsp;%1: %2<br>&nbsp;&nbsp;%3: %4")
                                    .arg(qtTrId("device_mac_address").toHtmlEscaped(), plain(m_context.macAddress),
                                         qtTrId("camera_name").toHtmlEscaped(), plain(m_context.cameraName));
                        break;
                    case UnsignedContent::RestOfMeta:
                        line += qtTrId("unsigned_rest_of_meta").toHtmlEscaped();
                        break;
                    case UnsignedContent::AfterMeta:
                        line += qtTrId("unsigned_after_meta").toHtmlEscaped();
                        break;
                    }
                    lines << line;
                }
                return lines.join(QStringLiteral("<br>"));
            }

            Section signature(const VerificationRecord::Signature& signature) const
            {
                QStringList rewritten;
                for (const VerificationRecord::RewrittenSize& size : signature.rewrittenSizes)
                    rewritten
                        << qtTrId("rewritten_size_text").arg(size.box).arg(size.offset).arg(size.value).toHtmlEscaped();
                // Either the whole was digested in a single read, or in pieces up to the end, in
                // which case the length of a piece is named; a length that the record does not
                // have is shown as 0.
                const QString mode = signature.singleRead
                    ? qtTrId("digest_single_read")
                    : qtTrId("digest_to_end").arg(signature.pieceLength.value_or(0));
                // The algorithm is fixed text, not a value of the record. If the parser comes to
                // accept other parameters, this row has to change with it.
                Section section { qtTrId("signature_section"),
                                  { { qtTrId("signature_algorithm"),
                                      QStringLiteral("RSA-PSS, SHA-256 (MGF1 SHA-256, salt 20)") },
                                    { qtTrId("digest_mode_title"), mode.toHtmlEscaped() },
                                    { qtTrId("signed_bytes"), rangesText(signature.signedRanges) },
                                    { qtTrId("zeroed_bytes"), rangesText(signature.zeroedRanges) } } };
                // Unlike the signed and zeroed ranges, which show the placeholder when there are
                // none, this row is left out when no size was rewritten.
                if (!rewritten.isEmpty())
                    section.rows.append({ qtTrId("rewritten_sizes"), rewritten.join(QStringLiteral("<br>")) });
                section.rows.append({ qtTrId("not_signed_parts"), unsignedPartsHtml(signature.unsignedParts) });
                section.rows.append({ qtTrId("signed_digest"), hex(signature.signedDigest) });
                section.rows.append({ qtTrId("signature_matches"), yesNo(signature.matches) });
                return section;
            }

            // Who the certificate says issued it and whether the built-in issuer's key verified
            // that, beside the built-in issuer's own facts: a copied name stands beside another key
            // identifier and a "no". The issuer's own certificate is not in the file, so it has no
            // fingerprint here.
            Section signer(const VerificationRecord::Certificate& signer) const
            {
                // Key identifier and serial number are text in the record already and go through
                // fixed(); the fingerprint is raw bytes and goes through hex(). Checks that were
                // not made show as "not checked".
                return { qtTrId("signer_section"),
                         { { qtTrId("subject_title"), plain(signer.subject) },
                           { qtTrId("issuer_name_title"), plain(signer.issuer) },
                           { qtTrId("authority_key_id_title"), fixed(signer.authorityKeyId) },
                           { qtTrId("builtin_issuer_verified_title"), yesNo(signer.issuedByBuiltInIssuer) },
                           { qtTrId("serial_number"), fixed(signer.serialNumber) },
                           { qtTrId("fingerprint_sha256"), hex(signer.sha256) },
                           { qtTrId("certificate_validity"),
                             timeHtml(signer.notBefore) + QStringLiteral("<br>\u2013<br>")
                                 + timeHtml(signer.notAfter) },
                           { qtTrId("recording_within_validity"), yesNo(signer.recordingWithinValidity) } } };
            }

            Section builtInIssuer() const
            {
                // Not an optional part of the record, so it is shown even for a file without a
                // signer.
                const VerificationRecord::IssuerCertificate& issuer = m_record.builtInIssuer;
                return { qtTrId("issuer_section"),
                         { { qtTrId("subject_title"), plain(issuer.subject) },
                           { qtTrId("key_identifier_title"), fixed(issuer.keyId) },
                           { qtTrId("fingerprint_sha256"), hex(issuer.sha256) } } };
            }

            Section recording(const VerificationRecord::Recording& recording) const
            {
                const QSize& size = recording.resolution;
                // The optionals are tested for holding a value, not for being other than zero: an
                // offset of 0 seconds is still shown as a time zone, and a length of 0 ms as "0
                // s". A default QSize is -1 x -1, which is not valid and gives the placeholder.
                return { qtTrId("recording_section"),
                         { { qtTrId("device_id"), plain(recording.deviceId) },
                           { qtTrId("starting_from"), timeHtml(recording.firstUtcMs) },
                           { qtTrId("ending_at"), timeHtml(recording.lastUtcMs) },
                           { qtTrId("time_zone_title"),
                             recording.utcOffsetSeconds ? "UTC" + utcOffsetText(*recording.utcOffsetSeconds) : none() },
                           { qtTrId("recording_duration"),
                             recording.durationMs ? durationText(*recording.durationMs) : none() },
                           { qtTrId("camera_resolution_title"),
                             size.isValid() ? QStringLiteral("%1x%2").arg(size.width()).arg(size.height()) : none() },
                           { qtTrId("codec_camera"), plain(recording.codec) } } };
            }

            Section player() const
            {
                return { qtTrId("player_section"),
                         { { qtTrId("player_version"), plain(m_record.playerVersion) },
                           { qtTrId("checked_at"), timeHtml(m_record.checkedAt) } } };
            }

            const VerificationRecord& m_record;
            const ReportContext& m_context;
        };

        QString sectionHtml(const Section& section)
        {
            QString rows;
            // The percent signs of the widths are followed by a quotation mark, not a digit, so
            // arg() leaves them alone. The value goes in unescaped, as Row demands.
            for (const Row& row : section.rows)
                rows += QStringLiteral("<tr><td width=\"32%\" style=\"color:%1\">%2</td><td>%3</td></tr>")
                            .arg(kMutedColour, row.label.toHtmlEscaped(), row.valueHtml);
            return QStringLiteral("<h3>%1</h3><table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\">%2</table>")
                .arg(section.title.toHtmlEscaped(), rows);
        }

        QFont reportFont(double pointSize)
        {
            QFont font(QStringLiteral("Roboto"));
            font.setPointSizeF(pointSize);
            // Roboto draws "fi" as one glyph, which a reader then copies as U+FB01: "certiﬁcate" is
            // found by no search. Scripts that need shaping keep it.
            font.setStyleStrategy(QFont::PreferNoShaping);
            return font;
        }

        // One block of the report, laid out at the page's width in the writer's units.
        std::unique_ptr<QTextDocument> block(const QString& html, QPaintDevice* device, qreal width)
        {
            auto document = std::make_unique<QTextDocument>();
            // Without the writer as its paint device the layout would measure fonts at the
            // screen's resolution, and neither the line breaks nor the heights would fit the page.
            // The layout keeps the pointer, so the device must outlive the document.
            document->documentLayout()->setPaintDevice(device);
            document->setDefaultFont(reportFont(9));
            // A text document has a margin of its own by default, which would come on top of the
            // page's margins.
            document->setDocumentMargin(0);
            document->setHtml(html);
            // Wraps the lines; only after this is size().height() the height that the paging can
            // count on.
            document->setTextWidth(width);
            return document;
        }
    }

    QByteArray verificationReportPdf(const VerificationRecord& record, const ReportContext& context)
    {
        // The buffer writes straight into this array, which therefore grows while the painter
        // works and is complete only after painter.end().
        QByteArray pdf;
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // Size and margins must be set before width() and height() are read and before the painter
        // starts. A4 is 210 x 297 mm, which leaves 170 x 262 mm here; less the 10 mm footer, the
        // body is 252 mm high.
        writer.setPageMargins(QMarginsF(20, 20, 20, 15), QPageLayout::Millimeter);
        writer.setTitle(QStringLiteral("%1: %2").arg(qtTrId("report_title"), record.file.name));
        // Trimming removes the space that would be left at the end when the record has no player
        // version.
        writer.setCreator(QStringLiteral("Zelvar Media Player %1").arg(record.playerVersion).trimmed());

        const ReportWriter report(record, context);
        const qreal width = writer.width();
        // Device units per millimetre: at 1,200 units to the inch, for example, about 47.2.
        const qreal millimetre = writer.resolution() / 25.4;
        const qreal footerHeight = 10 * millimetre;
        const qreal bodyHeight = writer.height() - footerHeight;
        const qreal gap = 3 * millimetre;

        // Declared after the writer, so destroyed before it: the layouts point to it. The index of
        // a block is also the index of its placement.
        std::vector<std::unique_ptr<QTextDocument>> blocks;
        blocks.push_back(block(report.headHtml(), &writer, width));
        for (const Section& section : report.sections())
            blocks.push_back(block(sectionHtml(section), &writer, width));

        // Each block starts a new page when the rest of this one cannot hold it, so that a heading
        // is never parted from its rows; only a block taller than a page runs over.
        struct Placement
        {
            int page = 0;
            qreal top = 0;
        };
        std::vector<Placement> placements;
        int pages = 1;
        qreal top = 0;
        for (const auto& document : blocks)
        {
            const qreal height = document->size().height();
            // At the top of a page a block stays where it is, however tall: a new page would give
            // it no more room and would leave this one blank.
            if (top > 0 && top + height > bodyHeight)
            {
                ++pages;
                top = 0;
            }
            placements.push_back({ pages - 1, top });
            top += height + gap;
            // Counts the pages that a tall block runs over. With a body of 100 and a gap of 3, a
            // block of 250 from the top gives 253, then 153, then 53: two more pages, and the next
            // block starts at 53 on the third. The gap is part of the limit so that a block of
            // exactly 100, which gives 103, does not open an empty page.
            while (top > bodyHeight + gap)
            {
                ++pages;
                top -= bodyHeight;
            }
        }

        // The footer drops any directories from the name, which the head and the document's title
        // show as the record has it.
        const QString fileName = QFileInfo(record.file.name).fileName();
        QPainter painter(&writer);
        for (int page = 0; page < pages; ++page)
        {
            // The painter opens the first page itself when it starts; a call for page 0 would
            // leave a blank sheet in front.
            if (page > 0)
                writer.newPage();
            for (std::size_t index = 0; index < blocks.size(); ++index)
            {
                // A block placed on an earlier page that runs over shows its next part here.
                const qreal offset = placements[index].top - (page - placements[index].page) * bodyHeight;
                const qreal height = blocks[index]->size().height();
                // Skips blocks that start on a later page, that ended on an earlier one, or that
                // lie below the body.
                if (placements[index].page > page || offset + height <= 0 || offset >= bodyHeight)
                    continue;
                painter.save();
                painter.translate(0, offset);
                // The rectangle is in the block's own coordinates and clips it to the body. A
                // block that began at the top of the page before has an offset of -100 for a body
                // of 100, so its part from 100 to 200 is drawn, and nothing runs into the footer.
                blocks[index]->drawContents(&painter, QRectF(0, -offset, width, bodyHeight));
                painter.restore();
            }
            painter.setFont(reportFont(8));
            painter.setPen(QColor(kMutedColour));
            const QString footer =
                QStringLiteral("%1 \u2014 %2").arg(fileName, qtTrId("page_of").arg(page + 1).arg(pages));
            painter.drawText(QRectF(0, bodyHeight, width, footerHeight), Qt::AlignRight | Qt::AlignBottom, footer);
        }
        // Ending the painter writes the closing parts of the PDF; an array returned before this
        // would not be a complete file.
        painter.end();
        return pdf;
    }

    QByteArray verificationReportJson(const VerificationRecord& record)
    {
        // The compact form has no line breaks, and those within strings are escaped, so the one
        // added here is the only one and ends the record's line.
        return QJsonDocument(record.toJson()).toJson(QJsonDocument::Compact) + '\n';
    }
}
