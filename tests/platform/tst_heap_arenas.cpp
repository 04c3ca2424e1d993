// Threads made after the call take their blocks from two heaps, however many run at once, as a
// preview player's decoders do beside the player's own threads.
#include <platform/HeapArenas.h>

#include <QTest>

#include <barrier>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>
#include <vector>

#include <malloc.h>

namespace
{
    // The heaps that glibc has made so far, as its own report lists them; 0 when there is no
    // report to read, which no process has (the main heap is always listed).
    int heapCount()
    {
        char* text = nullptr;
        std::size_t size = 0;
        FILE* report = open_memstream(&text, &size);
        if (!report)
            return 0;
        malloc_info(0, report);
        std::fclose(report);
        int heaps = 0;
        const std::string_view listed(text, size);
        for (std::size_t at = listed.find("<heap nr="); at != std::string_view::npos;
             at = listed.find("<heap nr=", at + 1))
            ++heaps;
        std::free(text);
        return heaps;
    }

    // Each thread writes a block of the size of a 1080p picture and holds it until all have theirs,
    // so that none of them finds the heap of a thread that already ended.
    void runTogether(int threadCount)
    {
        constexpr std::size_t kPicture = 3'110'400;
        std::barrier allAllocated(threadCount);
        std::vector<std::thread> threads;
        for (int i = 0; i < threadCount; ++i)
            threads.emplace_back([&] {
                char* volatile block = static_cast<char*>(std::malloc(kPicture));
                if (block)
                    std::memset(block, 1, kPicture);
                allAllocated.arrive_and_wait();
                std::free(block);
            });
        for (std::thread& thread : threads)
            thread.join();
    }
}

class HeapArenasTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
        QSKIP("the sanitizer's allocator takes glibc's place");
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
        QSKIP("the sanitizer's allocator takes glibc's place");
#endif
#endif
        Vestiq::Platform::shareHeapArenas();
    }

    void threadsShareTwoHeaps_data()
    {
        QTest::addColumn<int>("threadCount");
        QTest::newRow("one thread beside the main thread") << 1;
        QTest::newRow("eight threads at once") << 8;
        QTest::newRow("forty threads at once, more than glibc's own bound on two cores") << 40;
    }

    void threadsShareTwoHeaps()
    {
        QFETCH(int, threadCount);
        runTogether(threadCount);
        const int heaps = heapCount();
        QCOMPARE_GE(heaps, 1);
        QCOMPARE_LE(heaps, 2);
    }
};

QTEST_GUILESS_MAIN(HeapArenasTest)
#include "tst_heap_arenas.moc"
