/*
 * Tests of the channel table held by the application core: its empty layout, how typed frequencies
 * and tones are checked and shown, and emptying and reading back rows. Further tests cover the
 * channel edit dialog's frequency rules, batch filling, language switching, reset, the editor each
 * cell gets, copy and paste with per-cell refusals, and inserting and moving channels. init gives
 * every test a fresh AppFixture and a reset table, and cleanup drops the fixture, so no state
 * passes from one test to the next. The table only returns notices. Tests show them through the
 * fixture's recording message-box handler and compare the texts.
 */
#include <QtTest>

#include "Fixtures.h"
#include "codeplug/BatchFill.h"
#include "codeplug/ChannelEdit.h"
#include "codeplug/ChannelRows.h"
#include "core/Globals.h"

namespace {

// Shorthand for the core's channel table, usable only while a fixture is alive.
TChannelTable& Table() {
    return App().ChannelTable;
}

}  // namespace

class TestChannelTable : public QObject {
    Q_OBJECT

    std::unique_ptr<AppFixture> app_;

  private slots:
    void init() {
        app_ = std::make_unique<AppFixture>();  // XKM-U800, 450 - 470MHz
        Table().ResetTable();
    }
    void cleanup() { app_.reset(); }

    void emptyTable() {
        // Channel n sits at RowOfChannel(n), not at row n, so the tests always go through
        // RowOfChannel.
        QCOMPARE(Table().RowCount(), 18);
        QCOMPARE(Table().Text(kColRx, kTitleRow), QStringLiteral("接收频率"));
        QCOMPARE(Table().Text(kColNumber, RowOfChannel(16)), QStringLiteral("16"));
        QCOMPARE(Table().ColumnWidth(kColRx), 90);
        QCOMPARE(Table().ColumnAlignment(kColRx), 3);
        // On an empty row only the receive frequency takes input; every other column, the number
        // included, stays read-only until a channel exists.
        for (int column = kColNumber; column < kChannelColumns; ++column) {
            QCOMPARE(Table().IsReadOnly(column, RowOfChannel(1)), column != kColRx);
        }
    }

