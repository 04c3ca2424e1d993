/*
 * Turns verification statuses into fixed English words, singly or as a list that keeps their order
 * and repeats, so tests can compare them as strings.
 */
#pragma once

#include <videoparser/VerificationStatus.h>

#include <QList>
#include <QStringList>

// Statuses as words, so that a failing comparison reads as what happened.
inline QString statusName(TavroParser::VerificationStatus status)
{
    switch (status)
    {
    case TavroParser::kParsing:
        return QStringLiteral("parsing");
    case TavroParser::kNotSigned:
        return QStringLiteral("not signed");
    case TavroParser::kInProgress:
        return QStringLiteral("in progress");
    case TavroParser::kCanceled:
        return QStringLiteral("canceled");
    case TavroParser::kVerified:
        return QStringLiteral("verified");
    case TavroParser::kTampered:
        return QStringLiteral("tampered");
    case TavroParser::kReadFailed:
        return QStringLiteral("read failed");
    }
    // Reached only by a value without a case above, so 42 would read "unknown status 42". Leaving
    // out a default lets compilers warn about an unhandled enumerator.
    return QStringLiteral("unknown status %1").arg(int(status));
}

inline QStringList statusNames(const QList<TavroParser::VerificationStatus>& statuses)
{
    QStringList names;
    for (const auto status : statuses)
        names << statusName(status);
    return names;
}
