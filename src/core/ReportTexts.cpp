/*
 * Supplies the report's texts in the current language. Each text has a built-in version and, when
 * a language other than the first is chosen, is looked up in that language's file under the
 * section of the window that shows it. ReportTexts opens the file once, when it is built. Header
 * fills the header row, and ApplyToChannelTable puts translated column titles and choice words
 * into a channel table. FunctionView answers FunctionSettingsView's questions from a function
 * record, with controls named by their component names.
 */
#include "ReportTexts.h"

#include "codeplug/ChannelTable.h"
#include "codeplug/FunctionBoxes.h"
#include "core/Globals.h"
#include "core/Language.h"

namespace {

// Gives the index into FunBoxes, or -1 when no box has the name.
int BoxPosition(const QString& control) {
    for (size_t n = 0; n < FunBoxes().size(); ++n) {
        if (control == QLatin1String(FunBoxes()[n].name)) {
            return int(n);
        }
    }
    return -1;
}

// Searches the main switch list first, then the two VOX switches, which are not in it; gives
// nullptr when neither has the name.
const FunSwitch* SwitchNamed(const QString& control) {
    for (const FunSwitch& fun : FunSwitches()) {
        if (control == QLatin1String(fun.name)) {
            return &fun;
        }
    }
    for (const FunSwitch* fun : {&kVoxFunSwitch, &kVoxInhibitSwitch}) {
        if (control == QLatin1String(fun->name)) {
            return fun;
        }
    }
    return nullptr;
}

QString Caption(const QString& name) {
    return name + QStringLiteral(".Caption");
}

// Item keys look like "cbfsgl.2": the control name, a dot, and the item number.
QString Item(const QString& name, int n) {
    return QStringLiteral("%1.%2").arg(name).arg(n);
}

}  // namespace

// Index 0 is the built-in language, so the file is never read then, though it is opened in either
// case.
ReportTexts::ReportTexts()
    : translated_(App().all.LanguageIndex > 0),
      file_(LanguageFilePath(App().all.AppPath, App().all.LanguageName)) {}

QString ReportTexts::Read(const char* window, const QString& key, const QString& builtIn) const {
    return translated_ ? file_.ReadString(QString::fromLatin1(window), key, builtIn) : builtIn;
}

ReportHeaderTexts ReportTexts::Header() const {
    const TALL& all = App().all;
    // The title is the main window's caption, which a language file translates.
    return {Read("fMainFrm", Caption(QStringLiteral("fMainFrm")), all.AppTitle),
            Read("fMainFrm", Caption(QStringLiteral("lMode")), QStringLiteral("机型：")),
            all.ModelName,
            Read("fMainFrm", Caption(QStringLiteral("Label4")), QStringLiteral("频率：")),
            all.BandText};
}

void ReportTexts::ApplyToChannelTable(TChannelTable& table) const {
    QStringList columnText = DefaultColumnText();
    for (int n = 0; n < columnText.size(); ++n) {
        // Column titles are keys BColText.0, BColText.1 and so on, each falling back to its
        // default title.
        columnText[n] = Read("fChInfo", Item(QStringLiteral("BColText"), n), columnText[n]);
    }
    table.SetColumnText(columnText);
    auto items = [this](const char* box, QStringList texts) {
        for (int n = 0; n < texts.size(); ++n) {
            texts[n] = Read("fChInfo", Item(QString::fromLatin1(box), n), texts[n]);
        }
        return texts;
    };
    ChoiceTexts choices;
    // The none word is read from item 0 of cbQT, not from a key of its own.
    choices.noneWord = Read("fChInfo", Item(QStringLiteral("cbQT"), 0), choices.noneWord);
    choices.power = items("cbfsgl", choices.power);
    choices.bandwidth = items("cbkz", choices.bandwidth);
    choices.yesNo = items("cbHave", choices.yesNo);
    table.SetChoices(choices);
}

// fun_ holds FunForDialog's result, and every read below uses it, not the record passed in.
ReportTexts::FunctionView::FunctionView(const ReportTexts& texts, const TFun& fun)
    : texts_(texts), fun_(FunForDialog(fun)) {}

QString ReportTexts::FunctionView::Caption() const {
    return texts_.Read("fBFunSet", ::Caption(QStringLiteral("fBFunSet")),
                       QStringLiteral("功能设置"));
}

// Tries switches first, then boxes through their label's name; any other name gets the VOX level
// label.
QString ReportTexts::FunctionView::LabelOf(const QString& control) const {
    if (const FunSwitch* fun = SwitchNamed(control)) {
        return texts_.Read("fBFunSet", ::Caption(control), QString::fromUtf8(fun->caption));
    }
    if (const int position = BoxPosition(control); position >= 0) {
        return texts_.Read("fBFunSet", ::Caption(FunBoxLabelName(position)),
                           QString::fromUtf8(FunBoxes()[position].label));
    }
    return texts_.Read("fBFunSet", ::Caption(QString::fromLatin1(kVoxLevelLabelName)),
                       QString::fromUtf8(kVoxLevelLabel));
}

QString ReportTexts::FunctionView::ShownText(const QString& control) const {
    const int position = BoxPosition(control);
    // For a name that is not a box, the VOX level gives its shown number and any other name gives
    // an empty text.
    if (position < 0) {
        return control == QLatin1String(kVoxLevelName)
                   ? QString::number(VoxLevelShown(fun_.VoxLevel))
                   : QString();
    }
    const FunBox& box = FunBoxes()[position];
    QStringList items;
    for (const char* item : box.items) {
        const int n = int(items.size());
        // A box translates all of its items, only item 0, or none, each translated item keyed by
        // control and item number.
        const bool translates = box.translation == ItemTranslation::All ||
                                (box.translation == ItemTranslation::FirstOnly && n == 0);
        items.append(translates ? texts_.Read("fBFunSet", Item(control, n), QString::fromUtf8(item))
                                : QString::fromUtf8(item));
    }
    const FunBoxShown shown = ShowFunValue(items, fun_.*box.field);
    // value() gives an empty text when the selection is out of range, as with -1.
    return shown.items.value(shown.selected);
}

bool ReportTexts::FunctionView::IsChecked(const QString& control) const {
    const FunSwitch* fun = SwitchNamed(control);
    // Only a field value of exactly 1 counts as checked, and an unknown name is unchecked.
    return fun && fun_.*fun->field == 1;
}
