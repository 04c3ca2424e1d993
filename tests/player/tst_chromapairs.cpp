// The two chroma planes of a frame of three planes, paired into one plane as the video view
// uploads them: each pair in the planes' stored order, whatever their strides.
#include <qt/qml/vestiq/video/ChromaPairs.h>

#include <QTest>

#include <vector>

using Vestiq::VideoPlane;

namespace
{
    // A plane of `size` texels whose rows are `stride` bytes apart, each texel's byte
    // `first + 16 * row + column`; the bytes past a row's texels are 0xEE.
    std::vector<uchar> plane(QSize size, int stride, int first)
    {
        // Filling with 0xEE first leaves the padding recognisable. A 3x2 plane with stride 8 takes
        // 16 bytes, and its second row starts at byte 8. The stride must be at least the width, or
        // rows would overwrite each other.
        std::vector<uchar> bytes(size_t(stride) * size.height(), 0xEE);
        for (int row = 0; row < size.height(); ++row)
            for (int column = 0; column < size.width(); ++column)
                bytes[size_t(row) * stride + column] = uchar(first + 16 * row + column);
        return bytes;
    }
}

class ChromaPairsTest : public QObject
{
    Q_OBJECT

private slots:
    void chromaPairs_data()
    {
        QTest::addColumn<QSize>("firstSize");
        QTest::addColumn<int>("firstStride");
        QTest::addColumn<QSize>("secondSize");
        QTest::addColumn<int>("secondStride");
        QTest::addColumn<QSize>("pairs");

        // Each row ends in five bytes of 0xEE, which would show up in the pairs if padding were
        // copied as texels.
        QTest::newRow("planes of an odd size whose rows are padded pair texel by texel")
            << QSize(3, 2) << 8 << QSize(3, 2) << 8 << QSize(3, 2);
        QTest::newRow("planes of different strides pair row by row")
            << QSize(5, 3) << 5 << QSize(5, 3) << 12 << QSize(5, 3);
        // The second plane's buffer ends after two rows, so pairing a third would read past it.
        QTest::newRow("a second plane that holds fewer rows pairs only the rows both hold")
            << QSize(4, 3) << 4 << QSize(4, 2) << 4 << QSize(4, 2);
    }

    void chromaPairs()
    {
        QFETCH(QSize, firstSize);
        QFETCH(int, firstStride);
        QFETCH(QSize, secondSize);
        QFETCH(int, secondStride);
        QFETCH(QSize, pairs);

        // The texels run from 0x10 to at most 0x34 here and from 0x80 to at most 0xA4 below, so a
        // swapped pair or a padding byte can't pass for the right value.
        const std::vector<uchar> cb = plane(firstSize, firstStride, 0x10);
        const std::vector<uchar> cr = plane(secondSize, secondStride, 0x80);
        QByteArray bytes;
        const VideoPlane paired =
            Vestiq::chromaPairs({ cb.data(), firstStride, firstSize }, { cr.data(), secondStride, secondSize }, bytes);

        QCOMPARE(paired.size, pairs);
        QCOMPARE(paired.bytesPerLine, pairs.width() * 2);
        // The result points into `bytes`, which must outlive it. The casts make QCOMPARE compare
        // addresses.
        QCOMPARE(static_cast<const void*>(paired.bits), static_cast<const void*>(bytes.constData()));
        QCOMPARE(bytes.size(), qsizetype(pairs.width()) * 2 * pairs.height());
        for (int row = 0; row < pairs.height(); ++row)
            for (int column = 0; column < pairs.width(); ++column)
            {
                // For the 3x2 planes, row 1 and column 2 give offset 6 + 4 = 10, where 0x22 and
                // 0x92 are expected.
                const uchar* pair = paired.bits + row * paired.bytesPerLine + column * 2;
                QCOMPARE(pair[0], uchar(0x10 + 16 * row + column));
                QCOMPARE(pair[1], uchar(0x80 + 16 * row + column));
            }
    }

    void anEmptyPlaneGivesNoTexel()
    {
        const std::vector<uchar> cb = plane(QSize(2, 2), 2, 0);
        QByteArray bytes;
        // A default QSize is -1 by -1, which counts as empty.
        QVERIFY(Vestiq::chromaPairs({ cb.data(), 2, QSize(2, 2) }, { nullptr, 0, QSize() }, bytes).size.isEmpty());
    }
};

QTEST_APPLESS_MAIN(ChromaPairsTest)
#include "tst_chromapairs.moc"
