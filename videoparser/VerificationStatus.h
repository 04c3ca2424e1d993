#pragma once

#include <QMetaType>

namespace TavroParser
{
    // The statuses of one run, in the order a run can report them.
    enum VerificationStatus
    {
        kParsing = 1,
        kNotSigned = 2,
        kInProgress = 3,
        kCanceled = 4,
        kVerified = 5,
        kTampered = 6,
        // A read of the file failed or came up short: what was not read has no verdict.
        kReadFailed = 7
    };

    // Whether the status ends its run: nothing follows it.
    constexpr bool isFinal(VerificationStatus status)
    {
        return status == kNotSigned || status == kCanceled || status == kVerified || status == kTampered
            || status == kReadFailed;
    }
}

Q_DECLARE_METATYPE(TavroParser::VerificationStatus)