    void typedReceiveFrequency_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QStringList>("notices");
        const QString errRange = QStringLiteral("频率出错！");
        const QString outRange = QStringLiteral("频率超出范围！");
        // An in-band value is shown with five decimals and no notice.
        QTest::newRow("in band") << "460.0125"
                                 << "460.01250" << QStringList();
        // Values beyond the model's limits move to the nearest band edge and get errRange: 700
        // becomes 470.00000, and 100 becomes 450.00000.
        QTest::newRow("above the model") << "700"
                                         << "470.00000" << QStringList{errRange};
        QTest::newRow("below the model") << "100"
                                         << "450.00000" << QStringList{errRange};
        // A value inside the model but outside the band is kept and only outRange is told. 650,
        // the model's edge, still counts as inside the model.
        QTest::newRow("outside the band") << "480"
                                          << "480.00000" << QStringList{outRange};
        // 470 is the band's edge and counts as inside the band.
        QTest::newRow("band edge is inside") << "470"
                                             << "470.00000" << QStringList();
        QTest::newRow("model edge is inside") << "650"
                                              << "650.00000" << QStringList{outRange};
        // Values off the raster move down: 460.003 shows as 460.00000, and 460.0063 as 460.00625.
        QTest::newRow("5 kHz raster") << "460.003"
                                      << "460.00000" << QStringList();
        QTest::newRow("6.25 kHz raster") << "460.0063"
                                         << "460.00625" << QStringList();
        QTest::newRow("surrounding blanks") << " 460.025 "
                                            << "460.02500" << QStringList();
        // Rounding comes before the raster, so 460.024995 becomes 460.02500 and not the step
        // below.
        QTest::newRow("rounded before the raster") << "460.024995"
                                                   << "460.02500" << QStringList();
    }
    void typedReceiveFrequency() {
        QFETCH(QString, typed);
        QFETCH(QString, cell);
        QFETCH(QStringList, notices);
        const int row = RowOfChannel(1);
        // Modified is cleared first, so the check at the end proves that this edit set it.
        App().all.Modified = false;
        const FrequencyNotice notice = Table().SetFrequencyCell(kColRx, row, typed);
        QVERIFY(app_->Texts().isEmpty());  // the table tells its caller; the window shows it
        ShowFrequencyNotice(notice);
        QCOMPARE(app_->Texts(), notices);
        for (const auto& box : app_->Boxes()) {
            QCOMPARE(box.caption, QStringLiteral("注意"));
        }
        // Accepting a receive frequency on an empty row copies it to transmit and fills in the
        // default choices.
        QCOMPARE(ChannelRowTexts(row),
                 QStringList({cell, cell, "无", "无", "高", "宽带", "无", "无", "无"}));
        QVERIFY(!Table().IsReadOnly(kColTx, row));
        QVERIFY(App().all.Modified);
        const ChannelValues values = *Table().ReadChannelRow(row);
        // Field order is receive, transmit, decode tone, encode tone, then the five choice
        // indexes. The default row reads back as 1, 0, 1, 1, 1.
        QCOMPARE(values, (ChannelValues{cell.toDouble(), cell.toDouble(), {}, {}, 1, 0, 1, 1, 1}));
    }

    void textThatIsNoNumberLeavesTheCell() {
        const int row = RowOfChannel(2);
        Table().SetFrequencyCell(kColRx, row, QStringLiteral("460.0125"));
        // Each malformed text returns NotANumber and leaves the transmit cell as it was.
        for (const char* typed : {"1.2.3", ".", "abc"}) {
            app_->ClearBoxes();
            QCOMPARE(Table().SetFrequencyCell(kColTx, row, QString::fromLatin1(typed)),
                     FrequencyNotice::NotANumber);
            QCOMPARE(Table().Text(kColTx, row), QStringLiteral("460.01250"));
        }
        // On an empty row, a receive text that is no number creates no channel.
        QCOMPARE(Table().SetFrequencyCell(kColRx, RowOfChannel(3), QStringLiteral("1.2.3")),
                 FrequencyNotice::NotANumber);
        QVERIFY(!Table().HoldsChannel(RowOfChannel(3)));
    }

    void changingAChannelKeepsItsChoices() {
        const int row = RowOfChannel(1);
        Table().SetFrequencyCell(kColRx, row, QStringLiteral("460.0125"));
        Table().SetTone(kColDecode, row, QStringLiteral("67.0"));
        Table().SetChoice(kColPower, row, 0);
        // A new receive frequency on an existing channel keeps its transmit frequency, tone and
        // power; only the first cell changes.
        Table().SetFrequencyCell(kColRx, row, QStringLiteral("461"));
        QCOMPARE(ChannelRowTexts(row), QStringList({"461.00000", "460.01250", "67.0", "无", "低",
                                                    "宽带", "无", "无", "无"}));
    }

    void tonesAreChecked_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cell");
        QTest::newRow("inverted, lower case") << "D023i"
                                              << "D023I";
        QTest::newRow("not octal") << "D089N"
                                   << "D777N";
        QTest::newRow("lower-case d") << "d023N"
                                      << "D777N";
        QTest::newRow("unlisted CTCSS") << "254.1"
                                        << "254.1";
        QTest::newRow("whole hertz") << "67"
                                     << "67.0";
        QTest::newRow("empty") << ""
                               << "无";
        QTest::newRow("none word") << "无"
                                   << "无";
    }
    void tonesAreChecked() {
        QFETCH(QString, typed);
        QFETCH(QString, cell);
        const int row = RowOfChannel(6);
        // The row gets a channel first, since the tone cells of an empty row take no input.
        Table().SetFrequencyCell(kColRx, row, QStringLiteral("460"));
        Table().SetTone(kColEncode, row, typed);
        QCOMPARE(Table().Text(kColEncode, row), cell);
    }

    void emptyingCells() {
        const int row = RowOfChannel(4);
        Table().SetFrequencyCell(kColRx, row, QStringLiteral("460.0125"));
        // Clearing transmit keeps the channel but makes it receive-only, stored as kNoTransmit,
        // with its choices untouched.
        Table().SetFrequencyCell(kColTx, row, QStringLiteral(""));
        QCOMPARE(Table().Text(kColTx, row), QString());
        QCOMPARE(Table().Text(kColPower, row), QStringLiteral("高"));
        QCOMPARE(Table().ReadChannelRow(row)->TxMHz, ChannelValues::kNoTransmit);

        // A blank receive text empties the whole row and makes transmit read-only again.
        Table().SetFrequencyCell(kColRx, row, QStringLiteral("  "));
        QCOMPARE(ChannelRowTexts(row), QStringList(9, QString()));
        QVERIFY(!Table().HoldsChannel(row));
        QVERIFY(Table().IsReadOnly(kColTx, row));
        QCOMPARE(Table().ReadChannelRow(row), std::nullopt);
    }

    // A frequency accepted in the channel edit dialog, on channel 1 holding `before` (receive,
    // transmit, encode tone; an empty receive frequency for an empty channel).
    void channelEditFrequency_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<FrequencyNotice>("notice");
        // used is a channel with its own transmit frequency and an encode tone; receiveOnly has no
        // transmit frequency.
        const QStringList used{"460.00000", "465.00000", "67.0"};
        const QStringList receiveOnly{"460.00000", "", "无"};
        QTest::newRow("new channel: transmit follows")
            << QStringList{"", "", ""} << int(kColRx) << "461"
            << QStringList{"461.00000", "461.00000", "无"} << FrequencyNotice::None;
        QTest::newRow("used channel keeps its transmit frequency")
            << used << int(kColRx) << "462" << QStringList{"462.00000", "465.00000", "67.0"}
            << FrequencyNotice::None;
        // A receive-only channel takes the new receive frequency as its transmit frequency too.
        // Only the receive value's OutRange is returned.
        QTest::newRow("receive-only: transmit follows, unchecked")
            << receiveOnly << int(kColRx) << "480" << QStringList{"480.00000", "480.00000", "无"}
            << FrequencyNotice::OutRange;
        // Clearing transmit also clears the encode tone, which then shows the none word.
        QTest::newRow("clearing the transmit frequency drops the encode tone")
            << used << int(kColTx) << "" << QStringList{"460.00000", "", "无"}
            << FrequencyNotice::None;
        // Transmit above the model moves to the band edge with ErrRange, and the tone is kept.
        QTest::newRow("transmit above the model")
            << used << int(kColTx) << "700" << QStringList{"460.00000", "470.00000", "67.0"}
            << FrequencyNotice::ErrRange;
        QTest::newRow("transmit that is no number")
            << used << int(kColTx) << "4.6.0" << used << FrequencyNotice::NotANumber;
        QTest::newRow("receive that is no number")
            << receiveOnly << int(kColRx) << "." << receiveOnly << FrequencyNotice::NotANumber;
        QTest::newRow("clearing the receive frequency empties the row")
            << used << int(kColRx) << " " << QStringList{"", "", ""} << FrequencyNotice::None;
    }
    void channelEditFrequency() {
        QFETCH(QStringList, before);
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QStringList, after);
        QFETCH(FrequencyNotice, notice);
        const int row = RowOfChannel(1);
        // An empty before[0] leaves the row empty. Otherwise an empty transmit becomes -1.0, and
        // the none word an empty tone.
        if (!before[0].isEmpty()) {
            Table().FillChannelRow(row, {before[0].toDouble(),
                                         before[1].isEmpty() ? -1.0 : before[1].toDouble(),
                                         {},
                                         before[2] == "无" ? QString() : before[2],
                                         1,
                                         0,
                                         1,
                                         1,
                                         1});
        }
        QCOMPARE(EditChannelFrequency(Table(), column, row, typed), notice);
        QCOMPARE((QStringList{Table().Text(kColRx, row), Table().Text(kColTx, row),
                              Table().Text(kColEncode, row)}),
                 after);
        // A row holds a channel exactly when its receive cell is not empty.
        QCOMPARE(Table().HoldsChannel(row), !after[0].isEmpty());
    }

    // A batch fill on XKM-U800 (300 to 650 MHz): the receive frequencies of channels 1 to 16
    // afterwards ("" for a channel left empty) and the notices shown.
    void batchFill_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("spacing");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<int>("from");  // 0: all channels
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("filled");
        QTest::addColumn<QStringList>("told");
        // channels(first, values) places values on channels first, first+1 and so on in a 16-entry
        // list and leaves the rest empty. channels(5, {"460.00000"}) fills only entry 4.
        auto channels = [](int first, QStringList values) {
            QStringList all(16);
            for (int n = 0; n < values.size(); ++n) {
                all[first - 1 + n] = values[n];
            }
            return all;
        };
        const QString errRange = QStringLiteral("频率出错！");
        // Batch fill keeps each step within the model's limits and tells nothing: 649.95 in 25 kHz
        // steps gives 649.975, then 650, then 650 again.
        QTest::newRow("ascending past the upper limit")
            << "649.95"
            << "25.0" << false << 1 << 4
            << channels(1, {"649.95000", "649.97500", "650.00000", "650.00000"}) << QStringList{};
        // The mirror case: descending from 300.05 stops at the lower limit, 300.
        QTest::newRow("descending past the lower limit")
            << "300.05"
            << "25.0" << true << 2 << 5
            << channels(2, {"300.05000", "300.02500", "300.00000", "300.00000"}) << QStringList{};
        QTest::newRow("6.25 kHz steps")
            << "400"
            << "6.25" << false << 1 << 5
            << channels(1, {"400.00000", "400.00625", "400.01250", "400.01875", "400.02500"})
            << QStringList{};
        // The start snaps down, while the steps add the spacing unsnapped: 460.0031 gives
        // 460.00000, then 460.01250.
        QTest::newRow("snapped down, unsnapped steps")
            << "460.0031"
            << "12.5" << false << 7 << 8 << channels(7, {"460.00000", "460.01250"})
            << QStringList{};
        QTest::newRow("one channel")
            << "460"
            << "5.00" << false << 5 << 5 << channels(5, {"460.00000"}) << QStringList{};
        // From above To is refused with one notice, and nothing is filled.
        QTest::newRow("From above To") << "460"
                                       << "25.0" << false << 5 << 3 << QStringList(16)
                                       << QStringList{QStringLiteral("起始频道应小于结束频道！")};
        // With a range, a start outside the model's limits is refused with errRange. Without a
        // range, as in the last row, it is moved to the limit instead.
        QTest::newRow("range outside the limits")
            << "700"
            << "25.0" << false << 1 << 2 << QStringList(16) << QStringList{errRange};
        // A start that is no number fills nothing and shows no box.
        QTest::newRow("no number") << "4.6.0"
                                   << "25.0" << false << 0 << 0 << QStringList(16) << QStringList{};
        QStringList fromZero;
        for (int n = 0; n < 16; ++n) {
            // 300 + 0.025 n for n from 0 to 15; n = 15 gives 300.37500.
            fromZero << QString::number(300 + 0.025 * n, 'f', 5);
        }
        QTest::newRow("all channels from 0 start at the lower limit")
            << "0.00000"
            << "25.0" << false << 0 << 0 << fromZero << QStringList{};
        QTest::newRow("all channels outside the limits, unchecked")
            << "700"
            << "5.00" << false << 0 << 0 << QStringList(16, QStringLiteral("650.00000"))
            << QStringList{};
    }
    void batchFill() {
        QFETCH(QString, start);
        QFETCH(QString, spacing);
        QFETCH(bool, descending);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, filled);
        QFETCH(QStringList, told);
        BatchFill fill;
        fill.rxText = start;
        fill.txText = start;
        // from 0 means no range, so every channel is filled.
        fill.range = from > 0;
        fill.from = from;
        fill.to = to;
        fill.spacing = spacing;
        fill.descending = descending;
        // Decode "67" is shown as 67.0, and the encode none word stays as it is.
        fill.decodeTone = QStringLiteral("67");
        fill.encodeTone = QStringLiteral("无");
        // The five choice indexes 0, 1, 0, 1, 0 appear below as the texts of the matching choices.
        fill.choices = {0, 0, {}, {}, 0, 1, 0, 1, 0};
        App().all.Modified = false;
        FillChannels(Table(), fill);
        QCOMPARE(app_->Texts(), told);
        for (int channel = 1; channel <= 16; ++channel) {
            const int row = RowOfChannel(channel);
            const QString rx = filled[channel - 1];
            QCOMPARE(Table().Text(kColRx, row), rx);
            QCOMPARE(Table().Text(kColTx, row), rx);  // both step alike
            if (!rx.isEmpty()) {
                QCOMPARE(ChannelRowTexts(row).mid(2),
                         QStringList({"67.0", "无", "低", "窄带", "有", "无", "有"}));
                QVERIFY(!Table().IsReadOnly(kColTx, row));
            }
        }
        // Modified turns on exactly when some channel was filled.
        QCOMPARE(App().all.Modified, filled != QStringList(16));
    }

    void fillAndReadBack() {
        // A receive-only channel with a DCS decode tone reads back equal to what was filled.
        const ChannelValues values{462.55, ChannelValues::kNoTransmit, "D754I", "", 0, 1, 0, 0, 1};
        Table().FillChannelRow(RowOfChannel(16), values);
        QCOMPARE(ChannelRowTexts(RowOfChannel(16)),
                 QStringList({"462.55000", "", "D754I", "无", "低", "窄带", "有", "有", "无"}));
        QCOMPARE(*Table().ReadChannelRow(RowOfChannel(16)), values);
    }

    void languageSwitchRerendersFromBackTexts() {
        const int row = RowOfChannel(1);
        // The stored decode tone is empty and is shown as the none word of the current choice
        // texts.
        Table().FillChannelRow(row, {460.0125, 460.0125, "", "67.0", 0, 1, 0, 1, 0});
        ChoiceTexts english;
        english.noneWord = QStringLiteral("None");
        english.power = {"Low", "High"};
        english.bandwidth = {"Wide", "Narrow"};
        english.yesNo = {"Yes", "No"};
        // SetChoices redraws existing rows from their stored values. New rows then use the new
        // none word.
        Table().SetChoices(english);
        QCOMPARE(ChannelRowTexts(row), QStringList({"460.01250", "460.01250", "None", "67.0", "Low",
                                                    "Narrow", "Yes", "No", "Yes"}));
        // The shown word None is not read back as a tone.
        QCOMPARE(Table().ReadChannelRow(row)->DecodeTone, QString());
        Table().SetFrequencyCell(kColRx, RowOfChannel(2), QStringLiteral("460"));
        QCOMPARE(Table().Text(kColEncode, RowOfChannel(2)), QStringLiteral("None"));
    }

    void resetKeepsRowsOrRebuilds() {
        Table().SetFrequencyCell(kColRx, RowOfChannel(1), QStringLiteral("460"));
        // With an unchanged count, a reset clears the rows in place. A new ChannelCount makes
        // ResetTable rebuild the table for 20 channels.
        Table().ResetTable();
        QCOMPARE(ChannelRowTexts(RowOfChannel(1)), QStringList(9, QString()));
        QVERIFY(Table().IsReadOnly(kColTx, RowOfChannel(1)));
        App().all.ChannelCount = 20;
        Table().ResetTable();
        QCOMPARE(Table().ChannelCount(), 20);
        QCOMPARE(Table().Text(kColNumber, RowOfChannel(20)), QStringLiteral("20"));
    }

    // Which cells the grid lets the person edit, and how.
    void cellEditors_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("channel");  // 1: a transmitting channel, 2: receive only, 3: empty
        QTest::addColumn<int>("editor");
        using E = TChannelTable::CellEditor;
        // An empty row takes only a typed receive frequency. A receive-only row has a tone editor
        // for decode but none for encode.
        QTest::newRow("receive of an empty row") << int(kColRx) << 3 << int(E::Typed);
        QTest::newRow("transmit of an empty row") << int(kColTx) << 3 << int(E::None);
        QTest::newRow("tone of an empty row") << int(kColDecode) << 3 << int(E::None);
        QTest::newRow("transmit of a channel") << int(kColTx) << 2 << int(E::Typed);
        QTest::newRow("decode of receive only") << int(kColDecode) << 2 << int(E::Tone);
        QTest::newRow("encode of receive only") << int(kColEncode) << 2 << int(E::None);
        QTest::newRow("encode of a transmitter") << int(kColEncode) << 1 << int(E::Tone);
        QTest::newRow("power") << int(kColPower) << 1 << int(E::Choice);
        QTest::newRow("busy lock") << int(kColBusyLock) << 2 << int(E::Choice);
        QTest::newRow("channel number") << int(kColNumber) << 1 << int(E::None);
    }
    void cellEditors() {
        QFETCH(int, column);
        QFETCH(int, channel);
        QFETCH(int, editor);
        Table().SetFrequencyCell(kColRx, RowOfChannel(1), QStringLiteral("460.0125"));
        Table().SetFrequencyCell(kColRx, RowOfChannel(2), QStringLiteral("460.0250"));
        // An empty transmit makes channel 2 receive-only.
        Table().SetFrequencyCell(kColTx, RowOfChannel(2), QString());
        QCOMPARE(int(Table().EditorOf(column, RowOfChannel(channel))), editor);
        QCOMPARE(int(Table().EditorOf(kColRx, 1)), int(TChannelTable::CellEditor::None));
    }

    // Copied rows pasted elsewhere give the same channels, a receive-only one and an empty
    // row included; the channel numbers stay where they are.
    void copyThenPasteRoundTrip() {
        Table().FillChannelRow(RowOfChannel(1), {460.0125, 465.0, "D023I", "67.0", 0, 1, 0, 1, 0});
        Table().FillChannelRow(RowOfChannel(2),
                               {461.5, ChannelValues::kNoTransmit, "", "", 1, 0, 1, 0, 1});
        Table().FillChannelRow(RowOfChannel(10), {455.0, 455.0, "", "", 1, 1, 1, 1, 1});
        // Three rows, the third of them empty. Channel 10 was filled beforehand, so the paste must
        // show that the empty line clears it.
        const QString copied =
            CopyChannelRows(Table(), {RowOfChannel(1), RowOfChannel(2), RowOfChannel(3)});
        // A copied line is tab-separated: number, receive, transmit, decode, encode, then the five
        // choice texts.
        QCOMPARE(copied.section(QLatin1Char('\n'), 0, 0),
                 QStringLiteral("1\t460.01250\t465.00000\tD023I\t67.0\t低\t窄带\t有\t无\t有"));
        // Pasting at channel 8 writes channels 8 to 10, and the pasted numbers are not used.
        const PasteReport report = PasteChannelRows(Table(), RowOfChannel(8), copied);
        QCOMPARE(report.refused, QStringList());
        QCOMPARE(report.changed, QStringList());
        QCOMPARE(report.rowsPasted, 3);
        for (int offset = 0; offset < 3; ++offset) {
            QCOMPARE(ChannelRowTexts(RowOfChannel(8 + offset)),
                     ChannelRowTexts(RowOfChannel(1 + offset)));
            // Only the first two pasted rows hold channels.
            QCOMPARE(Table().HoldsChannel(RowOfChannel(8 + offset)), offset < 2);
        }
        QCOMPARE(Table().Text(kColNumber, RowOfChannel(8)), QStringLiteral("8"));
        QVERIFY(Table().IsReadOnly(kColTx, RowOfChannel(10)));  // the empty row emptied channel 10
    }

    // Each cell the grid would refuse is refused alone and named; the rest of its line is
    // still taken, unless the receive frequency was refused.
    void pasteRefusesBadCellsOneByOne_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<QStringList>("refused");
        // kept is the row as set up before the paste: a channel at 460 with the default choices.
        const QStringList kept{"460.00000", "460.00000", "无", "无", "高",
                               "宽带",      "无",        "无", "无"};
        // A refused receive frequency drops the whole line, so the row stays as kept.
        QTest::newRow("receive no number")
            << "1\t4x0\t461\t67.0\t无\t低\t宽带\t有\t无\t无" << kept
            << QStringList{"channel 1 接收频率 \"4x0\" (and the rest of its line)"};
        // The bad transmit, tone and choice cells are refused one by one and keep their old
        // values. The valid bandwidth and yes/no cells still change.
        QTest::newRow("transmit no number, tone no tone, choice unknown")
            << "1\t460\t4..6\t300\t无\t中\t窄带\t有\t无\t无"
            << QStringList{"460.00000", "460.00000", "无", "无", "高", "窄带", "有", "无", "无"}
            << QStringList{"channel 1 发射频率 \"4..6\"", "channel 1 QT/DQT解码 \"300\"",
                           "channel 1 发射功率 \"中\""};
        // A nine-cell line has no channel number. The lower-case d decode is refused, while the
        // lower-case i suffix on encode is upper-cased.
        QTest::newRow("lower-case DCS is no tone")
            << "460\t460\td023N\tD023i\t高\t宽带\t无\t无\t无"
            << QStringList{"460.00000", "460.00000", "无", "D023I", "高", "宽带", "无", "无", "无"}
            << QStringList{"channel 1 QT/DQT解码 \"d023N\""};
        // A line with a wrong cell count is refused whole.
        QTest::newRow("a line of four cells")
            << "1\t2\t3\t4" << kept << QStringList{"line 1 (4 cells, not 10)"};
    }
    void pasteRefusesBadCellsOneByOne() {
        QFETCH(QString, line);
        QFETCH(QStringList, row);
        QFETCH(QStringList, refused);
        // Channel 1 starts as a plain channel at 460, so refused cells show as unchanged values.
        Table().SetFrequencyCell(kColRx, RowOfChannel(1), QStringLiteral("460"));
        const PasteReport report = PasteChannelRows(Table(), RowOfChannel(1), line);
        QCOMPARE(report.refused, refused);
        QCOMPARE(ChannelRowTexts(RowOfChannel(1)), row);
        QVERIFY(
            DescribePaste(report).startsWith(QStringLiteral("These pasted values were refused")));
        QCOMPARE(app_->Texts(), QStringList());  // the window tells it, in one box
    }

    void pasteTellsWhatTheChecksChanged() {
        const PasteReport report =
            PasteChannelRows(Table(), RowOfChannel(16),
                             QStringLiteral("700\t480.003\t67.05\t无\t高\t宽带\t无\t无\t无\n"
                                            "460\t460\t无\t无\t高\t宽带\t无\t无\t无\n"));
        QCOMPARE(report.changed,
                 (QStringList{"channel 16 接收频率 700 → 470.00000",
                              "channel 16 发射频率 480.003 → 480.00000 (outside the band)",
                              "channel 16 QT/DQT解码 67.05 → 67.0"}));
        QCOMPARE(report.refused, QStringList{"line 2 (past the last channel)"});
    }

    void insertAndMoveChannels() {
        for (int channel : {1, 2, 3}) {
            // Channels 1 to 3 get 460, 461 and 462.
            Table().SetFrequencyCell(kColRx, RowOfChannel(channel), QString::number(459 + channel));
        }
        auto receive = [](int channel) { return Table().Text(kColRx, RowOfChannel(channel)); };
        // Inserting at channel 2 pushes channels 2 and 3 down by one and leaves an empty channel
        // 2, still numbered 2.
        QVERIFY(InsertEmptyChannel(Table(), RowOfChannel(2)));
        QCOMPARE((QStringList{receive(1), receive(2), receive(3), receive(4)}),
                 (QStringList{"460.00000", "", "461.00000", "462.00000"}));
        QVERIFY(Table().IsReadOnly(kColTx, RowOfChannel(2)));
        QCOMPARE(Table().Text(kColNumber, RowOfChannel(2)), QStringLiteral("2"));
        // Moving channels 3 and 4 up by one brings 461 and 462 back, and the empty channel goes to
        // 4.
        QVERIFY(MoveChannels(Table(), RowOfChannel(3), RowOfChannel(4), -1));
        QCOMPARE((QStringList{receive(1), receive(2), receive(3), receive(4)}),
                 (QStringList{"460.00000", "461.00000", "462.00000", ""}));
        // +1 moves channel 1 down, which swaps it with channel 2.
        QVERIFY(MoveChannels(Table(), RowOfChannel(1), RowOfChannel(1), 1));
        QCOMPARE((QStringList{receive(1), receive(2)}), (QStringList{"461.00000", "460.00000"}));
        // Moves past either end are refused: channel 1 cannot go up, and channel 16 cannot go
        // down.
        QVERIFY(!MoveChannels(Table(), RowOfChannel(1), RowOfChannel(2), -1));
        QVERIFY(!MoveChannels(Table(), RowOfChannel(16), RowOfChannel(16), 1));
        // Inserting would push channel 16 off the table: nothing moves.
        Table().SetFrequencyCell(kColRx, RowOfChannel(16), QStringLiteral("469"));
        QVERIFY(!InsertEmptyChannel(Table(), RowOfChannel(1)));
        QCOMPARE(receive(1), QStringLiteral("461.00000"));
        // ClearChannelRows takes any set of rows, including rows that are not next to each other.
        ClearChannelRows(Table(), {RowOfChannel(1), RowOfChannel(16)});
        QVERIFY(!Table().HoldsChannel(RowOfChannel(1)) && !Table().HoldsChannel(RowOfChannel(16)));
    }
};

QTEST_GUILESS_MAIN(TestChannelTable)
#include "tst_channeltable.moc"
