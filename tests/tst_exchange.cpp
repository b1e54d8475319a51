/*
 * Checks the import and export of codeplugs as JSON, as this program's own CSV and as another
 * tool's channel list, along with the window's file-level import that picks between them. Export
 * feeds straight into import. The result is compared against the original channels, or against the
 * data file that EncodeDataFile makes from it. Imports also return notes for each value they had
 * to change, and an error text when they give up. Every slot runs with a fresh AppFixture, whose
 * model list, frequency list, channel table and settings the helpers reach through App().
 */
#include <QtTest>

#include "Fixtures.h"
#include "core/Globals.h"
#include "core/SystemAccess.h"
#include "core/ValueFormat.h"
#include "image/ChannelListCsv.h"
#include "image/CodeplugExchange.h"
#include "image/CsvReader.h"
#include "image/DataFileCodec.h"
#include "image/TextFormats.h"

namespace {

// Encodes a codeplug into the data file using the App's frequency list and the current time, so
// two codeplugs can be compared byte for byte.
QByteArray ToFile(const Codeplug& codeplug) {
    return EncodeDataFile(codeplug, App().FrqList, Now());
}

// Json and Csv import with the App's model list; default options leave the model and band to the
// input.
ImportResult Json(const QByteArray& json, const ImportOptions& options = {}) {
    return ImportJson(json, options, App().MacList);
}

ImportResult Csv(const QByteArray& csv, const ImportOptions& options = {}) {
    return ImportCsv(csv, options, App().MacList);
}

// The ten header columns of this program's CSV, ended by CR LF like the rows below.
const QByteArray kCsvHeader =
    "Channel,RxMHz,TxMHz,DecodeTone,EncodeTone,Power,Bandwidth,ScanAdd,BeatShift,BusyLock\r\n";

}  // namespace

class TestExchange : public QObject {
    Q_OBJECT

    std::unique_ptr<AppFixture> app_;

  private slots:
    // Each slot gets a new AppFixture and releases it afterwards, so settings changed by one slot,
    // as importFileTakesEachFormat does, never reach the next.
    void init() { app_ = std::make_unique<AppFixture>(); }
    void cleanup() { app_.reset(); }

    void exportThenImportGivesTheIdenticalFile() {
        // A fixed seed makes the 100 random codeplugs the same on every run; the second argument
        // to RandomCodeplug alternates between 0 and 1.
        QRandomGenerator random(460);
        for (int n = 0; n < 100; ++n) {
            const Codeplug codeplug = RandomCodeplug(random, n % 2);
            const QByteArray file = ToFile(codeplug);
            const ImportResult json = Json(ExportJson(codeplug));
            QVERIFY2(json.codeplug, qPrintable(json.error));
            QVERIFY2(json.notes.isEmpty(), qPrintable(json.notes.join('\n')));
            // JSON must carry everything the data file holds: re-encoding the imported codeplug
            // must give identical bytes, and with no notes.
            QCOMPARE(ToFile(*json.codeplug), file);

            // CSV carries the channels only.
            const ImportResult csv =
                Csv(ExportCsv(codeplug), {codeplug.model->Name(), codeplug.bandText});
            QVERIFY2(csv.codeplug, qPrintable(csv.error));
            QCOMPARE(csv.codeplug->channels, codeplug.channels);
            QCOMPARE(csv.codeplug->fun, TFun());
            QCOMPARE(csv.codeplug->message, TEnMsg());
        }
    }

