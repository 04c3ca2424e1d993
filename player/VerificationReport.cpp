#include "VerificationReport.h"

#include <videoparser/VerdictWording.h>

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>

#include <algorithm>
#include <array>

namespace Vestiq
{
    namespace
    {
        using TavroParser::VerificationOutcome;
        using TavroParser::VerificationRecord;

        // The record's parts that get a heading of their own; its other fields stand under the
        // verdict's.
        constexpr std::array kSections {
            std::pair { "file", "File" },
            std::pair { "signature", "Signature" },
            std::pair { "signer", "Signer certificate" },
            std::pair { "builtInIssuer", "Built-in issuer" },
            std::pair { "recording", "Recording" },
            std::pair { "player", "Player" },
        };

        // The order in which a person reads the fields, wherever they stand; QJsonObject keeps its
        // keys sorted. A field not named here comes after these, so none is ever left out.
        const QStringList kFieldOrder {
            "verdict",
            "outcome",
            "reason",
            "reasonText",
            "detail",
            "unreadBytes",
            "algorithm",
            "digestMode",
            "signedRanges",
            "zeroedRanges",
            "pieceLength",
            "rewrittenSizes",
            "unsignedParts",
            "signedDigest",
            "matches",
            "name",
            "size",
            "subject",
            "commonName",
            "issuer",
            "serialNumber",
            "sha256",
            "notBefore",
            "notAfter",
            "recordingWithinValidity",
            "issuedByBuiltInIssuer",
            "deviceId",
            "firstTime",
            "lastTime",
            "utcOffsetSeconds",
            "durationMs",
            "resolution",
            "codec",
            "version",
            "checkedAt",
            "box",
            "offset",
            "length",
            "value",
            "holds",
            "content",
            "width",
            "height",
        };

        QStringList orderedKeys(const QJsonObject& object)
        {
            QStringList keys = object.keys();
            const auto rank = [](const QString& key) {
                const qsizetype index = kFieldOrder.indexOf(key);
                return index < 0 ? kFieldOrder.size() : index;
            };
            std::stable_sort(keys.begin(), keys.end(),
                             [&rank](const QString& a, const QString& b) { return rank(a) < rank(b); });
            return keys;
        }

        // Labels that the field's own name does not spell out well.
        QString labelOf(const QString& key)
        {
            static const QHash<QString, QString> kLabels {
                { "sha256", "SHA-256" },
                { "signedDigest", "SHA-256 of the signed bytes" },
                { "signedRanges", "Signed bytes" },
                { "zeroedRanges", "Bytes zeroed for the signature" },
                { "unsignedParts", "Not covered by the signature" },
                { "matches", "Signature matches the signed bytes" },
                { "reasonText", "Reason in words" },
                { "unreadBytes", "Bytes not read" },
                { "notBefore", "Valid from" },
                { "notAfter", "Valid until" },
                { "recordingWithinValidity", "Recording within the validity" },
                { "issuedByBuiltInIssuer", "Issued by the built-in issuer" },
                { "deviceId", "Device ID" },
                { "utcOffsetSeconds", "UTC offset (seconds)" },
                { "durationMs", "Duration (ms)" },
            };
            if (const auto label = kLabels.constFind(key); label != kLabels.constEnd())
                return *label;
            // "serialNumber" reads "Serial number".
            static const QRegularExpression kWordStart(QStringLiteral("(?<=[a-z])(?=[A-Z])"));
            QString words = key.split(kWordStart).join(QLatin1Char(' ')).toLower();
            words[0] = words[0].toUpper();
            return words;
        }

        // Digests and fingerprints in a fixed-width face, so that they can be compared by eye.
        QString scalarHtml(const QJsonValue& value)
        {
            static const QRegularExpression kDigest(QStringLiteral("^[0-9a-f]{64}$"));
            switch (value.type())
            {
            case QJsonValue::Null:
            case QJsonValue::Undefined:
                return QStringLiteral("<span style=\"color:#787878\">none</span>");
            case QJsonValue::Bool:
                return value.toBool() ? QStringLiteral("yes") : QStringLiteral("no");
            case QJsonValue::Double:
                return QString::number(value.toInteger());
            case QJsonValue::String:
            {
                const QString text = value.toString();
                if (kDigest.match(text).hasMatch())
                    return QStringLiteral("<span style=\"font-family:'DejaVu Sans Mono'; font-size:8pt\">%1</span>")
                        .arg(text);
                return text.toHtmlEscaped();
            }
            case QJsonValue::Array:
            case QJsonValue::Object:
                break;
            }
            return {};
        }

