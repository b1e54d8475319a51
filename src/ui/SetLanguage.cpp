/*
 * Lets the person pick the program's language from a combo box filled by ListLanguages, with a
 * hidden list holding the matching language names in the same order. OK passes the chosen index
 * and those names to ChooseLanguage, and keeps its result for LanguageChanged.
 */
#include "SetLanguage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>

#include "core/Globals.h"
#include "core/Language.h"
#include "ui/MessageBoxes.h"
#include "ui/Tags.h"
#include "ui/TranslateForm.h"

TfSetLanguage::TfSetLanguage(QWidget* parent) : QDialog(parent) {
    Named(this, "fSetLanguage");
    setWindowTitle(QStringLiteral("语言设置"));
    setWindowFlags(kFixedDialogFlags);
    auto* lbName = Named(new QLabel(QStringLiteral("语言模式："), this), "lbName");
    cbLanguage_ = Named(new QComboBox(this), "cbLanguage", kTagNoTranslation);
    cbLanguage_->setMinimumWidth(160);
    Language_ = Named(new QListWidget(this), "Language");
    // The list is never shown; it only carries the names at the same indexes as the combo box
    // entries.
    Language_->hide();

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->addWidget(lbName, 0, 0, Qt::AlignRight);
    layout->addWidget(cbLanguage_, 0, 1);
    layout->addLayout(OkCancelButtons(this, [this] { btnOkClick(); }), 1, 0, 1, 2);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    KeepCaptionWhole(this);

    QStringList displayNames;
    QStringList languageNames;
    ListLanguages(displayNames, languageNames);
    cbLanguage_->addItems(displayNames);
    Language_->addItems(languageNames);
    TranslateOnOpen(this, false);
    // The stored LanguageIndex is taken as an index into the display names, so both lists must
    // keep the order ListLanguages gives them.
    cbLanguage_->setCurrentIndex(App().all.LanguageIndex);
}

void TfSetLanguage::btnOkClick() {
    QStringList names;
    for (int n = 0; n < Language_->count(); ++n) {
        names.append(Language_->item(n)->text());
    }
    languageChanged_ = ChooseLanguage(cbLanguage_->currentIndex(), names);
    accept();
}
