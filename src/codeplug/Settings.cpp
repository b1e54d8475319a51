/*
 * Default values, range repair and the name table of the function settings, plus the default test
 * frequency pairs and the characters allowed in message lines. kFunFields lets exchange formats
 * reach each TFun field by name together with its largest storable value. ValidateRanges repairs
 * records read from a radio; FunForDialog applies it before showing a record.
 */
#include "Settings.h"

// Entries follow TFun's declared order. Only BattSave and BeepTone are limited to 1; every other
// field may carry up to 255.
const std::array<TFunField, 15> kFunFields = {{
    {"BattSave", &TFun::BattSave, 1},
    {"BeepTone", &TFun::BeepTone, 1},
    {"Squelch", &TFun::Squelch, 255},
    {"SideKey", &TFun::SideKey, 255},
    {"TxTimeout", &TFun::TxTimeout, 255},
    {"VoxFun", &TFun::VoxFun, 255},
    {"VoxInhibit", &TFun::VoxInhibit, 255},
    {"VoxLevel", &TFun::VoxLevel, 255},
    {"Voice", &TFun::Voice, 255},
    {"ScanSwitch", &TFun::ScanSwitch, 255},
    {"VoicePrompt", &TFun::VoicePrompt, 255},
    {"VolHighInhibit", &TFun::VolHighInhibit, 255},
    {"VolLowInhibit", &TFun::VolLowInhibit, 255},
    {"RxAlarm", &TFun::RxAlarm, 255},
    {"FmRadio", &TFun::FmRadio, 255},
}};

// TFun's constructor calls this, so a freshly built record already holds these values.
void TFun::ResetDefaults() {
    BattSave = 1;
    BeepTone = 1;
    Squelch = 5;
    SideKey = 1;
    TxTimeout = 6;
    VoxFun = 0;
    VoxInhibit = 0;
    VoxLevel = 4;
    Voice = 1;
    ScanSwitch = 1;
    VoicePrompt = 1;
    VolHighInhibit = 1;
    VolLowInhibit = 1;
    RxAlarm = 0;
    FmRadio = 1;
}

namespace {

void KeepInRange(int& value, int low, int high, int fallback) {
    // Both bounds are inclusive. An out-of-range value is replaced, not clamped: Squelch 12
    // becomes 5, not 9.
    if (value < low || value > high) {
        value = fallback;
    }
}

}  // namespace

void TFun::ValidateRanges() {
    // On/off fields keep only their lowest bit: 3 becomes 1, 2 becomes 0.
    for (int* onOff : {&BattSave, &BeepTone, &VoxFun, &VoxInhibit, &Voice, &ScanSwitch,
                       &VoicePrompt, &VolHighInhibit, &VolLowInhibit, &RxAlarm, &FmRadio}) {
        *onOff &= 1;
    }
    KeepInRange(Squelch, 0, 9, 5);
    // SideKey keeps 4 and 5 even though its box lists four items; ShowFunValue shows them as an
    // extra item. Note that the fallback here is 0, while the default is 1.
    KeepInRange(SideKey, 0, 5, 0);
    KeepInRange(TxTimeout, 0, 10, 6);
    KeepInRange(VoxLevel, 0, 4, 4);
}

void TTestFre::ResetDefaults() {
    // Only the first six of the sixteen pairs have defaults.
    const char* defaults[][2] = {
        {"460.05000", "460.10000"}, {"440.05000", "440.10000"}, {"479.95000", "479.90000"},
        {"460.00000", "460.00000"}, {"460.20000", "460.20000"}, {"460.40000", "460.40000"},
    };
    for (int i = 0; i < kPairs; ++i) {
        // Pairs past the table get empty texts, so a reset also clears pairs the person filled in.
        const bool hasDefault = i < int(std::size(defaults));
        RxFreq[i] = hasDefault ? QString::fromLatin1(defaults[i][0]) : QString();
        TxFreq[i] = hasDefault ? QString::fromLatin1(defaults[i][1]) : QString();
    }
}

QString MessageCharacters() {
    // The leading space counts as an allowed character.
    return QStringLiteral(" 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
}
