#pragma once

#include <QFile>
#include <QString>

#include <array>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// Root may take a lease on any file while its effective set holds CAP_LEASE; capabilities
// belong to the thread, and the test takes its leases on its own.
inline bool setLeaseCapability(bool held)
{
    __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 };
    std::array<__user_cap_data_struct, 2> data {};
    if (::syscall(SYS_capget, &header, data.data()) != 0)
        return false;
    const quint32 bit = 1u << (CAP_LEASE % 32);
    quint32& effective = data[CAP_LEASE / 32].effective;
    effective = held ? effective | bit : effective & ~bit;
    return ::syscall(SYS_capset, &header, data.data()) == 0;
}

// Whether this process may take a lease on any file: CAP_LEASE is among its permitted capabilities.
inline bool mayLeaseAnyFile()
{
    __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 };
    std::array<__user_cap_data_struct, 2> data {};
    return ::syscall(SYS_capget, &header, data.data()) == 0
        && (data[CAP_LEASE / 32].permitted & (1u << (CAP_LEASE % 32))) != 0;
}

// A file of another owner, on which this process, root without CAP_LEASE, gets no lease.
// Nothing when the test cannot make one.
struct AnotherOwnersFile
{
    explicit AnotherOwnersFile(const QString& path)
    {
        made = ::geteuid() == 0 && ::chown(QFile::encodeName(path).constData(), 65534, 65534) == 0
            && setLeaseCapability(false);
    }
    ~AnotherOwnersFile()
    {
        if (made)
            setLeaseCapability(true);
    }
    bool made = false;
};
