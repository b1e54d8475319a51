/*
 * Tables of the function dialog's boxes and switches, each tied to a TFun field through a member
 * pointer, with helpers that move values between a record and a box. A dialog works on
 * FunForDialog's copy. It fills each box with ShowFunValue and reads the box back with FunValueOf.
 */
#include "FunctionBoxes.h"

const std::array<FunBox, 8>& FunBoxes() {
    // A function-local static is built on the first call, so the returned reference stays valid
    // for the rest of the run. In each entry the item index is the stored value.
    static const std::array<FunBox, 8> boxes{{
        {"cbSQvelch",
         "静噪级别",
         &TFun::Squelch,
         ItemTranslation::None,
         {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {"cbMonikey",
         "侧键选择",
         &TFun::SideKey,
         ItemTranslation::All,
         {"关", "瞬时监听", "高/低功率", "报警功能"}},
        {"cbTxTimeout",
         "发射超时",
         &TFun::TxTimeout,
         ItemTranslation::FirstOnly,
         {"关", "30", "60", "90", "120", "150", "180", "210", "240", "270", "300"}},
        {"cxScan", "扫描开关", &TFun::ScanSwitch, ItemTranslation::All, {"关", "开"}},
        {"cxWaveof", "语音开关", &TFun::VoicePrompt, ItemTranslation::All, {"关", "开"}},
        {"cbVoice", "语音选择", &TFun::Voice, ItemTranslation::All, {"英文", "中文"}},
        {"cxAlt", "接收报警", &TFun::RxAlarm, ItemTranslation::All, {"关", "开"}},
        {"cxFM", "收音机", &TFun::FmRadio, ItemTranslation::All, {"禁用", "开启"}},
    }};
    return boxes;
}

const std::array<FunSwitch, 4>& FunSwitches() {
    static const std::array<FunSwitch, 4> switches{{
        {"cbBattSave", "省电功能", &TFun::BattSave},
        {"cbBeepTone", "提示音", &TFun::BeepTone},
        {"cbVolhigh", "高电禁止发射", &TFun::VolHighInhibit},
        {"cbVolLow", "低电禁止发射", &TFun::VolLowInhibit},
    }};
    return switches;
}

const FunSwitch kVoxFunSwitch{"chVoxFun", "VOX功能", &TFun::VoxFun};
const FunSwitch kVoxInhibitSwitch{"chVoxInhibit", "接收时禁止VOX", &TFun::VoxInhibit};

TFun FunForDialog(const TFun& fun) {
    // Works on a copy; the caller's record keeps any out-of-range values.
    TFun shown = fun;
    shown.ValidateRanges();
    return shown;
}

FunBoxShown ShowFunValue(const QStringList& items, int value) {
    // A known value selects its own item. Otherwise, with four items and value 5, the list grows
    // to five items ending in "5", and item 4 is selected.
    if (value < items.size()) {
        return {items, value};
    }
    return {items + QStringList{QString::number(value)}, int(items.size())};
}

int FunValueOf(int itemCount, int selected, int value) {
    // While the appended item (index itemCount) is chosen, the stored value comes back unchanged,
    // so OK keeps a value the box has no item for.
    return selected < itemCount ? selected : value;
}

QString FunBoxLabelName(int n) {
    // Boxes count from 0 but labels from 1: box 0 has label "Label1".
    return QStringLiteral("Label%1").arg(n + 1);
}
