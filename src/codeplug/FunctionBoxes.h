#pragma once

#include <QStringList>
#include <array>
#include <vector>

#include "codeplug/Settings.h"

// The controls of the function settings dialog and the fields of TFun they edit. The names
// are the controls' component names, and so the keys of the language files.

// How a language file may change a box's items.
enum class ItemTranslation { All, None, FirstOnly };

// A fixed-list box: item n stands for the stored value n.
struct FunBox {
    const char* name;
    const char* label;  // built-in caption of the label before it
    int TFun::*field;
    ItemTranslation translation;
    std::vector<const char*> items;  // built-in texts
};
const std::array<FunBox, 8>& FunBoxes();
// The component name of the label before box n (from 0) of the table.
QString FunBoxLabelName(int n);

// The VOX gain level's spin box, and the label before it.
constexpr char kVoxLevelName[] = "seVoxLevel";
constexpr char kVoxLevelLabelName[] = "Label9";
constexpr char kVoxLevelLabel[] = "VOX增益电平";

// A check box: checked stores 1, unchecked 0.
struct FunSwitch {
    const char* name;
    const char* caption;
    int TFun::*field;
};
// The four switches beside the VOX group; the VOX function and VOX-while-receiving switches
// live in the VOX group.
const std::array<FunSwitch, 4>& FunSwitches();
extern const FunSwitch kVoxFunSwitch;
extern const FunSwitch kVoxInhibitSwitch;

// The record as the dialog shows it: every field brought into its domain, so that OK never
// writes a value the record cannot hold.
TFun FunForDialog(const TFun& fun);

// What a box shows for a stored value. A value the box has no item for (a SideKey of 4 or 5
// read from a radio) gets one more item naming the number, chosen.
struct FunBoxShown {
    QStringList items;
    int selected = 0;
};
FunBoxShown ShowFunValue(const QStringList& items, int value);
// The value a box gives back: the chosen item, or `value` while its extra item is chosen.
int FunValueOf(int itemCount, int selected, int value);

// The VOX gain level is stored 0 to 4 and shown 1 to 5.
constexpr int kVoxLevelShownMin = 1;
constexpr int kVoxLevelShownMax = 5;
inline int VoxLevelShown(int stored) {
    return stored + 1;
}
inline int VoxLevelStored(int shown) {
    return shown - 1;
}
