#pragma once

#include <QObject>

namespace Vestiq
{
    // What the media player makes of the current source. Enumeration only: QML reads it as
    // the uncreatable type sourceStatus.
    class SourceStatusClass
    {
        Q_GADGET

    public:
        enum SourceStatus
        {
            Empty = 0,
            Checking = 1,
            Unsupported = 2,
            Valid = 3
        };
        Q_ENUM(SourceStatus)
    };
}
