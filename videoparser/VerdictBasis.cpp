/*
 * Ties what was read from an open file to the lease and state noted beforehand. take() fills both,
 * and the three checks later compare them with the file as it is then: holds() and
 * provesUnchanged() each test the lease's outcome and leave the rest to unchanged().
 */
#include "VerdictBasis.h"

#include <utility>

namespace TavroParser
{
    VerdictBasis VerdictBasis::take(const OpenVideoFile& file)
    {
        VerdictBasis basis;
        basis.lease = file.takeReadLease();
        basis.state = file.state();
        return basis;
    }

    bool VerdictBasis::unchanged(const OpenVideoFile& file) const
    {
        const bool leaseHeld = lease.outcome == Vestiq::Platform::ReadLeases::Lease::Held;
        // A lease that was held and is now broken settles it, whatever the state says.
        if (leaseHeld && !file.holdsReadLease(lease))
            return false;
        return sameBytes(state, file.state(), leaseHeld);
    }

    bool VerdictBasis::holds(const OpenVideoFile& file) const
    {
        return lease.outcome != Vestiq::Platform::ReadLeases::Lease::WriterOpen && unchanged(file);
    }

    bool VerdictBasis::provesUnchanged(const OpenVideoFile& file) const
    {
        return lease.outcome == Vestiq::Platform::ReadLeases::Lease::Held && unchanged(file);
    }

    VerificationRecord::Watch watchOfOpenFile(const Vestiq::Platform::ReadLeases::Lease& lease,
                                              Vestiq::Platform::FileStorage storage)
    {
        VerificationRecord::Watch watch;
        watch.opened = true;
        watch.leaseHeld = lease.outcome == Vestiq::Platform::ReadLeases::Lease::Held;
        // Error 0 carries no system message, so it is worded here.
        if (!watch.leaseHeld)
            watch.leaseError = lease.error != 0 ? qt_error_string(lease.error) : QStringLiteral("none taken");
        watch.storage = std::move(storage);
        return watch;
    }
}
