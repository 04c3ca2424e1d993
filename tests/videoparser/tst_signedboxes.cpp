/*
 * Checks how the parser reads the boxes of a signed export: ipro, prft, uuid, suep, sibo and cert.
 * The tests build a box as bytes in memory, put it behind an ftyp box, parse the result and ask
 * the typed box found at the top level for its values. Payloads that are too short take the same
 * way, but there the error text of the parse is compared. A slot ending in _data fills the rows
 * for the slot of the same name, which Qt Test runs once per row.
 */
#include "support/MovieBytes.h"
#include "support/Parsed.h"

#include <ExportBoxes.h>

#include <videoparser/CERT.h>
#include <videoparser/IPRO.h>
#include <videoparser/PRFT.h>
#include <videoparser/SIBO.h>
#include <videoparser/SUEP.h>
#include <videoparser/UUID.h>

#include <QTest>

using namespace MovieBytes;

// Qt Test carries column values in QVariant, so the type is declared to the meta-type system; the
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(BoxBytes::Bytes)

namespace
{
    const Bytes kFtyp = Ftyp();
    // GetOffset counts from the start of the file, while the ipro rows count from the box's start;
    // this is the difference.
    const auto kFtypSize = static_cast<quint64>(kFtyp.size());

    Bytes afterFtyp(const Bytes& box) { return Cat({ kFtyp, box }); }
    Bytes sinf() { return Box("sinf", Box("schi", Box("sibo", Text("sig")))); }
}

class SignedBoxesTest : public QObject
{
    Q_OBJECT

private slots:
    void ipro_data()
    {
        QTest::addColumn<Bytes>("box");
        QTest::addColumn<QStringList>("children");
        QTest::addColumn<quint64>("firstChildOffset"); // from the ipro box's start

        // The first child follows 8 bytes of size and type, 4 of version and flags and 2 of count:
        // 8 + 4 + 2 = 14.
        QTest::newRow("full-box header and count")
            << FullBox("ipro", 0, 0, Cat({ U16(1), sinf() })) << QStringList { "sinf" } << 14ull;
        // Without version, flags and count the child comes right after the 8-byte header, so the
        // two layouts must be told apart by the payload itself.
        QTest::newRow("payload starts with sinf") << Box("ipro", sinf()) << QStringList { "sinf" } << 8ull;
        // The count says 5 but two children follow. Both are expected and no error, so the bytes
        // present decide, not the count.
        QTest::newRow("count disagrees with the children")
            << FullBox("ipro", 0, 0, Cat({ U16(5), sinf(), Box("free") })) << QStringList { "sinf", "free" } << 14ull;
    }

    void ipro()
    {
        QFETCH(Bytes, box);
        QFETCH(QStringList, children);
        QFETCH(quint64, firstChildOffset);

        const auto ipro = topLevel<ISOBMFF::IPRO>(afterFtyp(box), "ipro");
        QVERIFY(ipro);
        QStringList names;
        for (const auto& child : ipro->GetBoxes())
            names << QString::fromStdString(child->GetName());
        // Has to come before front() below: QCOMPARE leaves the slot on a mismatch, so an empty
        // list is not asked for its first box.
        QCOMPARE(names, children);
        QCOMPARE(ipro->GetBoxes().front()->GetOffset(), kFtypSize + firstChildOffset);
        // The child of a registered container type is read through the parser's registry.
        QVERIFY(std::dynamic_pointer_cast<ISOBMFF::ContainerBox>(ipro->GetBox("sinf")));
    }

    void prft_data()
    {
        QTest::addColumn<Bytes>("box");

        // Values that a narrower read would spoil: the seconds exceed 2^31, and the media time
        // needs 33 bits; cut to 32 it would be 0x23456789.
        const SignedExport::ReferenceTime time { 3900000000u, 0x80000000u, 0x0000000123456789ull };
        QTest::newRow("version 1") << SignedExport::prftBox(time, 1);
        QTest::newRow("version 0 reads 64 bits as well") << SignedExport::prftBox(time, 0);
        // The fields take 4 + 4 + 4 + 4 + 8 = 24 bytes; the 5 zeros behind them must neither fail
        // the parse nor shift a value.
        QTest::newRow("bytes after the media time are ignored") << FullBox(
            "prft", 0, 0, Cat({ U32(1), U32(3900000000u), U32(0x80000000u), U64(0x0000000123456789ull), Zeros(5) }));
    }

    void prft()
    {
        QFETCH(Bytes, box);
        const auto prft = topLevel<ISOBMFF::PRFT>(afterFtyp(box), "prft");
        QVERIFY(prft);
        QCOMPARE(prft->GetNTPTimestampSeconds(), 3900000000u);
        QCOMPARE(prft->GetNTPTimestampFraction(), 0x80000000u);
        QCOMPARE(prft->GetMediaTime(), 0x0000000123456789ull);
    }

