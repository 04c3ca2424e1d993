#pragma once

#include "FileState.h"
#include "OpenVideoFile.h"
#include "VerificationRecord.h"
#include <platform/FileStorage.h>
#include <platform/ReadLeases.h>

#include <QMetaType>

#include <optional>

namespace TavroParser
{
    // What everything a run reads of an open file holds for: the file's state when the run began
    // to read it, and the read lease taken just before. The run's verdict, timeline and
    // description are of those bytes only while holds() says so.
    //
    // A value; threads: any.
    struct VerdictBasis
    {
        std::optional<FileState> state;
        Vestiq::Platform::ReadLeases::Lease lease;

        // Takes the lease, then the state: any change from then on breaks the lease or, where
        // none could be had, moves the state, but for a write through a shared mapping to a page
        // that was dirty already.
        static VerdictBasis take(const OpenVideoFile& file);
        // The file is in that state still and, where a lease could be had, holds it unbroken.
        bool unchanged(const OpenVideoFile& file) const;
        // The same, and nobody held the file open for writing at the take, who could have changed
        // it since without a sign: what a verdict on the bytes needs.
        bool holds(const OpenVideoFile& file) const;
        // The file holds the lease unbroken and is in that state still: nobody can have written
        // to it since, not even through a shared mapping. What reading its bytes again is spared
        // for; where no lease could be had, the state alone misses such a write.
        bool provesUnchanged(const OpenVideoFile& file) const;
    };

    // How an open file is watched while it is read, with `lease` taken on it, where `storage`
    // keeps it: whoever keeps it open after the check says so in the watch.
    VerificationRecord::Watch watchOfOpenFile(const Vestiq::Platform::ReadLeases::Lease& lease,
                                              Vestiq::Platform::FileStorage storage);
}

Q_DECLARE_METATYPE(TavroParser::VerdictBasis)
