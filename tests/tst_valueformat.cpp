/*
 * Checks the value conversions the channel grid and the radio image rely on. Typed frequencies are
 * snapped to a raster and formatted with five decimals, and frequency and tone fields are encoded
 * to bytes and decoded back. Tone texts are checked and clamped, band texts are parsed, and a few
 * small text and byte helpers are tested. The last test counts the message boxes an AppFixture
 * records.
 */
#include <QtTest>

#include "Fixtures.h"
#include "core/ConversionError.h"
#include "core/ValueFormat.h"

class TestValueFormat : public QObject {
    Q_OBJECT

  private slots:
    // In 10 Hz units, a value on a whole kHz must lie on the 5 kHz raster and any other value on
    // the 6.25 kHz raster, always snapping down after rounding to 10 Hz.
    void snapFrequency_data() {
        QTest::addColumn<double>("typed");
        QTest::addColumn<QString>("snapped");
        QTest::newRow("6.25 kHz step kept") << 460.0125 << "460.01250";
        // 460.003 is 46000300 units, a whole kHz, so it falls to the 5 kHz step 460.00000.
        QTest::newRow("whole kHz snaps to 5 kHz") << 460.003 << "460.00000";
        QTest::newRow("10 Hz units snap to 6.25 kHz") << 460.0063 << "460.00625";
        QTest::newRow("5 kHz step kept") << 460.025 << "460.02500";
        QTest::newRow("136.00625 kept") << 136.00625 << "136.00625";
        // 136.0062 is 13600620 units, not a whole kHz; the 6.25 kHz step below is 21760 × 625 =
        // 13600000, so 136.00000.
        QTest::newRow("136.0062 down to 136") << 136.0062 << "136.00000";
        QTest::newRow("150 kept") << 150.0 << "150.00000";
        // 460.0249 is 46002490 units, not a whole kHz, so it falls to 73603 × 625 = 46001875,
        // giving 460.01875 and not 460.02000.
        QTest::newRow("never rounds up") << 460.0249 << "460.01875";
        QTest::newRow("rounds to 10 Hz first") << 460.024995 << "460.02500";
        // 150.0049999 rounds to 15000500 units, a whole kHz that is a multiple of 500, so it is
        // kept as 150.00500.
        QTest::newRow("just below a 5 kHz step") << 150.0049999 << "150.00500";
    }
    void snapFrequency() {
        QFETCH(double, typed);
        QFETCH(QString, snapped);
        QCOMPARE(FormatFrequency(SnapFrequency(typed)), snapped);
        QCOMPARE(SnapFrequency(typed), snapped.toDouble());  // the record holds what the cell shows
    }

    // The value the grid keeps is exactly what its five-decimal text reads back as, and that
    // text lies on the raster, for typed values with up to seven decimals.
    void snapFrequencyLandsOnTheRaster() {
        // The fixed seed makes each run test the same 200000 values.
        QRandomGenerator random(463);
        for (int i = 0; i < 200000; ++i) {
            // A bound of 10^10 divided by 1e7 gives values from 0 to 999.9999999 with seven
            // decimals.
            const double typed = double(random.bounded(Q_INT64_C(10000000000))) / 1e7;
            const double snapped = SnapFrequency(typed);
            const QString text = FormatFrequency(snapped);
            const qint64 units = QString(text).remove(QLatin1Char('.')).toLongLong();
            // The same raster rule as the table above: multiples of 100 units must be multiples of
            // 500, and all others multiples of 625.
            const bool onRaster = units % 100 == 0 ? units % 500 == 0 : units % 625 == 0;
            if (snapped != text.toDouble() || !onRaster || SnapFrequency(snapped) != snapped) {
                QFAIL(qPrintable(QStringLiteral("%1 snapped to %2")
                                     .arg(typed, 0, 'f', 7)
                                     .arg(snapped, 0, 'f', 9)));
            }
        }
    }