    void uuid()
    {
        // The bytes below 16 show that each one gives two hex digits: 0x0A becomes 0a and 0
        // becomes 00, in lower case and without hyphens.
        const Bytes type { 0xB4, 0xCE, 0x0A, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0xAB, 0xCD, 0xEF };
        auto uuid = topLevel<ISOBMFF::UUID>(afterFtyp(SignedExport::uuidBox(type, {})), "uuid");
        QVERIFY(uuid);
        QCOMPARE(uuid->GetUUID(), std::string("b4ce0a00010203040506070809abcdef"));
        QVERIFY(uuid->GetData().empty());

        uuid = topLevel<ISOBMFF::UUID>(afterFtyp(SignedExport::uuidBox(type, { 1, 2, 3 })), "uuid");
        QCOMPARE(uuid->GetData(), (Bytes { 1, 2, 3 }));
    }

    void suep()
    {
        SignedExport::Device device;
        device.text = "DEV-0001 Front";
        device.unitMac = "AA:BB";
        device.exportedAtMs = 42;
        device.cameras = { { 7, "Gate", "a1", "a2", "a3" }, { 9, "", "", "", "" } };
        const auto suep = topLevel<ISOBMFF::SUEP>(afterFtyp(SignedExport::suepBox(device)), "suep");
        QVERIFY(suep);
        const TavroParser::OnvifMetaData record = suep->getMetaData();
        QCOMPARE(record.deviceId, QString("DEV-0001 Front"));
        // The test sets neither firmware nor exportedBy, so these two fields are compared with
        // whatever Device starts out with.
        QCOMPARE(record.auxText1, QString::fromStdString(device.firmware));
        QCOMPARE(record.unitMac, QString("AA:BB"));
        QCOMPARE(record.auxNumber, 42ull);
        QCOMPARE(record.auxText2, QString::fromStdString(device.exportedBy));
        QCOMPARE(record.cameras.size(), 2);
        QCOMPARE(record.cameras[0], (TavroParser::CameraEntry { 7, "Gate", "a1", "a2", "a3" }));
        QCOMPARE(record.cameras[1].name, QString());
    }

    void suepWithoutCamerasAndTrailingBytes()
    {
        // A complete payload with every number 0, every string empty and no cameras. The junk
        // behind the camera count must leave no trace, so the record equals a default one.
        const Bytes payload =
            Cat({ U32(0), CString(""), CString(""), CString(""), U64(0), CString(""), U32(0), Text("junk") });
        const auto suep = topLevel<ISOBMFF::SUEP>(afterFtyp(Box("suep", payload)), "suep");
        QVERIFY(suep);
        QCOMPARE(suep->getMetaData(), TavroParser::OnvifMetaData {});
    }

    void signatureAndCertificateKeepTheirPayload()
    {
        const Bytes file = afterFtyp(Cat({ Box("sibo", { 1, 0, 2 }), Box("cert", {}) }));
        // The length is passed because the payload has a zero byte in the middle, where a plain C
        // string would end.
        QCOMPARE(topLevel<ISOBMFF::SIBO>(file, "sibo")->getSignature(), QByteArray("\x01\x00\x02", 3));
        QVERIFY(topLevel<ISOBMFF::CERT>(file, "cert")->getCertificateData().isEmpty());
    }

    void payloadsTooShortFailTheParse_data()
    {
        QTest::addColumn<Bytes>("box");
        QTest::addColumn<QString>("error");

        const QString tooShort = "Invalid read - Not enough data available";
        QTest::newRow("ipro without 8 bytes to peek") << Box("ipro", Zeros(7)) << tooShort;
        // The media time starts after 16 bytes and needs 8, but only 4 are left.
        QTest::newRow("prft of 20 bytes") << Box("prft", Zeros(20)) << tooShort;
        // Six bytes end inside the second 4-byte field, and the error there is that of a seek, not
        // of a read.
        QTest::newRow("prft of 6 bytes") << Box("prft", Zeros(6)) << QString("Invalid seek offset");
        QTest::newRow("uuid of 15 bytes") << Box("uuid", Zeros(15)) << tooShort;
        QTest::newRow("suep ending inside a string") << Box("suep", Cat({ U32(0), Text("DEV") })) << tooShort;
        // The count claims 4294967295 cameras and the data holds one, so the parse has to end with
        // the error once the bytes run out.
        QTest::newRow("suep with fewer cameras than counted")
            << Box("suep",
                   Cat({ U32(0), CString("d"), CString(""), CString(""), U64(0), CString(""), U32(0xFFFFFFFF), U32(1),
                         CString("n"), CString(""), CString(""), CString("") }))
            << tooShort;
    }

    void payloadsTooShortFailTheParse()
    {
        QFETCH(Bytes, box);
        QFETCH(QString, error);
        QCOMPARE(parseError(afterFtyp(box)), error);
    }
};

QTEST_GUILESS_MAIN(SignedBoxesTest)
#include "tst_signedboxes.moc"
