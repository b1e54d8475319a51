/*
 * Builds the model and band dialog from two combo boxes: ModelChoice fills the models, and
 * BandChoice refills the bands whenever the model changes. OK only records confirmed_ before
 * accepting, and the caller reads the choosers.
 */
#include "Model.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include "core/Globals.h"
#include "image/ModelChange.h"
#include "ui/MessageBoxes.h"
#include "ui/Tags.h"
#include "ui/TranslateForm.h"

namespace {

void Fill(QComboBox* box, const Choice& choice) {
    // Cleared first so no entries from the previous model's bands remain.
    box->clear();
    box->addItems(choice.items);
    box->setCurrentIndex(choice.selected);
}

}  // namespace

TfModel::TfModel(QWidget* parent) : QDialog(parent) {
    Named(this, "fModel");
    setWindowTitle(QStringLiteral("机型选择"));
    setWindowFlags(kFixedDialogFlags);
    auto* Label1 = Named(new QLabel(QStringLiteral("机型："), this), "Label1");
    auto* Label2 = Named(new QLabel(QStringLiteral("频段："), this), "Label2");
    cbCopmut_ = Named(new QComboBox(this), "cbCopmut", kTagNoTranslation);
    cbPd_ = Named(new QComboBox(this), "cbPd", kTagNoTranslation);
    for (QComboBox* box : {cbCopmut_, cbPd_}) {
        box->setMinimumWidth(160);
    }

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->addWidget(Label1, 0, 0, Qt::AlignRight);
    layout->addWidget(cbCopmut_, 0, 1);
    layout->addWidget(Label2, 1, 0, Qt::AlignRight);
    layout->addWidget(cbPd_, 1, 1);
    layout->addLayout(OkCancelButtons(this, [this] { btnOkClick(); }), 2, 0, 1, 2);
    // The dialog is held at the layout's size hint, which the caption spacer added by
    // KeepCaptionWhole can widen.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    KeepCaptionWhole(this);

    TranslateOnOpen(this, false);
    Fill(cbCopmut_, ModelChoice());
    // It opens on the current band, not the model's default, where the model has that band.
    const Choice bands = BandChoice(cbCopmut_->currentText());
    Fill(cbPd_, {bands.items, PositionOrFirst(bands.items, App().all.BandText)});
    // Connected only after both boxes are filled; otherwise filling the model box would call
    // cbCopmutChange and replace the current band chosen above with the model's default.
    connect(cbCopmut_, &QComboBox::currentIndexChanged, this, &TfModel::cbCopmutChange);
}

void TfModel::cbCopmutChange() {
    // Any model change resets the band list to that model's own default selection.
    Fill(cbPd_, BandChoice(cbCopmut_->currentText()));
}

void TfModel::btnOkClick() {
    confirmed_ = true;
    accept();
}
