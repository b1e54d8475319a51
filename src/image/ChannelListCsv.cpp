/*
 * Reads and writes a channel list as comma-separated text whose header names columns such as
 * Location, Frequency, Duplex and Tone. Import checks the header and starts a ChannelImporter on
 * the model and band the options name, or the first model. It then maps each row's duplex, tone
 * mode, power, width and scan columns onto a RawChannel and hands it to the importer, noting each
 * column the radio cannot keep. Rows with an unusable location are skipped with a note, while an
 * importer error stops the import. Export writes these columns for each filled channel, choosing
 * the tone mode that import maps back to the same tones.
 */
#include "ChannelListCsv.h"

#include <map>

#include "codeplug/ChannelChoices.h"
#include "core/MacType.h"
#include "core/ValueFormat.h"
#include "image/ChannelImporter.h"
#include "image/CsvReader.h"

namespace {

// Export writes these in this order; import finds columns by title instead, in any order and case.
const QStringList kColumns = {
    "Location",  "Name",     "Frequency",    "Duplex",     "Offset",    "Tone",     "rToneFreq",
    "cToneFreq", "DtcsCode", "DtcsPolarity", "RxDtcsCode", "CrossMode", "Mode",     "TStep",
    "Skip",      "Power",    "Comment",      "URCALL",     "RPT1CALL",  "RPT2CALL", "DVCODE"};

// The fields of one row by column title.
class Row {
  public:
    // Titles and fields are trimmed and titles lowercased. Fields beyond the last title are
    // dropped, and a later duplicate title replaces an earlier one.
    Row(const QStringList& titles, const QStringList& fields) {
        for (int i = 0; i < titles.size() && i < fields.size(); ++i) {
            fields_[titles[i].trimmed().toLower()] = fields[i].trimmed();
        }
    }
    QString operator[](const char* title) const {
        const auto found = fields_.find(QString::fromLatin1(title).toLower());
        // A title the header lacks reads as empty text, the same as an empty field.
        return found == fields_.end() ? QString() : found->second;
    }

