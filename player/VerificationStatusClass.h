#pragma once

#include <QObject>

namespace Vestiq
{
    // The verification verdict as QML sees it. Enumeration only: QML reads it as the
    // uncreatable type verificationStatus. Its numbering differs from the parser's.
    class VerificationStatusClass
    {
        Q_GADGET

    public:
        enum VerificationStatus
        {
            Idle = 0,
            Parsing = 1,
            NotSigned = 2,
            InProgress = 3,
            Tampered = 4,
            Verified = 5,
            // A read of the file failed or came up short, or the file changed while it was read:
            // what was not read has no verdict.
            ReadFailed = 6
        };
        Q_ENUM(VerificationStatus)
    };
}