        QString valueHtml(const QJsonValue& value)
        {
            if (value.isArray())
            {
                QStringList items;
                for (const QJsonValue& item : value.toArray())
                    items << valueHtml(item);
                return items.isEmpty() ? scalarHtml(QJsonValue::Null) : items.join(QStringLiteral("<br>"));
            }
            if (value.isObject())
            {
                // A byte range, a size or a rewritten size field: its parts on one line.
                QStringList parts;
                const QJsonObject object = value.toObject();
                for (const QString& key : orderedKeys(object))
                    parts << labelOf(key).toLower() + QStringLiteral(" ") + valueHtml(object.value(key));
                return parts.join(QStringLiteral(", "));
            }
            return scalarHtml(value);
        }

        QString rowsHtml(const QJsonObject& fields)
        {
            QString rows;
            for (const QString& key : orderedKeys(fields))
                rows += QStringLiteral("<tr><td width=\"30%\" style=\"color:#5e5e5e\">%1</td><td>%2</td></tr>")
                            .arg(labelOf(key).toHtmlEscaped(), valueHtml(fields.value(key)));
            return rows;
        }

        QString sectionHtml(const QString& title, const QJsonValue& part)
        {
            const QString rows = part.isObject() ? rowsHtml(part.toObject())
                                                 : QStringLiteral("<tr><td>%1</td></tr>").arg(scalarHtml(part));
            return QStringLiteral("<h3>%1</h3><table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\">%2</table>")
                .arg(title, rows);
        }

        QString reportHtml(const VerificationRecord& record)
        {
            QJsonObject json = record.toJson();
            // The verdict and its reason as the dialog and the details say them.
            const TavroParser::VerdictWording wording(record);
            const bool verified = wording.tone() == TavroParser::VerdictTone::Good;
            const QString reason = wording.shownReason();
            QString html = QStringLiteral("<h2>Verification report</h2>"
                                          "<p>%1</p>"
                                          "<p style=\"font-size:18pt; font-weight:bold; color:%2\">%3</p>"
                                          "<p style=\"font-size:12pt\">%4.</p>")
                               .arg(record.file.name.toHtmlEscaped(),
                                    verified ? QStringLiteral("#00ad74") : QStringLiteral("#c9423b"),
                                    wording.shownWord().toHtmlEscaped(), reason.toHtmlEscaped());
            QString sections;
            for (const auto& [key, title] : kSections)
            {
                sections += sectionHtml(QString::fromLatin1(title), json.value(QLatin1String(key)));
                json.remove(QLatin1String(key));
            }
            return html + sectionHtml(QStringLiteral("Verdict"), json) + sections;
        }
    }

    QByteArray verificationReportPdf(const VerificationRecord& record)
    {
        QByteArray pdf;
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setTitle(QStringLiteral("Verification report: %1").arg(record.file.name));
        writer.setCreator(QStringLiteral("Zelvar Media Player %1").arg(record.playerVersion).trimmed());

        QTextDocument document;
        QFont font(QStringLiteral("Roboto"));
        font.setPointSizeF(9);
        // Roboto draws "fi" as one glyph, which a reader then copies as U+FB01: "certiﬁcate" is
        // found by no search. Scripts that need shaping keep it.
        font.setStyleStrategy(QFont::PreferNoShaping);
        document.setDefaultFont(font);
        document.setHtml(reportHtml(record));
        // Unpaginated, the document is laid out on the writer's pages with margins of 2 cm and
        // numbered at their foot.
        document.print(&writer);
        return pdf;
    }

    QByteArray verificationReportJson(const VerificationRecord& record)
    {
        return QJsonDocument(record.toJson()).toJson(QJsonDocument::Compact) + '\n';
    }
}
