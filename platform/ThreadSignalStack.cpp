#include "ThreadSignalStack.h"

#include <csignal>
#include <cstddef>

#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

namespace Vestiq::Platform
{
    namespace
    {
        // Far more than the fatal path's handler needs (it writes a byte, polls and raises), and
        // above the kernel's own minimum for the processor's state, a few KiB with AVX-512.
        constexpr std::size_t kStackSize = 64 * 1024;

        class SignalStack
        {
        public:
            SignalStack()
            {
                stack_t current = {};
                if (::sigaltstack(nullptr, &current) != 0 || !(current.ss_flags & SS_DISABLE))
                    return;
                // A page that no one may touch below the stack: a handler that overflowed it
                // faults instead of writing over whatever lies there.
                const auto guard = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
                void* memory =
                    ::mmap(nullptr, guard + kStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
                if (memory == MAP_FAILED)
                    return;
                ::mprotect(memory, guard, PROT_NONE);
                stack_t stack = {};
                stack.ss_sp = static_cast<char*>(memory) + guard;
                stack.ss_size = kStackSize;
                if (::sigaltstack(&stack, nullptr) != 0)
                {
                    ::munmap(memory, guard + kStackSize);
                    return;
                }
                m_memory = memory;
                m_length = guard + kStackSize;
            }

            // At the thread's end (not the main thread's): the stack is given up before its
            // memory goes.
            ~SignalStack()
            {
                if (!m_memory)
                    return;
                stack_t disabled = {};
                disabled.ss_flags = SS_DISABLE;
                ::sigaltstack(&disabled, nullptr);
                ::munmap(m_memory, m_length);
            }

            SignalStack(const SignalStack&) = delete;
            SignalStack& operator=(const SignalStack&) = delete;

        private:
            void* m_memory = nullptr;
            std::size_t m_length = 0;
        };

        void dropSignalStack(void* stack) { delete static_cast<SignalStack*>(stack); }

        // A key rather than a thread_local, whose access from this position-independent library
        // made the program need the dynamic loader itself (__tls_get_addr). Never deleted: a
        // thread may end after the process's static objects.
        pthread_key_t signalStackKey()
        {
            static const pthread_key_t key = [] {
                pthread_key_t created = {};
                ::pthread_key_create(&created, dropSignalStack);
                return created;
            }();
            return key;
        }
    }

    void useSignalStack()
    {
        const pthread_key_t key = signalStackKey();
        if (!::pthread_getspecific(key))
            ::pthread_setspecific(key, new SignalStack);
    }
}
