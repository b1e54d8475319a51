#pragma once

#include <QString>
#include <array>
#include <optional>

#include "image/Codeplug.h"
#include "image/TextFormats.h"

class TMacList;

// One channel as an input file gives it, before any check.
struct RawChannel {
    QString where;  // "line 4" or "channel 4", for the messages
    int channel = 0;
    QString rx;
    QString tx;  // empty: receive only
    QString decode;
    QString encode;
    std::array<int, 5> choices = DefaultChoices();  // in the order of ChannelChoices()

    static std::array<int, 5> DefaultChoices();
};

// Builds a codeplug from the channels of an input file, every value through the checks of a
// value typed into the channel grid, and notes each value the checks changed.
class ChannelImporter {
  public:
    explicit ChannelImporter(const TMacList& models) : models_(models) {}

    // The model and band of the file, unless the options name others.
    bool Begin(const QString& modelName, const QString& bandText, const ImportOptions& options);
    bool AddChannel(const RawChannel& raw);
    Codeplug& Current() { return *result_.codeplug; }
    int ChannelCount() const { return int(result_.codeplug->channels.size()); }
    void Note(const QString& note) { result_.notes.append(note); }
    bool Fail(const QString& error);
    ImportResult Finish() { return std::move(result_); }

  private:
    std::optional<double> CheckedFrequency(const RawChannel& raw, const QString& field,
                                           const QString& text);
    QString CheckedTone(const RawChannel& raw, const QString& field, const QString& text);

    const TMacList& models_;
    FrequencyLimits limits_;
    ImportResult result_;
};
