/*
 * Builds small movie files in memory, parses them and checks what SignatureExtractor reads from
 * the chain of meta, ipro, sinf, schi and its sibo and cert boxes. One group breaks the chain at a
 * different link per row and expects an empty result along with the exact log lines. The other
 * keeps it whole and checks the signature, the certificate and the file offsets, which follow from
 * the sizes of the helper boxes, so a change to a helper moves the expected numbers.
 */
#include "support/MessageLog.h"
#include "support/MovieBytes.h"
#include "support/Parsed.h"

#include <videoparser/SignatureExtractor.h>

#include <QTest>

using namespace MovieBytes;
using TavroParser::SignatureExtractor;
using TavroParser::SigningInformation;

Q_DECLARE_METATYPE(BoxBytes::Bytes)

namespace
{
    // With its 8-byte header this box takes 17 bytes and kCert takes 12, so a schi payload of the
    // two is 29 bytes long.
    const Bytes kSibo = Box("sibo", Text("SIGNATURE"));
    const Bytes kCert = Box("cert", Text("CERT"));

    // ftyp (24 bytes), then a meta box at 24 holding an ipro box at 36.
    Bytes withIpro(const Bytes& children)
    {
        return Cat({ Ftyp(), FullBox("meta", 0, 0, FullBox("ipro", 0, 0, Cat({ U16(1), children }))) });
    }
    Bytes withSchi(const Bytes& schiPayload) { return withIpro(Box("sinf", Box("schi", schiPayload))); }

    SigningInformation signatureOf(const Bytes& file) { return SignatureExtractor(parsed(file)).getSignature(); }
}

class SignatureExtractorTest : public QObject
{
    Q_OBJECT

private slots:
    void aMissingBoxLeavesNoSignature_data()
    {
        QTest::addColumn<Bytes>("file");
        QTest::addColumn<QStringList>("messages");

        QTest::newRow("no meta") << Cat({ Ftyp(), Moov() }) << QStringList { "debug: Meta box not found." };
        QTest::newRow("no ipro") << Cat({ Ftyp(), FullBox("meta", 0, 0, Box("free")) })
                                 << QStringList { "debug: Ipro box not found." };
        QTest::newRow("no sinf") << withIpro(Box("free")) << QStringList { "debug: Sinf box not found." };
        QTest::newRow("no schi") << withIpro(Box("sinf", Box("free"))) << QStringList { "debug: Schi box not found." };
        QTest::newRow("no sibo") << withSchi(kCert) << QStringList { "debug: Sibo box not found." };
        // The signature that is there is dropped with the missing certificate, and this is the one
        // gap in the chain that logs nothing.
        QTest::newRow("no cert") << withSchi(kSibo) << QStringList {};
        // The chain inside moov has both boxes, but a meta box counts only at the top level of the
        // file.
        QTest::newRow("ipro only in a meta inside moov")
            << Cat({ Ftyp(),
                     Box("moov", FullBox("meta", 0, 0, Box("ipro", Box("sinf", Box("schi", Cat({ kSibo, kCert })))))) })
            << QStringList { "debug: Meta box not found." };
    }

    void aMissingBoxLeavesNoSignature()
    {
        QFETCH(Bytes, file);
        QFETCH(QStringList, messages);
        const SignatureExtractor extractor(parsed(file));
        // Started after the parse, so that the lines compared are those of getSignature() and not
        // the parser's.
        const MessageLog log;
        QCOMPARE(extractor.getSignature(), SigningInformation {});
        QCOMPARE(log.lines(), messages);
    }

    void anUnparsedFileHasNoSignature()
    {
        const MessageLog log;
        QCOMPARE(SignatureExtractor(TavroParser::prepareISOParser()).getSignature(), SigningInformation {});
        QCOMPARE(log.lines(), QStringList { "debug: File does not exist." });
    }

    void theSignedEndFollowsTheSignatureBox_data()
    {
        QTest::addColumn<Bytes>("schiPayload");
        QTest::addColumn<qint64>("siboOffset");

        // meta at 24, ipro at 36, sinf at 50, schi at 58: its payload starts at 66.
        QTest::newRow("sibo first: the signed end is the end of schi") << Cat({ kSibo, kCert }) << 66LL;
        QTest::newRow("sibo later: the signed end moves on by as much") << Cat({ Box("free"), kSibo, kCert }) << 74LL;
        QTest::newRow("the first of two sibo boxes counts")
            << Cat({ kSibo, Box("sibo", Text("OTHER")), kCert }) << 66LL;
    }

    void theSignedEndFollowsTheSignatureBox()
    {
        QFETCH(Bytes, schiPayload);
        QFETCH(qint64, siboOffset);

        // With sibo second, the signed end lies 8 bytes past the end of schi; the trailing free
        // box of 8 bytes makes the file reach that far.
        const Bytes file = Cat({ withSchi(schiPayload), Box("free") });
        const SigningInformation info = signatureOf(file);
        QCOMPARE(info.certificate, QByteArray("CERT"));
        QCOMPARE(info.signature, QByteArray("SIGNATURE"));
        QCOMPARE(info.metaOffset, 24LL);
        // Taken off the file size are the trailing free box (8), ftyp (24) and the meta box's size
        // and type (8). Its version and flags count as payload: for sibo and cert alone, 103 - 40
        // = 63.
        QCOMPARE(info.metaPayloadSize, static_cast<qint64>(file.size()) - 8 - 24 - 8);
        QCOMPARE(info.iproOffset, 36LL);
        QCOMPARE(info.siboOffset, siboOffset);
        // The length added is that of the whole schi payload, wherever sibo stands in it: 66 + 29
        // = 95 with sibo first, 74 + 37 = 111 with a free box before it.
        QCOMPARE(info.signedEnd, siboOffset + static_cast<qint64>(schiPayload.size()));
    }

    void emptySignatureKeepsThePositions()
    {
        // Both boxes are bare 8-byte headers, so the signed end is 66 + 16 = 82. Empty contents
        // are not treated as a missing box, which would have left the offsets unset.
        const SigningInformation info = signatureOf(withSchi(Cat({ Box("sibo"), Box("cert") })));
        QVERIFY(info.signature.isEmpty());
        QVERIFY(info.certificate.isEmpty());
        QCOMPARE(info.siboOffset, 66LL);
        QCOMPARE(info.signedEnd, 82LL);
    }
};

QTEST_GUILESS_MAIN(SignatureExtractorTest)
#include "tst_signatureextractor.moc"
