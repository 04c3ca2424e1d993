#include "FatalSignalWatch.h"

#include "SignalTable.h"

#include "ThreadSignalStack.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

namespace Vestiq::Platform
{
    namespace
    {
        // What the processor or the kernel raises on the very instruction of the thread it stops.
        constexpr std::array kFaults { SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGTRAP, SIGSYS };
        // Long enough for a flush of a few buffered kilobytes on a slow disk, short enough that a
        // crash which also stopped the speaker still ends at once for the user.
        constexpr int kLastWordsTimeoutMs = 1000;
        // Marks, in the byte handed to the speaker, a signal that only interrupted the thread that
        // took it.
        constexpr unsigned char kSentFromElsewhere = 0x80;

        // The handler can reach nothing but these: a pipe to wake the speaker, one on which it
        // answers, and the actions that were in place before.
        int wakePipe[2] = { -1, -1 };
        int donePipe[2] = { -1, -1 };
        struct sigaction previousActions[NSIG] = {};
        bool takenOver[NSIG] = {};

        void restorePreviousAction(int signalNumber)
        {
            ::sigaction(signalNumber, &previousActions[signalNumber], nullptr);
        }

        // Whether the thread that takes the signal brought it on itself: a fault of its own
        // instruction, or a signal this process raised (an abort). Anything else (another
        // process's kill, a quit typed in the terminal, the CPU time limit) merely interrupted it.
        bool causedByTheInterruptedThread(int signalNumber, const siginfo_t& info)
        {
            if (info.si_code > 0)
                return std::find(kFaults.begin(), kFaults.end(), signalNumber) != kFaults.end();
            return info.si_pid == ::getpid();
        }

        void onFatalSignal(int signalNumber, siginfo_t* info, void*)
        {
            // The interrupted thread goes on where a signal from elsewhere came, and finds errno
            // as it left it.
            const int savedErrno = errno;
            // A signal from elsewhere interrupted a thread that may hold the logger's lock: that
            // thread goes on, and the speaker ends the process once it has spoken.
            const bool sentFromElsewhere = !causedByTheInterruptedThread(signalNumber, *info);
            const unsigned char byte =
                static_cast<unsigned char>(signalNumber) | (sentFromElsewhere ? kSentFromElsewhere : 0);
            const bool woken = ::write(wakePipe[1], &byte, 1) == 1;
            if (woken && sentFromElsewhere)
            {
                errno = savedErrno;
                return;
            }
            if (woken)
            {
                pollfd done { donePipe[0], POLLIN, 0 };
                ::poll(&done, 1, kLastWordsTimeoutMs);
            }
            // A fault returns to its instruction and repeats under the previous action; a raised
            // signal arrives under it once this handler returns.
            restorePreviousAction(signalNumber);
            ::raise(signalNumber);
            errno = savedErrno;
        }
    }

    FatalSignalWatch::FatalSignalWatch(std::function<void(int)> lastWords) : m_lastWords(std::move(lastWords))
    {
        if (::pipe2(wakePipe, O_CLOEXEC) != 0)
            return;
        if (::pipe2(donePipe, O_CLOEXEC) != 0)
        {
            ::close(wakePipe[0]);
            ::close(wakePipe[1]);
            wakePipe[0] = wakePipe[1] = -1;
            return;
        }
        // The speaker must never be the thread that receives a fatal signal sent to the process:
        // its handler would wait for itself.
        sigset_t fatal;
        sigemptyset(&fatal);
        for (const int signalNumber : kFatalSignals)
            sigaddset(&fatal, signalNumber);
        sigset_t previousMask;
        ::pthread_sigmask(SIG_BLOCK, &fatal, &previousMask);
        m_speaker = std::thread([this] {
            unsigned char byte = 0;
            // Ends when the write end is closed.
            while (::read(wakePipe[0], &byte, 1) == 1)
            {
                const int signalNumber = byte & ~kSentFromElsewhere;
                m_lastWords(signalNumber);
                // Blocked on this thread, the signal goes to another one.
                if (byte & kSentFromElsewhere)
                {
                    restorePreviousAction(signalNumber);
                    ::kill(::getpid(), signalNumber);
                }
                [[maybe_unused]] const auto written = ::write(donePipe[1], &byte, 1);
            }
        });
        ::pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);

        // A stack overflow leaves the handler no room but this thread's own signal stack; every
        // other thread the player starts takes one of its own.
        useSignalStack();
        struct sigaction action = {};
        action.sa_sigaction = onFatalSignal;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        for (const int signalNumber : kFatalSignals)
        {
            takenOver[signalNumber] = !ignoredAtStart(signalNumber)
                && ::sigaction(signalNumber, &action, &previousActions[signalNumber]) == 0;
        }
    }

    FatalSignalWatch::~FatalSignalWatch()
    {
        if (!m_speaker.joinable())
            return;
        for (const int signalNumber : kFatalSignals)
        {
            if (takenOver[signalNumber])
                ::sigaction(signalNumber, &previousActions[signalNumber], nullptr);
            takenOver[signalNumber] = false;
        }
        ::close(wakePipe[1]);
        m_speaker.join();
        ::close(wakePipe[0]);
        ::close(donePipe[0]);
        ::close(donePipe[1]);
        wakePipe[0] = wakePipe[1] = donePipe[0] = donePipe[1] = -1;
    }
}