    void importChecksValuesLikeTheGrid() {
        // Channel 1 has an rx outside the model's limits, a null tx that becomes kNoTransmit, and
        // both tones replaced. Channel 2's rx is off the raster, its decode text gives an empty
        // tone and its encode D023I is kept.
        const ImportResult result = Json(R"({"model": "XKM-U800", "band": "450 - 470MHz",
            "channels": [
              {"channel": 1, "rx": "700", "tx": null, "decode": "12", "encode": "d023n"},
              {"channel": 2, "rx": 460.0063, "tx": "480", "decode": "无", "encode": "D023I"}]})");
        QVERIFY2(result.codeplug, qPrintable(result.error));
        const auto& channels = result.codeplug->channels;
        QCOMPARE(*channels[0], (ChannelValues{470.0, ChannelValues::kNoTransmit, "30.0", "D777N", 1,
                                              0, 1, 1, 1}));
        QCOMPARE(*channels[1], (ChannelValues{460.00625, 480.0, "", "D023I", 1, 0, 1, 1, 1}));
        const QString notes = result.notes.join('\n');
        // Exactly four notes, so the empty decode tone and the unchanged D023I on channel 2
        // produce none.
        QCOMPARE(result.notes.size(), 4);
        for (const char* expected :
             {"channel 1: rx 700 lies outside the model's limits, 300 to 650 MHz: set to 470.00000",
              "channel 1: decode tone '12' changed to '30.0'",
              "channel 1: encode tone 'd023n' changed to 'D777N'",
              "channel 2: rx 460.0063 snapped to the channel raster: 460.00625"}) {
            QVERIFY2(notes.contains(QLatin1String(expected)), qPrintable(notes));
        }
    }

    void optionsChooseModelAndBand() {
        // The JSON names neither model nor band, so the options decide them; channel 16 lands at
        // index 15.
        const ImportResult result = Json(R"({"channels": [{"channel": 16, "rx": "150.025"}]})",
                                         {"XKM-V800", "136 - 174MHz"});
        QVERIFY(result.codeplug);
        QCOMPARE(result.codeplug->model->Name(), QStringLiteral("XKM-V800"));
        QCOMPARE(result.codeplug->bandText, QStringLiteral("136 - 174MHz"));
        QCOMPARE(result.codeplug->channels[15]->RxMHz, 150.025);
    }

    // A frequency lands where the grid puts the same typed value, given as text or as a number.
    void frequenciesSnapAsInTheGrid_data() {
        // Row "number" passes a JSON number and "text" the same digits as a string.
        QTest::addColumn<QByteArray>("rx");
        QTest::newRow("number") << QByteArray("460.024995");
        QTest::newRow("text") << QByteArray("\"460.024995\"");
    }
    void frequenciesSnapAsInTheGrid() {
        QFETCH(QByteArray, rx);
        // The row's value is spliced into the JSON unquoted, so its own quotes decide the type.
        const ImportResult result = Json(R"({"channels": [{"channel": 1, "rx": )" + rx + "}]}");
        QVERIFY2(result.codeplug, qPrintable(result.error));
        QCOMPARE(FormatFrequency(result.codeplug->channels[0]->RxMHz), QStringLiteral("460.02500"));
        // Either way the note quotes the value as typed, 460.024995, and the snapped 460.02500.
        QCOMPARE(result.notes,
                 QStringList{"channel 1: rx 460.024995 snapped to the channel raster: 460.02500"});
    }

    void badJson_data() {
        // Each row pairs invalid JSON with a fragment its error must contain.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("error");
        QTest::newRow("syntax") << QByteArray("{\n\"model\": \"XKM-U800\",\n}") << "line 3:";
        QTest::newRow("not an object") << QByteArray("[]") << "one JSON object";
        QTest::newRow("unknown model")
            << QByteArray(R"({"model": "XKM-X1"})") << "'XKM-X1' is not a known model";
        QTest::newRow("unknown band")
            << QByteArray(R"({"band": "1 - 2MHz"})") << "'1 - 2MHz' is not a known band";
        QTest::newRow("band of another model")
            << QByteArray(R"({"model": "XKM-V800", "band": "450 - 470MHz"})")
            << "'450 - 470MHz' is not a known band of the XKM-V800, which offers 136 - 150MHz, "
               "136 - 174MHz, 150 - 174MHz, 216 - 223MHz";
        QTest::newRow("channel 17") << QByteArray(R"({"channels": [{"channel": 17, "rx": "460"}]})")
                                    << "channel 17 does not exist";
        QTest::newRow("twice")
            << QByteArray(
                   R"({"channels": [{"channel": 1, "rx": "460"}, {"channel": 1, "rx": "461"}]})")
            << "channel 1 is given twice";
        QTest::newRow("no rx") << QByteArray(R"({"channels": [{"channel": 2}]})")
                               << "channel 2: rx must be a frequency";
        QTest::newRow("rx not a number")
            << QByteArray(R"({"channels": [{"channel": 2, "rx": "4x"}]})")
            << "rx '4x' is not a frequency";
        QTest::newRow("flag 2") << QByteArray(
                                       R"({"channels": [{"channel": 3, "rx": "460", "power": 2}]})")
                                << "channel 3: power must be 0 or 1";
        QTest::newRow("unknown field")
            << QByteArray(R"({"channels": [{"channel": 3, "rx": "460", "colour": 1}]})")
            << "unknown field 'colour'";
        QTest::newRow("function too large") << QByteArray(R"({"functions": {"Squelch": 256}})")
                                            << "Squelch must be a whole number from 0 to 255";
        QTest::newRow("function bit")
            << QByteArray(R"({"functions": {"BattSave": 2}})") << "BattSave";
        QTest::newRow("unknown function")
            << QByteArray(R"({"functions": {"Volume": 1}})") << "unknown field 'Volume'";
        QTest::newRow("message character")
            << QByteArray(R"({"message": ["ok", "\u4e2d"]})")
            << "message line 2: the character U+4e2d cannot be stored";
    }
    void badJson() {
        QFETCH(QByteArray, json);
        QFETCH(QString, error);
        const ImportResult result = Json(json);
        QVERIFY(!result.codeplug);
        QVERIFY2(result.error.contains(error), qPrintable(result.error));
    }

    void messageBytesAndLengths() {
        const ImportResult result =
            Json(R"({"message": ["\u0000\u00e9\u00fe", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"]})");
        QVERIFY(result.codeplug);
        QCOMPARE(result.codeplug->message.LineA, QByteArray("\x00\xE9\xFE", 3));
        // The second line has 36 characters and keeps its first 32, A to Z and 0 to 5; the cut is
        // the one note.
        QCOMPARE(result.codeplug->message.LineB, QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"));
        QCOMPARE(result.notes.size(), 1);
    }

    void csvAsSpreadsheetsWriteIt() {
        // Starts with a UTF-8 byte order mark, quotes some fields, mixes case in words such as
        // high and contains an empty line; channel 2 is left out.
        const QByteArray csv = "\xEF\xBB\xBF" + kCsvHeader +
                               "\"1\",\"460.0125\",,\"67.0\",,high,\"Narrow\",Yes,No,\"No\"\r\n"
                               "\r\n"
                               "3,462.55,462.55,D023N,D023I,Low,Wide,No,Yes,Yes\r\n";
        const ImportResult result = Csv(csv);
        QVERIFY2(result.codeplug, qPrintable(result.error));
        QCOMPARE(result.codeplug->model->Name(), QStringLiteral("XKM-U800"));
        // With no model or band in the file and no options, the default XKM-U800 with 450 - 470MHz
        // is used.
        QCOMPARE(result.codeplug->bandText, QStringLiteral("450 - 470MHz"));
        // Read in the header's column order, the expected values show High and Narrow giving 1,
        // Low and Wide 0, and, in the last three columns, Yes giving 0 and No giving 1.
        QCOMPARE(*result.codeplug->channels[0],
                 (ChannelValues{460.0125, ChannelValues::kNoTransmit, "67.0", "", 1, 1, 0, 1, 1}));
        QCOMPARE(*result.codeplug->channels[2],
                 (ChannelValues{462.55, 462.55, "D023N", "D023I", 0, 0, 1, 0, 0}));
        // A channel absent from the file stays empty.
        QVERIFY(!result.codeplug->channels[1]);
    }

    void badCsv_data() {
        // Error line numbers count physical lines of the file, header included.
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("error");
        QTest::newRow("no header")
            << QByteArray("1,460,,,,High,Wide,Yes,No,No\n") << "line 1: the header";
        QTest::newRow("short row") << kCsvHeader + "1,460\r\n"
                                   << "line 2: 2 fields";
        QTest::newRow("bad word") << kCsvHeader + "\r\n1,460,,,,Medium,Wide,Yes,No,No\r\n"
                                  << "line 3, channel 1: 'Medium' is not one of Low/High";
        QTest::newRow("bad channel") << kCsvHeader + "one,460,,,,High,Wide,Yes,No,No\r\n"
                                     << "line 2: 'one' is not a channel number";
        QTest::newRow("quoted line end counts")
            << kCsvHeader +
                   "1,460,,\"a\nb\",,High,Wide,Yes,No,No\r\n2,4x,,,,High,Wide,Yes,No,No\r\n"
            << "line 4, channel 2: rx '4x'";
    }
    // Every character of a text field survives export and import, line ends included.
    void csvFieldsRoundTrip_data() {
        // Row names are percent-encoded so that line ends and quotes show readably in test output.
        QTest::addColumn<QString>("text");
        for (const char* text :
             {"plain", "a,b", "say \"hi\"", "a\nb", "a\r\nb", "a\rb", "\r", ""}) {
            QTest::newRow(qPrintable(QString::fromLatin1(text).toUtf8().toPercentEncoding()))
                << QString::fromLatin1(text);
        }
    }
    // CsvField must quote the text as needed, so that ReadCsv splits the line into exactly the
    // text and x.
    void csvFieldsRoundTrip() {
        QFETCH(QString, text);
        const std::vector<CsvRow> rows = ReadCsv((CsvField(text) + ",x\r\n").toUtf8());
        QCOMPARE(rows.size(), size_t(1));
        QCOMPARE(rows.front().fields, QStringList({text, "x"}));
    }

    // badCsv takes its rows from badCsv_data above by name, so the slots standing between them do
    // not matter.
    void badCsv() {
        QFETCH(QByteArray, csv);
        QFETCH(QString, error);
        const ImportResult result = Csv(csv);
        QVERIFY(!result.codeplug);
        QVERIFY2(result.error.contains(error), qPrintable(result.error));
    }

    // The channel list of other tools: each duplex and tone mode, read and written back.
    void channelListBothWays_data() {
        QTest::addColumn<QString>("duplex");  // Duplex, Offset
        QTest::addColumn<QString>("tones");   // Tone, rToneFreq, cToneFreq, DtcsCode,
                                              // DtcsPolarity, RxDtcsCode, CrossMode
        QTest::addColumn<double>("tx");       // -1: receive only
        QTest::addColumn<QString>("encode");
        QTest::addColumn<QString>("decode");
        // The tone columns for a row that uses no tones: frequencies and codes that import must
        // ignore.
        const QString none = ",88.5,88.5,023,NN,023,Tone->Tone";
        // Duplex and offset set tx: + and - add or subtract 5 MHz from 460.0125, split takes the
        // offset as the tx frequency itself, and off means receive only.
        QTest::newRow("simplex, no tones") << ",0.000000"
                                           << "" + none << 460.0125 << ""
                                           << "";
        QTest::newRow("plus") << "+,5.000000"
                              << "" + none << 465.0125 << ""
                              << "";
        QTest::newRow("minus") << "-,5.000000"
                               << "" + none << 455.0125 << ""
                               << "";
        QTest::newRow("split") << "split,462.5500"
                               << "" + none << 462.55 << ""
                               << "";
        QTest::newRow("receive only") << "off,0.000000"
                                      << "" + none << -1.0 << ""
                                      << "";
        // Tone encodes rToneFreq and decodes nothing; TSQL below uses cToneFreq in both
        // directions.
        QTest::newRow("Tone") << ",0.000000"
                              << "Tone,67.0,88.5,023,NN,023,Tone->Tone" << 460.0125 << "67.0"
                              << "";
        QTest::newRow("TSQL") << ",0.000000"
                              << "TSQL,88.5,100.0,023,NN,023,Tone->Tone" << 460.0125 << "100.0"
                              << "100.0";
        // DtcsPolarity gives the transmit then the receive polarity, so code 754 with NR encodes
        // D754N and decodes D754I.
        QTest::newRow("DTCS, reversed receive")
            << ",0.000000"
            << "DTCS,88.5,88.5,754,NR,023,Tone->Tone" << 460.0125 << "D754N"
            << "D754I";
        // In Cross rows the left side of CrossMode sets the encode tone and the right side the
        // decode tone; DTCS transmit uses DtcsCode and DTCS receive uses RxDtcsCode.
        QTest::newRow("Cross Tone->Tone")
            << ",0.000000"
            << "Cross,67.0,100.0,023,NN,023,Tone->Tone" << 460.0125 << "67.0"
            << "100.0";
        QTest::newRow("Cross Tone->DTCS")
            << ",0.000000"
            << "Cross,67.0,88.5,023,NR,754,Tone->DTCS" << 460.0125 << "67.0"
            << "D754I";
        QTest::newRow("Cross DTCS->Tone")
            << ",0.000000"
            << "Cross,88.5,100.0,131,RN,023,DTCS->Tone" << 460.0125 << "D131I"
            << "100.0";
        QTest::newRow("Cross DTCS->DTCS")
            << ",0.000000"
            << "Cross,88.5,88.5,023,NN,754,DTCS->DTCS" << 460.0125 << "D023N"
            << "D754N";
        QTest::newRow("Cross ->Tone") << ",0.000000"
                                      << "Cross,88.5,100.0,023,NN,023,->Tone" << 460.0125 << ""
                                      << "100.0";
        QTest::newRow("Cross ->DTCS") << ",0.000000"
                                      << "Cross,88.5,88.5,023,NN,754,->DTCS" << 460.0125 << ""
                                      << "D754N";
        QTest::newRow("Cross DTCS->") << ",0.000000"
                                      << "Cross,88.5,88.5,311,NN,023,DTCS->" << 460.0125 << "D311N"
                                      << "";
    }
    void channelListBothWays() {
        QFETCH(QString, duplex);
        QFETCH(QString, tones);
        QFETCH(double, tx);
        QFETCH(QString, encode);
        QFETCH(QString, decode);
        // A single channel-list row at 460.0125 with the row's duplex and tone columns spliced in,
        // NFM mode and High power.
        const QByteArray csv =
            "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,"
            "DtcsPolarity,RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,"
            "RPT2CALL,DVCODE\r\n1,,460.012500," +
            duplex.toUtf8() + "," + tones.toUtf8() + ",NFM,5.00,S,High,,,,,\r\n";
        QVERIFY(IsChannelListCsv(csv));
        const ImportResult result = ImportChannelListCsv(csv, {}, App().MacList);
        QVERIFY2(result.codeplug, qPrintable(result.error));
        QVERIFY2(result.notes.isEmpty(), qPrintable(result.notes.join('\n')));
        // The last five values are 1 in every row, whatever the tones.
        const ChannelValues expected{460.0125, tx, decode, encode, 1, 1, 1, 1, 1};
        QCOMPARE(*result.codeplug->channels[0], expected);
        // Written back in the simplest mode that carries the tones, it reads the same.
        const ImportResult again =
            ImportChannelListCsv(ExportChannelListCsv(*result.codeplug), {}, App().MacList);
        QVERIFY2(again.codeplug, qPrintable(again.error));
        QCOMPARE(again.codeplug->channels, result.codeplug->channels);
    }

    // The window's import tells the three formats apart by suffix and header; a CSV, which
    // carries channels only, is taken for the current model rather than the first one and
    // keeps the current function settings and message.
    void importFileTakesEachFormat_data() {
        // Each row names the file and the format it is exported in.
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("format");
        QTest::newRow("our JSON") << "plan.json" << int(ExchangeFormat::Json);
        QTest::newRow("our CSV, upper-case suffix") << "plan.CSV" << int(ExchangeFormat::Csv);
        // list.csv has the same suffix as our CSV, so only its header can tell it apart.
        QTest::newRow("channel list") << "list.csv" << int(ExchangeFormat::ChannelList);
    }
    void importFileTakesEachFormat() {
        QFETCH(QString, name);
        QFETCH(int, format);
        const TMacType* vhf = App().MacList.FindByName(QStringLiteral("XKM-V800"));
        SetCurrentModel(*vhf);
        SetBandText(vhf->DefaultBand());
        App().ChannelTable.ResetTable();
        // One MHz above the lower edge of the default band, so the value lies inside the band.
        const double inBand = ParseBandText(vhf->DefaultBand()).low + 1.0;
        App().ChannelTable.SetFrequencyCell(kColRx, RowOfChannel(2), QString::number(inBand));
        App().EnMsg.LineA = "KEEP ME";
        App().Fun.Squelch = 2;
        const QString path = app_->Dir() + name;
        // An empty return means the export succeeded.
        QVERIFY(ExportCodeplugFile(path, ExchangeFormat(format)).isEmpty());
        // Captured after the cell was set, so the import is held to the value the table stored
        // rather than the number typed.
        const Codeplug written = CaptureCodeplug(App().ChannelTable);
        const ImportResult result = ImportCodeplugFile(path);
        QVERIFY2(result.codeplug, qPrintable(result.error));
        // Even for the two CSV forms, which carry no model, the current model must come back.
        QCOMPARE(result.codeplug->model, vhf);
        QCOMPARE(result.codeplug->channels[1]->RxMHz, written.channels[1]->RxMHz);
        QCOMPARE(result.codeplug->message.LineA, QByteArray("KEEP ME"));
        QCOMPARE(result.codeplug->fun.Squelch, 2);
        // A missing file gives an error text instead of a codeplug.
        QVERIFY(!ImportCodeplugFile(app_->Dir() + "missing.json").error.isEmpty());
    }

    void channelListNotesWhatTheRadioCannotHold() {
        // Columns in any order, an unknown Extra column, and values the radio cannot hold.
        const QByteArray csv =
            "Frequency,Location,Duplex,Name,Comment,Tone,CrossMode,Mode,Extra,Power\r\n"
            "460.0125,1,,REPEATER,a comment,,,FM,x,5.0W\r\n"
            "460.0250,2,,,,Cross,Tone->Nowhere,AM,,1.0W\r\n"
            "460.0375,17,,,,,,FM,,\r\n";
        const ImportResult result = ImportChannelListCsv(csv, {}, App().MacList);
        QVERIFY2(result.codeplug, qPrintable(result.error));
        // Each note names the file line and the channel; the unknown Extra column gives no note.
        QCOMPARE(result.notes,
                 QStringList({"line 2, channel 1: the radio keeps no name ('REPEATER')",
                              "line 2, channel 1: the radio keeps no comment ('a comment')",
                              "line 3, channel 2: tone mode 'Cross Tone->Nowhere' is not one this "
                              "radio has: no tones",
                              "line 3, channel 2: mode 'AM' is not one this radio has: wide FM",
                              "line 4: location '17' is no channel of the radio (1 to 16): "
                              "skipped"}));
        // 1.0W, below the file's highest power, gives 0; the row for location 17 is skipped and
        // never compared.
        QCOMPARE(result.codeplug->channels[0]->Power, 1);  // the highest power of the file
        QCOMPARE(result.codeplug->channels[1]->Power, 0);
    }

    void channelListRoundTripOfOurChannels() {
        // Seed 5 fixes the codeplug on every run.
        QRandomGenerator random(5);
        Codeplug codeplug = RandomCodeplug(random, 0);
        for (auto& channel : codeplug.channels) {
            if (channel) {  // the list has no column for these two
                channel->BeatShift = 1;
                channel->BusyLock = 1;
            }
        }
        const ImportResult result =
            ImportChannelListCsv(ExportChannelListCsv(codeplug), {}, App().MacList);
        QVERIFY2(result.codeplug, qPrintable(result.error));
        // With those two flags set, every channel comes back equal.
        QCOMPARE(result.codeplug->channels, codeplug.channels);
    }
};

// Supplies a main without a GUI application object; the moc include is needed because the Q_OBJECT
// class lives in this source file.
QTEST_GUILESS_MAIN(TestExchange)
#include "tst_exchange.moc"
