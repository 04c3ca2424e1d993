// The report of the player facade: the record of the verdict shown, kept as a PDF for a person
// and as JSON beside it, and the folder it remembers for them.

#include "PlayerController.h"

#include "SavedFiles.h"
#include "VerificationReport.h"

#include <QDebug>
#include <QFileInfo>

#include <platform/ThreadSignalStack.h>

namespace Vestiq
{
    QUrl PlayerController::reportProposal()
    {
        const QDir folder(saveFolder(m_settings.reportPath()));
        return QUrl::fromLocalFile(folder.filePath(QFileInfo(m_mediaFileName).completeBaseName() + ".pdf"));
    }

    QList<QUrl> PlayerController::reportFiles(QUrl file) const
    {
        QString pdf = file.toLocalFile();
        if (!pdf.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
            pdf += QLatin1String(".pdf");
        const QString json = pdf.chopped(4) + QLatin1String(".json");
        return { QUrl::fromLocalFile(pdf), QUrl::fromLocalFile(json) };
    }

    void PlayerController::saveReport(QUrl file)
    {
        // The button waits for the whole file's digest: a report without it would be taken for
        // the whole check.
        const std::optional<TavroParser::VerificationRecord>& record = m_session.record();
        if (!record || !m_session.recordComplete() || !file.isLocalFile())
        {
            qWarning() << "No complete verification record to save as" << file;
            return;
        }
        // Written only once the file is known to hold the bytes of the record still, and only
        // with that record: a verdict withdrawn meanwhile leaves no report of it, nor does one
        // reached anew since, even the same verdict.
        m_session.confirmVerdict(kSaveWait, [this, file, asked = *record](bool stands) {
            if (const auto now = stands ? m_session.recordSince(asked) : std::nullopt)
                return writeReport(file, *now);
            const QString reason = stands ? QStringLiteral("the file changed before the report was written: it is "
                                                           "being verified again")
                                          : QStringLiteral("the file's bytes could not be compared with its verdict's "
                                                           "before the report was written");
            qWarning() << "The report" << file << "was not written:" << reason;
            emit reportSaveFailed(reportFiles(file).at(0), reason);
        });
    }

    void PlayerController::writeReport(const QUrl& file, const TavroParser::VerificationRecord& record)
    {
        const QList<QUrl> files = reportFiles(file);
        const QString pdfPath = files.at(0).toLocalFile();
        const QString jsonPath = files.at(1).toLocalFile();
        // The times and the device box as the screen shows them.
        const ReportContext context {
            [this](qint64 utcMs) { return m_timelineController->timeStringByUtcTime(utcMs); },
            m_deviceInfo.value(QStringLiteral("unitMAC")).toString(),
            m_deviceInfo.value(QStringLiteral("cameraName")).toString(),
        };
        const QByteArray pdf = verificationReportPdf(record, context);
        const QByteArray json = verificationReportJson(record);
        const QUrl folder = file.adjusted(QUrl::RemoveFilename);
        // The settings database lives on the GUI thread, so the folder goes back to it; the queued
        // calls die with the facade.
        m_fileWriter.start([this, pdfPath, jsonPath, pdf, json, folder] {
            Platform::useSignalStack();
            const std::optional<WriteFailure> failure = writeWhole({ { pdfPath, pdf }, { jsonPath, json } });
            if (failure)
            {
                qWarning() << "Failed to write the report" << failure->path << failure->reason;
                QMetaObject::invokeMethod(
                    this,
                    [this, failed = QUrl::fromLocalFile(failure->path), reason = failure->reason] {
                        emit reportSaveFailed(failed, reason);
                    },
                    Qt::QueuedConnection);
                return;
            }
            QMetaObject::invokeMethod(
                this, [this, folder] { m_settings.saveReportPath(folder); }, Qt::QueuedConnection);
        });
    }
}
