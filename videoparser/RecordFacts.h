#pragma once

// What a run has seen, turned into the parts of its verification record.

#include "OnvifMetaData.h"
#include "SigningInformation.h"
#include "TimelineData.h"
#include "VerificationRecord.h"
#include "VideoData.h"

#include <QSslCertificate>

namespace TavroParser
{
    // Subject and issuer as RFC 2253 names, the issuer's key identifier it names, the serial number, the SHA-256
    // fingerprint of the DER encoding and the validity. Whether the issuer signed it is not judged here.
    VerificationRecord::Certificate certificateFacts(const QSslCertificate& certificate);

    // The built-in issuer certificate's subject, key identifier and fingerprint.
    VerificationRecord::IssuerCertificate builtInIssuerFacts();

    // Whether the recording's first and last times lie inside the certificate's validity; unknown
    // without both times or without a validity.
    std::optional<bool> recordingWithinValidity(const VerificationRecord::Certificate& certificate,
                                                const VerificationRecord::Recording& recording);

    // What a signature over this block covers in a file of `fileSize` bytes, before anything is
    // read: the same positions, bounds and patches as the digest. `deviceBoxOffset` is where the
    // device box starts, or -1.
    VerificationRecord::Signature signatureCoverage(const SigningInformation& info, qint64 fileSize,
                                                    qint64 deviceBoxOffset);

    // The recording as the timeline and the description give it; `deviceId` is the one checked.
    VerificationRecord::Recording recordingFacts(const TimelineData& timeline, const QString& deviceId,
                                                 const VideoData& video);
}
