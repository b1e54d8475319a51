/*
 * Holds the one table that ties each of a channel's five two-way choices to its field in
 * ChannelValues, its grid column, its bit in the record's flags byte, and its JSON key, CSV title,
 * CSV words and built-in texts. Other code walks ChannelChoices() to fill, read and render choice
 * cells, so adding a choice here reaches all of them. BuiltInChoiceTexts looks an entry up by grid
 * column.
 */
#include "ChannelChoices.h"

#include "codeplug/ChannelTable.h"

const std::array<ChannelChoice, 5>& ChannelChoices() {
    // For scan add, beat shift and busy lock item 0 is "yes" and item 1 is "no".
    static const std::array<ChannelChoice, 5> choices{{
        {&ChannelValues::Power, kColPower, 3, "power", "Power", {"Low", "High"}, {"低", "高"}},
        {&ChannelValues::Bandwidth,
         kColBandwidth,
         2,
         "bandwidth",
         "Bandwidth",
         {"Wide", "Narrow"},
         {"宽带", "窄带"}},
        {&ChannelValues::ScanAdd,
         kColScanAdd,
         4,
         "scan_add",
         "ScanAdd",
         {"Yes", "No"},
         {"有", "无"}},
        {&ChannelValues::BeatShift,
         kColBeatShift,
         1,
         "beat_shift",
         "BeatShift",
         {"Yes", "No"},
         {"有", "无"}},
        {&ChannelValues::BusyLock,
         kColBusyLock,
         0,
         "busy_lock",
         "BusyLock",
         {"Yes", "No"},
         {"有", "无"}},
    }};
    return choices;
}

// The scan is linear over the five entries; the first entry with that column wins.
QStringList BuiltInChoiceTexts(int column) {
    for (const ChannelChoice& choice : ChannelChoices()) {
        if (choice.column == column) {
            return {QString::fromUtf8(choice.builtInTexts[0]),
                    QString::fromUtf8(choice.builtInTexts[1])};
        }
    }
    // An empty list for any column that is no choice column, such as the frequency or tone
    // columns.
    return {};
}
