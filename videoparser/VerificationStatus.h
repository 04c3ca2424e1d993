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
        kTampered = 6
    };

    // Whether the status ends its run: nothing follows it.
    constexpr bool isFinal(VerificationStatus status)
    {
        return status == kNotSigned || status == kCanceled || status == kVerified || status == kTampered;
    }
}

Q_DECLARE_METATYPE(TavroParser::VerificationStatus)