  private:
    std::map<QString, QString> fields_;
};

// "023" with polarity 'N' or 'R' as our DCS text; reversed is our inverted.
QString DcsTone(const QString& code, QChar polarity) {
    // The code is zero-padded to three digits, and only R in either case gives inverted: ("23",
    // 'r') gives "D023I".
    return QStringLiteral("D%1%2").arg(
        code.rightJustified(3, QLatin1Char('0')),
        polarity.toUpper() == QLatin1Char('R') ? QStringLiteral("I") : QStringLiteral("N"));
}

struct Tones {
    QString encode;
    QString decode;
    // False when the row's tone mode has no counterpart here; both tones are then empty.
    bool known = true;
};

// The encode (transmit) and decode (receive) tones of a row.
Tones TonesOf(const Row& row) {
    // The first polarity letter is for transmit and the second for receive; a one-letter polarity
    // gives normal on receive.
    const QString polarity =
        row["DtcsPolarity"].isEmpty() ? QStringLiteral("NN") : row["DtcsPolarity"];
    const QString txDcs = DcsTone(row["DtcsCode"], polarity.at(0));
    const QString rxDcs = DcsTone(row["DtcsCode"], polarity.size() > 1 ? polarity.at(1) : 'N');
    const QString crossRxDcs =
        DcsTone(row["RxDtcsCode"], polarity.size() > 1 ? polarity.at(1) : 'N');
    const QString mode = row["Tone"];
    if (mode.isEmpty()) {
        // No tone mode means no tones, and it is not an unknown mode.
        return {};
    }
    if (mode == QLatin1String("Tone")) {
        // Tone sends rToneFreq only and leaves receive open; TSQL below uses cToneFreq on both
        // sides.
        return {row["rToneFreq"], {}};
    }
    if (mode == QLatin1String("TSQL")) {
        return {row["cToneFreq"], row["cToneFreq"]};
    }
    if (mode == QLatin1String("DTCS")) {
        return {txDcs, rxDcs};
    }
    if (mode == QLatin1String("Cross")) {
        // CrossMode is "transmit->receive", each side empty, Tone or DTCS. A receive Tone uses
        // cToneFreq and a receive DTCS uses RxDtcsCode, so "DTCS->Tone" with DtcsCode 023 and
        // cToneFreq 88.5 gives encode D023N and decode 88.5. Any other kind, or a text without
        // exactly one arrow, makes the mode unknown.
        const QStringList sides = row["CrossMode"].split(QStringLiteral("->"));
        if (sides.size() == 2) {
            auto side = [&](const QString& kind, bool transmit) -> std::optional<QString> {
                if (kind.isEmpty()) {
                    return QString();
                }
                if (kind == QLatin1String("Tone")) {
                    return transmit ? row["rToneFreq"] : row["cToneFreq"];
                }
                if (kind == QLatin1String("DTCS")) {
                    return transmit ? txDcs : crossRxDcs;
                }
                return std::nullopt;
            };
            const auto encode = side(sides[0], true);
            const auto decode = side(sides[1], false);
            if (encode && decode) {
                return {*encode, *decode};
            }
        }
    }
    return {{}, {}, false};
}

std::optional<double> Number(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

}  // namespace

bool IsChannelListCsv(const QByteArray& csv) {
    // Only the first 4096 bytes are parsed, and only the header row is looked at, its titles
    // trimmed and in any case.
    const std::vector<CsvRow> rows = ReadCsv(csv.left(4096));
    if (rows.empty()) {
        return false;
    }
    QStringList titles;
    for (const QString& title : rows.front().fields) {
        titles << title.trimmed().toLower();
    }
    return titles.contains(QStringLiteral("location")) &&
           titles.contains(QStringLiteral("frequency")) &&
           titles.contains(QStringLiteral("duplex"));
}

ImportResult ImportChannelListCsv(const QByteArray& csv, const ImportOptions& options,
                                  const TMacList& models) {
    ChannelImporter importer(models);
    const std::vector<CsvRow> rows = ReadCsv(csv);
    if (!IsChannelListCsv(csv)) {
        importer.Fail(
            QStringLiteral("line 1: the header must name Location, Frequency and Duplex"));
        return importer.Finish();
    }
    // The file names no model or band, so the options decide, or else the first model with its
    // default band.
    if (!importer.Begin(QString(), QString(), options)) {
        return importer.Finish();
    }
    const QStringList& titles = rows.front().fields;
    // A power given in watts is high when it is the highest of the file.
    double highestWatts = 0;
    for (size_t r = 1; r < rows.size(); ++r) {
        QString power = Row(titles, rows[r].fields)["Power"];
        power.remove(QLatin1Char('W'), Qt::CaseInsensitive);
        highestWatts = std::max(highestWatts, Number(power).value_or(0));
    }
    for (size_t r = 1; r < rows.size(); ++r) {
        const Row row(titles, rows[r].fields);
        RawChannel raw;
        raw.where = QStringLiteral("line %1").arg(rows[r].line);
        bool numbered = false;
        raw.channel = row["Location"].toInt(&numbered);
        // A location that is not a number or lies outside the model's channels is skipped with a
        // note, whereas a repeated location makes AddChannel fail.
        if (!numbered || raw.channel < 1 || raw.channel > importer.ChannelCount()) {
            importer.Note(QStringLiteral("%1: location '%2' is no channel of the radio "
                                         "(1 to %3): skipped")
                              .arg(raw.where, row["Location"])
                              .arg(importer.ChannelCount()));
            continue;
        }
        raw.where += QStringLiteral(", channel %1").arg(raw.channel);
        raw.rx = row["Frequency"];
        const QString duplex = row["Duplex"];
        const auto rx = Number(raw.rx);
        const auto offset = Number(row["Offset"]);
        // Empty duplex is simplex and "off" is receive only. "split" takes Offset as the transmit
        // frequency itself, while + or - adds or subtracts it: 146.52 with "+" and 0.6 gives
        // "147.12000".
        if (duplex.isEmpty()) {
            raw.tx = raw.rx;
        } else if (duplex == QLatin1String("off")) {
            raw.tx.clear();
        } else if (duplex == QLatin1String("split")) {
            raw.tx = row["Offset"];
        } else if ((duplex == QLatin1String("+") || duplex == QLatin1String("-")) && rx && offset) {
            raw.tx = FormatFrequency(duplex == QLatin1String("+") ? *rx + *offset : *rx - *offset);
        } else {
            // Also reached for + or - when Frequency or Offset is not a number.
            importer.Note(QStringLiteral("%1: duplex '%2' is not understood: transmits on the "
                                         "receive frequency")
                              .arg(raw.where, duplex));
            raw.tx = raw.rx;
        }
        const Tones tones = TonesOf(row);
        if (!tones.known) {
            importer.Note(QStringLiteral("%1: tone mode '%2 %3' is not one this radio has: no "
                                         "tones")
                              .arg(raw.where, row["Tone"], row["CrossMode"]));
        }
        raw.encode = tones.encode;
        raw.decode = tones.decode;
        const auto& choices = ChannelChoices();
        for (size_t i = 0; i < choices.size(); ++i) {
            // Only power, width and scan come from the row; the other choices keep their defaults.
            if (choices[i].field == &ChannelValues::Power) {
                QString power = row["Power"];
                power.remove(QLatin1Char('W'), Qt::CaseInsensitive);
                // "High" in any case is high, and a wattage is high when it reaches the file's
                // highest, so with 5 W and 1 W rows only the 5 W ones are high. "Low", an empty
                // field and other words are low.
                const bool high =
                    row["Power"].compare(QLatin1String("High"), Qt::CaseInsensitive) == 0 ||
                    (Number(power) && *Number(power) >= highestWatts);
                raw.choices[i] = high ? 1 : 0;
            } else if (choices[i].field == &ChannelValues::Bandwidth) {
                // Only NFM sets narrow (1); FM and anything else give 0.
                raw.choices[i] = row["Mode"] == QLatin1String("NFM") ? 1 : 0;
            } else if (choices[i].field == &ChannelValues::ScanAdd) {
                // S in Skip sets ScanAdd to 1; any other Skip gives 0.
                raw.choices[i] = row["Skip"] == QLatin1String("S") ? 1 : 0;
            }
        }
        for (const char* title : {"Name", "Comment"}) {
            if (!row[title].isEmpty()) {
                importer.Note(
                    QStringLiteral("%1: the radio keeps no %2 ('%3')")
                        .arg(raw.where, QString::fromLatin1(title).toLower(), row[title]));
            }
        }
        // Any mode but FM or NFM is only noted; its width was already read as wide.
        if (!row["Mode"].isEmpty() && row["Mode"] != QLatin1String("FM") &&
            row["Mode"] != QLatin1String("NFM")) {
            importer.Note(QStringLiteral("%1: mode '%2' is not one this radio has: wide FM")
                              .arg(raw.where, row["Mode"]));
        }
        // The first failing channel ends the import with its error and without a codeplug.
        if (!importer.AddChannel(raw)) {
            return importer.Finish();
        }
    }
    return importer.Finish();
}

QByteArray ExportChannelListCsv(const Codeplug& codeplug) {
    QStringList lines{kColumns.join(QLatin1Char(','))};
    for (size_t i = 0; i < codeplug.channels.size(); ++i) {
        const auto& v = codeplug.channels[i];
        // Empty slots write no line, so locations can have gaps.
        if (!v) {
            continue;
        }
        QString duplex;
        QString offset = QStringLiteral("0.000000");
        // Equal rx and tx leave Duplex empty with offset 0.000000. A transmit below receive writes
        // - with the positive difference.
        if (!v->HasTransmit()) {
            duplex = QStringLiteral("off");
        } else if (v->TxMHz != v->RxMHz) {
            const double difference = v->TxMHz - v->RxMHz;
            duplex = difference > 0 ? QStringLiteral("+") : QStringLiteral("-");
            offset = QString::number(std::abs(difference), 'f', 6);
        }
        const bool encodeDcs = v->EncodeTone.startsWith(QLatin1Char('D'));
        const bool decodeDcs = v->DecodeTone.startsWith(QLatin1Char('D'));
        QString mode;
        // A tone column the channel does not use holds a fixed filler: 88.5, 023, NN or
        // Tone->Tone.
        QString cross = QStringLiteral("Tone->Tone");
        QString rTone = QStringLiteral("88.5");
        QString cTone = QStringLiteral("88.5");
        QString dcs = QStringLiteral("023");
        QString rxDcs = QStringLiteral("023");
        QString polarity = QStringLiteral("NN");
        auto polarityOf = [](const QString& tone) {
            // An inverted DCS tone writes R, any other tone N.
            return tone.endsWith(QLatin1Char('I')) ? QLatin1Char('R') : QLatin1Char('N');
        };
        if (encodeDcs) {
            dcs = v->EncodeTone.mid(1, 3);
            polarity[0] = polarityOf(v->EncodeTone);
        } else if (!v->EncodeTone.isEmpty()) {
            rTone = v->EncodeTone;
        }
        if (decodeDcs) {
            rxDcs = v->DecodeTone.mid(1, 3);
            polarity[1] = polarityOf(v->DecodeTone);
        } else if (!v->DecodeTone.isEmpty()) {
            cTone = v->DecodeTone;
        }
        // Encode 100.0 with decode 88.5 is not TSQL, so it becomes Cross "Tone->Tone" with
        // rToneFreq 100.0 and cToneFreq 88.5. Encode D023N alone becomes "DTCS->".
        if (v->EncodeTone.isEmpty() && v->DecodeTone.isEmpty()) {
            mode.clear();
        } else if (!encodeDcs && !v->EncodeTone.isEmpty() && v->DecodeTone.isEmpty()) {
            mode = QStringLiteral("Tone");
        } else if (!encodeDcs && !decodeDcs && v->EncodeTone == v->DecodeTone) {
            mode = QStringLiteral("TSQL");
        } else if (encodeDcs && decodeDcs && dcs == rxDcs) {
            mode = QStringLiteral("DTCS");
        } else {
            mode = QStringLiteral("Cross");
            auto kind = [](const QString& tone) {
                return tone.isEmpty()                      ? QString()
                       : tone.startsWith(QLatin1Char('D')) ? QStringLiteral("DTCS")
                                                           : QStringLiteral("Tone");
            };
            cross = kind(v->EncodeTone) + QStringLiteral("->") + kind(v->DecodeTone);
        }
        // Location counts from 1; Name, Comment and the call-sign columns stay empty, and TStep is
        // always 5.00.
        const QStringList fields{QString::number(i + 1),
                                 QString(),
                                 QString::number(v->RxMHz, 'f', 6),
                                 duplex,
                                 offset,
                                 mode,
                                 rTone,
                                 cTone,
                                 dcs,
                                 polarity,
                                 rxDcs,
                                 cross,
                                 v->Bandwidth == 1 ? QStringLiteral("NFM") : QStringLiteral("FM"),
                                 QStringLiteral("5.00"),
                                 v->ScanAdd == 1 ? QStringLiteral("S") : QString(),
                                 v->Power == 1 ? QStringLiteral("High") : QStringLiteral("Low"),
                                 QString(),
                                 QString(),
                                 QString(),
                                 QString(),
                                 QString()};
        QStringList quoted;
        for (const QString& field : fields) {
            quoted << CsvField(field);
        }
        lines << quoted.join(QLatin1Char(','));
    }
    // Every line, the last included, ends in CR LF, and the text is encoded as UTF-8.
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}
