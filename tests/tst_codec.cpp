/*
 * Checks the record codec that turns the header, channels, function settings, messages, bands and
 * maps into 16-byte records and back. It uses worked byte examples, odd records and 300 random
 * codeplugs. It also checks where MemoryLayout places each record, and how DescribeDifferences and
 * CompareWrittenRecords report a changed codeplug and a changed read-back byte. Records are
 * compared as HexOf text, so a failure prints both byte lists.
 */
#include <QtTest>

#include "Fixtures.h"
#include "core/ConversionError.h"
#include "core/Globals.h"
#include "image/CodeplugDiff.h"
#include "image/MemoryLayout.h"
#include "image/WriteRead.h"
#include "link/MemoryMap.h"

class TestCodec : public QObject {
    Q_OBJECT

  private slots:
    // The encoding runs while the rows are built; workedExamples only compares the stored hex
    // text.
    void workedExamples_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("expected");
        // A default-constructed TFun gives both function records as they are when nothing is set.
        TFun defaults;
        QTest::newRow("header") << HexOf(TBWriteRead::EncodeHeader("P7461", "450470",
                                                                   "2009-05-07 13:45"))
                                << "50 37 34 36 31 45 04 70 D9 07 05 07 0D 2D FF FF";
        QTest::newRow("channel") << HexOf(TBWriteRead::EncodeChannel(
                                        {460.0125, 465.0125, "67.0", "D023N", 1, 0, 0, 1, 1}))
                                 << "50 12 00 46 50 12 50 46 70 06 23 80 0B FF FF FF";
        QTest::newRow("receive only, no tones")
            << HexOf(TBWriteRead::EncodeChannel(
                   {460.0125, ChannelValues::kNoTransmit, "", "", 0, 0, 0, 0, 0}))
            << "50 12 00 46 FF FF FF FF FF FF FF FF 00 FF FF FF";
        QTest::newRow("function A") << HexOf(TBWriteRead::EncodeFunA(defaults))
                                    << "03 05 01 06 FF FF FF FF FF FF FF FF FF FF FF FF";
        QTest::newRow("function B") << HexOf(TBWriteRead::EncodeFunB(defaults))
                                    << "01 01 01 00 04 00 01 01 00 01 FF FF FF FF FF FF";
        QTest::newRow("message") << HexOf(TBWriteRead::EncodeMessage("HELLO"))
                                 << "48 45 4C 4C 4F FF FF FF FF FF FF FF FF FF FF FF";
        // Text beyond 16 characters is dropped, since one record holds 16 bytes.
        QTest::newRow("message cut at 16")
            << HexOf(TBWriteRead::EncodeMessage("ABCDEFGHIJKLMNOPQRST"))
            << "41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50";
        QTest::newRow("band") << HexOf(TBWriteRead::EncodeBand(244, "7461"))
                              << "00 00 F4 31 36 34 37 50 FF FF FF FF FF FF FF FF";
        QTest::newRow("fallback band") << HexOf(TBWriteRead::EncodeBand(253, "7462"))
                                       << "00 00 FD 32 36 34 37 50 FF FF FF FF FF FF FF FF";
        QTest::newRow("short code padded") << HexOf(TBWriteRead::EncodeBand(244, "74"))
                                           << "00 00 F4 20 20 34 37 50 FF FF FF FF FF FF FF FF";
        QTest::newRow("map") << HexOf(TBWriteRead::EncodeMap("1011000011"))
                             << "0D 03 00 00 00 00 00 00 00 00 00 00 00 00 00 00";
    }
    void workedExamples() {
        QFETCH(QString, record);
        QFETCH(QString, expected);
        QCOMPARE(record, expected);
    }

    void headerDate() {
        const Record header = TBWriteRead::EncodeHeader("P7461", "450470", "2010-12-31 23:59");
        // The date's six bytes lie at offset 8 of the header, and decoding returns the model, band
        // digits and date text unchanged.
        QCOMPARE(HexOf(RecordBytes(header).mid(8, 6)), QStringLiteral("DA 07 0C 1F 17 3B"));
        const HeaderFields fields = TBWriteRead::DecodeHeader(header);
        QCOMPARE(fields.modelText, QStringLiteral("P7461"));
        QCOMPARE(fields.bandDigits, QStringLiteral("450470"));
        QCOMPARE(fields.dateText, QStringLiteral("2010-12-31 23:59"));
    }

    void decodingOddRecords() {
        // Only the empty fill decodes as no channel. An all-zero record still decodes as a channel
        // at 0.0 with tones of "0.0".
        QCOMPARE(TBWriteRead::DecodeChannel(TBWriteRead::FillEmpty()), std::nullopt);
        Record zeros;
        zeros.fill(0);
        QCOMPARE(*TBWriteRead::DecodeChannel(zeros),
                 (ChannelValues{0.0, 0.0, "0.0", "0.0", 0, 0, 0, 0, 0}));
        Record record = TBWriteRead::EncodeChannel({460.0125, 460.0125, "", "", 1, 1, 1, 1, 1});
        record[1] = 0x1A;  // a hexadecimal letter in the receive field: not a channel
        QCOMPARE(TBWriteRead::DecodeChannel(record), std::nullopt);

        // A 0xFF between characters is skipped rather than ending the message.
        QCOMPARE(TBWriteRead::DecodeMessage(RecordFrom(Hex("41 FF 42"))), QByteArray("AB"));
        // Padding in the model code is left out on decoding, so the code read back can be shorter
        // than the field.
        const BandFields band = TBWriteRead::DecodeBand(RecordFrom(Hex("00 00 F4 20 31 36 37 50")));
        QCOMPARE(band.bandIndex, uint8_t(244));
        QCOMPARE(band.modelCode, QStringLiteral("761"));
    }

    void unencodableToneIsAConversionError() {
        // A tone text the codec cannot encode throws ConversionError instead of yielding a record.
        QVERIFY_THROWS_EXCEPTION(
            ConversionError, TBWriteRead::EncodeChannel({460.0, 460.0, "abc", "", 1, 0, 1, 1, 1}));
    }

    void twentyCharacterLine() {
        const QByteArray line = "ABCDEFGHIJKLMNOPQRST";
        // MessagePiece splits at 16 characters, so piece 1 holds the last four, and the two
        // decoded pieces rejoin to the whole line.
        const Record first = TBWriteRead::EncodeMessage(MessagePiece(line, 0));
        const Record second = TBWriteRead::EncodeMessage(MessagePiece(line, 1));
        QCOMPARE(HexOf(second), QStringLiteral("51 52 53 54 FF FF FF FF FF FF FF FF FF FF FF FF"));
        QCOMPARE(TBWriteRead::DecodeMessage(first) + TBWriteRead::DecodeMessage(second), line);
    }

    void roundTripsOverGeneratedCodeplugs() {
        AppFixture app;
        // The fixed seed makes every run test the same 300 codeplugs, so a failure repeats.
        QRandomGenerator random(7463);
        for (int n = 0; n < 300; ++n) {
            const Codeplug codeplug = RandomCodeplug(random, n % 2);
            for (const auto& channel : codeplug.channels) {
                // Empty slots go through FillEmpty and must decode to nullopt, so the optional
                // compares equal in both cases.
                const Record record =
                    channel ? TBWriteRead::EncodeChannel(*channel) : TBWriteRead::FillEmpty();
                QCOMPARE(TBWriteRead::DecodeChannel(record), channel);
            }
            // Function settings span two records: both decoders fill the same TFun, which matches
            // the original only after both have run.
            TFun fun;
            TBWriteRead::DecodeFunA(TBWriteRead::EncodeFunA(codeplug.fun), fun);
            TBWriteRead::DecodeFunB(TBWriteRead::EncodeFunB(codeplug.fun), fun);
            QCOMPARE(fun, codeplug.fun);
            const QByteArray& line = codeplug.message.LineA;
            QCOMPARE(
                TBWriteRead::DecodeMessage(TBWriteRead::EncodeMessage(MessagePiece(line, 0))) +
                    TBWriteRead::DecodeMessage(TBWriteRead::EncodeMessage(MessagePiece(line, 1))),
                line);
        }
    }

    // Where each record lies in a data file and in the radio, and how it is written: a
    // 16-channel model has no maps; a larger one keeps them after function record B.
    void memoryLayoutPlacesEveryRecord_data() {
        // With 16 channels, channel n is part n-1 at file position n and address 16 * n, so
        // channel 1 reads "1 0: 1 0x10 W".
        QTest::addColumn<int>("channels");
        QTest::addColumn<QStringList>("expected");  // kind part: file position, address, command
        QStringList sixteen{"0 0: -1 0x0 W"};
        for (int n = 1; n <= 16; ++n) {
            // Lowercase hex without padding: channel 16 gives 0x100.
            sixteen << QStringLiteral("1 %1: %2 0x%3 W").arg(n - 1).arg(n).arg(16 * n, 0, 16);
        }
        sixteen << "2 0: 56 0x380 W"
                << "2 1: 57 0x390 W"
                << "2 2: 58 0x3a0 W"
                << "2 3: 59 0x3b0 W"
                << "3 0: 60 0x3c0 W"
                << "4 0: 61 0x3d0 W"
                << "5 0: 55 0x2b0 Y";
        QTest::newRow("16 channels") << 16 << sixteen;
        QTest::newRow("32 channels, maps last")
            << 32
            << QStringList{"5 0: 71 0x2b0 Y", "6 0: 78 0x2c0 W", "6 1: 79 0x2d0 W",
                           "7 0: 80 0x2e0 W", "7 1: 81 0x2f0 W"};
    }
    void memoryLayoutPlacesEveryRecord() {
        QFETCH(int, channels);
        QFETCH(QStringList, expected);
        TMacType model("7470", "XKM-X", channels);
        // With 39 gap records the kind 5 record lands at file position channels + 39: 55 for 16
        // channels, 71 for 32.
        model.SetGapRecords(39);
        QStringList described;
        for (const LayoutRecord& layout : MemoryLayout(model)) {
            described << QStringLiteral("%1 %2: %3 0x%4 %5")
                             .arg(int(layout.kind))
                             .arg(layout.part)
                             .arg(layout.filePosition)
                             .arg(layout.radioAddress, 0, 16)
                             .arg(QChar(layout.writeCommand));
            // Every record is read back except the channel and scan maps.
            QCOMPARE(layout.read,
                     layout.kind != RecordKind::ChannelMap && layout.kind != RecordKind::ScanMap);
        }
        QCOMPARE(described.mid(described.size() - expected.size()), expected);
        // 16 channels give 24 records and 32 give 44; the four extra are the map parts of kinds 6
        // and 7.
        QCOMPARE(described.size(), channels + (channels > 16 ? 12 : 8));
    }

    // The comparison in words, and the record comparison a verify makes.
    void differencesInWords() {
        AppFixture app;
        QRandomGenerator random(7);
        // Seed 7 fixes the random codeplug, so the described lines are the same on every run.
        const Codeplug before = RandomCodeplug(random, 0);
        Codeplug after = before;
        // Index 0 is named "channel 1" in the words.
        after.channels[0].reset();
        after.channels[1] =
            ChannelValues{460.0125, ChannelValues::kNoTransmit, "", "D023N", 1, 0, 1, 1, 1};
        // Picks a squelch that is sure to differ from the random one.
        after.fun.Squelch = before.fun.Squelch == 3 ? 4 : 3;
        after.message.LineA = "HELLO";
        const QStringList lines = DescribeDifferences(before, after);
        QCOMPARE(DescribeDifferences(before, before), QStringList());
        QVERIFY2(lines.filter(QRegularExpression("^channel 1: removed \\(receive ")).size() == 1,
                 qPrintable(lines.join('\n')));
        QVERIFY(lines.contains(
            QStringLiteral("Squelch %1 → %2").arg(before.fun.Squelch).arg(after.fun.Squelch)));
        QVERIFY(lines.contains(QStringLiteral("message line A: \"%1\" → \"HELLO\"")
                                   .arg(QString::fromLatin1(before.message.LineA))));

        // Each written record is split into two 8-byte blocks keyed by address, standing in for
        // what a verify reads back. Unchanged blocks must give no difference.
        const std::vector<RecordWrite> written = WriteRecords(before, *before.model, App().FrqList);
        std::map<int, QByteArray> blocks;
        for (const RecordWrite& write : written) {
            const QByteArray bytes = RecordBytes(write.record);
            blocks[write.address] = bytes.left(8);
            blocks[write.address + 8] = bytes.mid(8);
        }
        QCOMPARE(CompareWrittenRecords(written, blocks), QStringList());
        // Flips the low bit of byte 2 of the block at 0x58, the second half of the record at 0x50
        // (0x50 + 8). Exactly one line must then name record 0x0050.
        blocks[0x58][2] = char(blocks[0x58][2] ^ 0x01);
        const QStringList differing = CompareWrittenRecords(written, blocks);
        QCOMPARE(differing.size(), 1);
        QVERIFY2(differing.front().startsWith("record at 0x0050 holds "),
                 qPrintable(differing.front()));
    }
};

QTEST_GUILESS_MAIN(TestCodec)
#include "tst_codec.moc"
