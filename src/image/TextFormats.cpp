/*
 * Turns a codeplug into JSON or CSV text and reads such text back. The exports build the text by
 * hand and skip empty channel slots. Both imports drive one ChannelImporter: Begin with model and
 * band, then AddChannel for each channel, then Finish, which every path calls to produce the
 * ImportResult. The first Fail ends the reading. The CSV columns come from CsvHeader and
 * ChannelChoices, which export and import share.
 */
#include "TextFormats.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <set>

#include "codeplug/ChannelChoices.h"
#include "codeplug/FrequencyCheck.h"
#include "core/ConversionError.h"
#include "core/MacType.h"
#include "core/ValueFormat.h"
#include "image/ChannelImporter.h"
#include "image/CsvReader.h"

namespace {

// Five fixed titles are followed by one title per channel choice. The CSV import compares its
// first row with this text, ignoring case, so adding a choice changes the expected header too.
QString CsvHeader() {
    QStringList titles{"Channel", "RxMHz", "TxMHz", "DecodeTone", "EncodeTone"};
    for (const ChannelChoice& choice : ChannelChoices()) {
        titles << QLatin1String(choice.csvTitle);
    }
    return titles.join(QLatin1Char(','));
}

// Only two words are taken, matching the single bit per choice that EncodeChannel stores; a word's
// position is the stored value.
QStringList CsvWords(const ChannelChoice& choice) {
    return {QLatin1String(choice.csvWords[0]), QLatin1String(choice.csvWords[1])};
}

// ---- JSON ----

int LineOfOffset(const QByteArray& text, int offset) {
    return int(text.left(offset).count('\n')) + 1;
}

// Texts may be given as strings or, for frequencies, as numbers.
std::optional<QString> TextOf(const QJsonValue& value) {
    if (value.isString()) {
        return value.toString();
    }
    if (value.isDouble()) {
        // Every digit given: rounding here first would snap the rounded text, not the number.
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    }
    // Null and a missing key both read as empty text, so an exported "tx": null comes back as an
    // empty tx.
    if (value.isNull() || value.isUndefined()) {
        return QString();
    }
    // Booleans, arrays and objects give no text, and the caller reports that as an error.
    return std::nullopt;
}

bool ReadChannelObject(const QJsonValue& value, int position, ChannelImporter& importer) {
    const QString where = QStringLiteral("channels[%1]").arg(position);
    if (!value.isObject()) {
        return importer.Fail(where + QStringLiteral(": a channel must be an object"));
    }
    const QJsonObject object = value.toObject();
    // Any key outside this set fails the whole import. The set must therefore also name every
    // ChannelChoices key, or a file giving that choice is rejected as unknown.
    static const std::set<QString> known = {"channel",    "rx",       "tx",        "decode",
                                            "encode",     "power",    "bandwidth", "scan_add",
                                            "beat_shift", "busy_lock"};
    for (const QString& key : object.keys()) {
        if (!known.count(key)) {
            return importer.Fail(QStringLiteral("%1: unknown field '%2'").arg(where, key));
        }
    }
    RawChannel raw;
    // A missing or non-numeric channel reads as 0, which leaves AddChannel to judge it.
    raw.channel = object.value(QStringLiteral("channel")).toInt(0);
    raw.where = QStringLiteral("channel %1").arg(raw.channel);
    // Checked on its own because TextOf would accept a null or missing rx as empty text.
    if (!object.value(QStringLiteral("rx")).isString() &&
        !object.value(QStringLiteral("rx")).isDouble()) {
        return importer.Fail(QStringLiteral("%1: rx must be a frequency").arg(raw.where));
    }
    const QString textFields[] = {"rx", "tx", "decode", "encode"};
    QString* targets[] = {&raw.rx, &raw.tx, &raw.decode, &raw.encode};
    for (int i = 0; i < 4; ++i) {
        const auto text = TextOf(object.value(textFields[i]));
        if (!text) {
            return importer.Fail(
                QStringLiteral("%1: %2 must be a text").arg(raw.where, textFields[i]));
        }
        *targets[i] = *text;
    }
    for (size_t i = 0; i < raw.choices.size(); ++i) {
        const QJsonValue choice = object.value(QLatin1String(ChannelChoices()[i].key));
        if (choice.isUndefined()) {
            continue;
        }
        // An absent key keeps the RawChannel default. A whole number is passed as given, and
        // anything else, such as true or 1.5, becomes -1 for AddChannel.
        raw.choices[i] =
            choice.isDouble() && choice.toDouble() == choice.toInt() ? choice.toInt() : -1;
    }
    return importer.AddChannel(raw);
}

bool ReadFunctions(const QJsonValue& value, ChannelImporter& importer) {
    // Without a functions object, the importer's defaults stay.
    if (value.isUndefined()) {
        return true;
    }
    if (!value.isObject()) {
        return importer.Fail(QStringLiteral("functions: must be an object"));
    }
    const QJsonObject object = value.toObject();
    TFun& fun = importer.Current().fun;
    for (const QString& key : object.keys()) {
        // Keys are looked up by name in kFunFields, the same names ExportJson writes.
        const auto field =
            std::find_if(kFunFields.begin(), kFunFields.end(),
                         [&](const TFunField& f) { return key == QLatin1String(f.name); });
        if (field == kFunFields.end()) {
            return importer.Fail(QStringLiteral("functions: unknown field '%1'").arg(key));
        }
        const QJsonValue number = object.value(key);
        const double given = number.toDouble(-1);
        // Only whole numbers from 0 to maxStored pass. With maxStored 3, for example, 2 is taken,
        // 2.5 fails because it differs from int(2.5) = 2, and 4 fails the upper bound.
        if (!number.isDouble() || given != int(given) || given < 0 || given > field->maxStored) {
            return importer.Fail(QStringLiteral("functions: %1 must be a whole number from 0 to %2")
                                     .arg(key)
                                     .arg(field->maxStored));
        }
        // Written through the member pointer. Keys before a failing one are already stored in
        // Current(), but the import then fails anyway.
        fun.*field->member = int(given);
    }
    return true;
}

bool ReadMessage(const QJsonValue& value, ChannelImporter& importer) {
    if (value.isUndefined()) {
        return true;
    }
    // At most two lines are read; a line not given leaves that line of Current() as it was.
    const QJsonArray lines = value.toArray();
    if (!value.isArray() || lines.size() > 2) {
        return importer.Fail(QStringLiteral("message: must be an array of at most two lines"));
    }
    QByteArray* targets[] = {&importer.Current().message.LineA, &importer.Current().message.LineB};
    for (int i = 0; i < lines.size(); ++i) {
        if (!lines[i].isString()) {
            return importer.Fail(QStringLiteral("message line %1: must be a text").arg(i + 1));
        }
        const QString line = lines[i].toString();
        for (QChar c : line) {
            // Characters above 0xFE are refused, which keeps 0xFF out of the message, since
            // DecodeMessage drops that byte as erased filler.
            if (c.unicode() > 0xFE) {
                return importer.Fail(
                    QStringLiteral("message line %1: the character U+%2 cannot be stored; "
                                   "a line holds bytes 0x00 to 0xFE")
                        .arg(i + 1)
                        .arg(c.unicode(), 4, 16, QLatin1Char('0')));
            }
        }
        *targets[i] = line.toLatin1().left(TEnMsg::kLineLength);
        // An overlong line is cut rather than refused, and the cut is reported as a note.
        if (line.size() > TEnMsg::kLineLength) {
            importer.Note(QStringLiteral("message line %1: cut to its first %2 characters")
                              .arg(i + 1)
                              .arg(TEnMsg::kLineLength));
        }
    }
    return true;
}

// ---- CSV ----

std::optional<int> WordIndex(const QStringList& words, const QString& text) {
    // The cell is trimmed and compared ignoring case, so a word with surrounding blanks or
    // different letter case still matches.
    for (int i = 0; i < words.size(); ++i) {
        if (words[i].compare(text.trimmed(), Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return std::nullopt;
}

// Writes each choice as its stored number, not as the word the CSV export uses.
QByteArray ChoicesJson(const ChannelValues& values) {
    QByteArray json;
    for (const ChannelChoice& choice : ChannelChoices()) {
        json += ", \"" + QByteArray(choice.key) + "\": " + QByteArray::number(values.*choice.field);
    }
    return json;
}

QStringList ChoicesCsv(const ChannelValues& values) {
    QStringList words;
    for (const ChannelChoice& choice : ChannelChoices()) {
        // value() gives an empty string for a stored value that has no word, so such a choice
        // exports as an empty field.
        words << CsvWords(choice).value(values.*choice.field);
    }
    return words;
}

}  // namespace

QByteArray ExportJson(const Codeplug& codeplug) {
    // Written by hand so that the fields keep the order a person reads them in, one channel
    // to a line; the texts are escaped by the JSON library.
    auto text = [](const QString& value) {
        // The value x is serialised as ["x"] with quotes and control characters escaped, and the
        // brackets are then cut off, leaving "x".
        const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
        return array.mid(1, array.size() - 2);
    };
    QByteArrayList channels;
    for (int i = 0; i < int(codeplug.channels.size()); ++i) {
        const auto& v = codeplug.channels[i];
        if (!v) {
            continue;
        }
        // tx is null when the channel has no transmit frequency; channel is the slot index plus
        // one.
        channels.append("        {\"channel\": " + QByteArray::number(i + 1) +
                        ", \"rx\": " + text(FormatFrequency(v->RxMHz)) + ", \"tx\": " +
                        (v->HasTransmit() ? text(FormatFrequency(v->TxMHz)) : "null") +
                        ", \"decode\": " + text(v->DecodeTone) +
                        ", \"encode\": " + text(v->EncodeTone) + ChoicesJson(*v) + "}");
    }
    // Every function field is written, in kFunFields order, so ReadFunctions accepts each name.
    QByteArrayList functions;
    for (const auto& field : kFunFields) {
        functions.append("        \"" + QByteArray(field.name) +
                         "\": " + QByteArray::number(codeplug.fun.*field.member));
    }
    // The newline after the last channel is added only when channels exist, so an empty list
    // prints as an opening and a closing bracket on two lines. Message lines are read as Latin-1,
    // mirroring the import's toLatin1.
    return "{\n    \"model\": " + text(codeplug.model->Name()) +
           ",\n    \"band\": " + text(codeplug.bandText) + ",\n    \"channels\": [\n" +
           channels.join(",\n") + (channels.isEmpty() ? "" : "\n") +
           "    ],\n    \"functions\": {\n" + functions.join(",\n") +
           "\n    },\n    \"message\": [" + text(QString::fromLatin1(codeplug.message.LineA)) +
           ", " + text(QString::fromLatin1(codeplug.message.LineB)) + "]\n}\n";
}

QByteArray ExportCsv(const Codeplug& codeplug) {
    QStringList lines{CsvHeader()};
    for (int i = 0; i < int(codeplug.channels.size()); ++i) {
        const auto& v = codeplug.channels[i];
        if (!v) {
            continue;
        }
        // No transmit gives an empty field. The row has the columns of CsvHeader, in the same
        // order.
        const QStringList fields =
            QStringList{QString::number(i + 1), FormatFrequency(v->RxMHz),
                        v->HasTransmit() ? FormatFrequency(v->TxMHz) : QString(),
                        CsvField(v->DecodeTone), CsvField(v->EncodeTone)} +
            ChoicesCsv(*v);
        lines.append(fields.join(QLatin1Char(',')));
    }
    // Every line, including the last, ends in CRLF, and the text is UTF-8.
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

ImportResult ImportJson(const QByteArray& json, const ImportOptions& options,
                        const TMacList& models) {
    ChannelImporter importer(models);
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    // The parser reports a byte offset, which LineOfOffset turns into a line number for the
    // message.
    if (parseError.error != QJsonParseError::NoError) {
        importer.Fail(QStringLiteral("line %1: %2")
                          .arg(LineOfOffset(json, parseError.offset))
                          .arg(parseError.errorString()));
        return importer.Finish();
    }
    if (!document.isObject()) {
        importer.Fail(QStringLiteral("line 1: the file must hold one JSON object"));
        return importer.Finish();
    }
    const QJsonObject root = document.object();
    // A missing model or band reads as empty text and reaches Begin together with the options.
    if (!importer.Begin(root.value(QStringLiteral("model")).toString(),
                        root.value(QStringLiteral("band")).toString(), options)) {
        return importer.Finish();
    }
    // A file without channels is allowed and imports none; any other non-array value fails.
    const QJsonValue channels = root.value(QStringLiteral("channels"));
    if (!channels.isUndefined() && !channels.isArray()) {
        importer.Fail(QStringLiteral("channels: must be an array"));
        return importer.Finish();
    }
    const QJsonArray list = channels.toArray();
    // Channels are read in file order, and the first failing one ends the import.
    for (int i = 0; i < list.size(); ++i) {
        if (!ReadChannelObject(list[i], i, importer)) {
            return importer.Finish();
        }
    }
    // The message is read only when the functions were taken, so the first failure is the last
    // one.
    if (ReadFunctions(root.value(QStringLiteral("functions")), importer)) {
        ReadMessage(root.value(QStringLiteral("message")), importer);
    }
    return importer.Finish();
}

ImportResult ImportCsv(const QByteArray& csv, const ImportOptions& options,
                       const TMacList& models) {
    ChannelImporter importer(models);
    const std::vector<CsvRow> rows = ReadCsv(csv);
    // The header must be the first row and match CsvHeader ignoring case; an empty file fails the
    // same way.
    if (rows.empty() ||
        rows.front().fields.join(QLatin1Char(',')).compare(CsvHeader(), Qt::CaseInsensitive) != 0) {
        importer.Fail(QStringLiteral("line 1: the header must read %1").arg(CsvHeader()));
        return importer.Finish();
    }
    // A CSV names no model or band of its own, so Begin gets empty texts and only the options can
    // choose them.
    if (!importer.Begin(QString(), QString(), options)) {
        return importer.Finish();
    }
    for (size_t r = 1; r < rows.size(); ++r) {
        const CsvRow& row = rows[r];
        RawChannel raw;
        raw.where = QStringLiteral("line %1").arg(row.line);
        // A row must have exactly 10 fields: the five fixed columns, then the choice columns
        // starting at index 5.
        if (row.fields.size() != 10) {
            importer.Fail(QStringLiteral("%1: %2 fields; a row has 10")
                              .arg(raw.where)
                              .arg(row.fields.size()));
            return importer.Finish();
        }
        bool numbered = false;
        // The number may have surrounding blanks, but anything that is not a whole number, such as
        // 1.5, ends the import.
        raw.channel = row.fields[0].trimmed().toInt(&numbered);
        if (!numbered) {
            importer.Fail(
                QStringLiteral("%1: '%2' is not a channel number").arg(raw.where, row.fields[0]));
            return importer.Finish();
        }
        raw.where += QStringLiteral(", channel %1").arg(raw.channel);
        // Frequencies reach the importer untrimmed, while the tones are trimmed here.
        raw.rx = row.fields[1];
        raw.tx = row.fields[2];
        raw.decode = row.fields[3].trimmed();
        raw.encode = row.fields[4].trimmed();
        for (size_t i = 0; i < raw.choices.size(); ++i) {
            const QStringList words = CsvWords(ChannelChoices()[i]);
            const auto index = WordIndex(words, row.fields[5 + i]);
            if (!index) {
                importer.Fail(QStringLiteral("%1: '%2' is not one of %3")
                                  .arg(raw.where, row.fields[5 + i], words.join(QLatin1Char('/'))));
                return importer.Finish();
            }
            raw.choices[i] = *index;
        }
        // A channel the importer refuses ends the import at that row.
        if (!importer.AddChannel(raw)) {
            return importer.Finish();
        }
    }
    return importer.Finish();
}