    // Each frequency must encode to its four bytes and decode back to the same double.
    void frequencyField_data() {
        QTest::addColumn<double>("mhz");
        QTest::addColumn<QByteArray>("field");
        QTest::newRow("460.05") << 460.05 << Hex("00 50 00 46");
        QTest::newRow("67") << 67.0 << Hex("00 00 70 06");
        QTest::newRow("136.025") << 136.025 << Hex("00 25 60 13");
        QTest::newRow("460.0125") << 460.0125 << Hex("50 12 00 46");
    }
    void frequencyField() {
        QFETCH(double, mhz);
        QFETCH(QByteArray, field);
        const FreqField encoded = EncodeFreq(mhz);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(encoded.data()), 4), field);
        QCOMPARE(DecodeFreq(encoded), std::optional<double>(mhz));
    }

    // An erased field decodes to no frequency, and so does a field that differs from the 460.05
    // field only in its second byte.
    void frequencyFieldWithoutFrequency() {
        QCOMPARE(DecodeFreq({0xFF, 0xFF, 0xFF, 0xFF}), std::nullopt);
        QCOMPARE(DecodeFreq({0x00, 0x5A, 0x00, 0x46}), std::nullopt);
    }

    // Each tone, including no tone as FF FF and both DCS polarities, must encode to its two bytes
    // and decode back to the same text.
    void toneField_data() {
        QTest::addColumn<QString>("tone");
        QTest::addColumn<QByteArray>("field");
        QTest::newRow("none") << "" << Hex("FF FF");
        QTest::newRow("D023N") << "D023N" << Hex("23 80");
        QTest::newRow("D754I") << "D754I" << Hex("54 C7");
        QTest::newRow("D023I") << "D023I" << Hex("23 C0");
        QTest::newRow("67.0") << "67.0" << Hex("70 06");
        QTest::newRow("250.3") << "250.3" << Hex("03 25");
        QTest::newRow("100.0") << "100.0" << Hex("00 10");
    }
    void toneField() {
        QFETCH(QString, tone);
        QFETCH(QByteArray, field);
        const ToneField encoded = EncodeTone(tone);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(encoded.data()), 2), field);
        QCOMPARE(DecodeTone(encoded), tone);
    }

    void toneFieldThatIsNoTone() {
        // Neither erased, DCS, nor decimal digits: shown as no tone.
        QCOMPARE(DecodeTone({0x0A, 0x1B}), QString());
    }

    // Letters, a short DCS code, a negative number and a four-digit number are all refused with
    // ConversionError.
    void encodeToneRejectsOtherTexts() {
        for (const char* text : {"abc", "D12", "-5", "1000"}) {
            QVERIFY_THROWS_EXCEPTION(ConversionError, EncodeTone(QString::fromLatin1(text)));
        }
    }

    // The text forms drop a unit suffix first: "Hz" for tones and "MHz" for frequencies. A bare
    // "Hz" gives an erased tone, and a frequency without "MHz" is refused.
    void encodeTexts() {
        QCOMPARE(EncodeToneText(QStringLiteral("67.0Hz")), EncodeTone(QStringLiteral("67.0")));
        QCOMPARE(EncodeToneText(QStringLiteral("Hz")), (ToneField{0xFF, 0xFF}));
        QCOMPARE(EncodeFreqText(QStringLiteral("460.05000MHz")), EncodeFreq(460.05));
        QVERIFY_THROWS_EXCEPTION(ConversionError, EncodeFreqText(QStringLiteral("460.05")));
    }

    // A CTCSS value is given one decimal and clamped to 30.0 to 290.0, and an unlisted value
    // inside that range is kept. A bad DCS text becomes D777N.
    void checkToneText_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("checked");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("whole hertz") << "67"
                                     << "67.0";
        QTest::newRow("below 30") << "12"
                                  << "30.0";
        QTest::newRow("above 290") << "300"
                                   << "290.0";
        // A text with two points is not clamped down but comes out as the upper limit 290.0.
        QTest::newRow("two points") << "1.2.3"
                                    << "290.0";
        QTest::newRow("unlisted CTCSS") << "123.4"
                                        << "123.4";
        QTest::newRow("DCS kept") << "D023N"
                                  << "D023N";
        QTest::newRow("lower-case polarity") << "D023n"
                                             << "D023N";
        QTest::newRow("lower-case inverted") << "D023i"
                                             << "D023I";
        // A DCS code needs an upper-case D, three octal digits and N or I; only the polarity
        // letter is upper-cased, so "d023N" is refused.
        QTest::newRow("8 is not octal") << "D089N"
                                        << "D777N";
        QTest::newRow("lower-case d") << "d023N"
                                      << "D777N";
        QTest::newRow("four characters") << "D23N"
                                         << "D777N";
        QTest::newRow("other polarity") << "D023X"
                                        << "D777N";
        QTest::newRow("word") << "none"
                              << "D777N";
    }
    void checkToneText() {
        QFETCH(QString, typed);
        QFETCH(QString, checked);
        QCOMPARE(CheckToneText(typed), checked);
    }

    // Spaces around the numbers and the dash are allowed, but both the dash and the MHz suffix are
    // required.
    void parseBandText() {
        const BandEdges edges = ParseBandText(QStringLiteral(" 27 -  72MHz"));
        QCOMPARE(edges.low, 27.0);
        QCOMPARE(edges.high, 72.0);
        QVERIFY_THROWS_EXCEPTION(ConversionError, ParseBandText(QStringLiteral("450 470MHz")));
        QVERIFY_THROWS_EXCEPTION(ConversionError, ParseBandText(QStringLiteral("450 - 470")));
    }

    void smallHelpers() {
        QCOMPARE(BinaryTextToInt(QStringLiteral("1101")), QStringLiteral("13"));
        QCOMPARE(ReverseText(QStringLiteral("abc")), QStringLiteral("cba"));
        QCOMPARE(HexByte(QStringLiteral("F4")), uint8_t(0xF4));
        // The first argument becomes the lowest byte.
        QCOMPARE(PackBytes(1, 2, 3, 4), 0x04030201u);
        QCOMPARE(BytesToText(QByteArray("\x41\xE9", 2), 2), QString::fromLatin1("A\xE9"));
    }

    // Kind 3 returns 1 without recording a box, while kRetryCancel records one box and returns the
    // answer queued with Answer.
    void messageBoxKinds() {
        AppFixture app;
        QCOMPARE(ShowMessageBox(QStringLiteral("c"), QStringLiteral("t"), 3), 1);
        QVERIFY(app.Boxes().isEmpty());
        app.Answer({kAnswerRetry});
        QCOMPARE(ShowMessageBox(QStringLiteral("c"), QStringLiteral("t"), kRetryCancel),
                 int(kAnswerRetry));
        QCOMPARE(app.Boxes().size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestValueFormat)
#include "tst_valueformat.moc"
