/*
 * About box built with Chinese texts and then translated by TranslateForm. Hidden labels carry
 * texts that are read only after translation: the date pattern and the three warning lines, which
 * end up in the read-only memo. A mouse press that reaches the dialog rejects it.
 */
#include "FrmAbout.h"

#include <QDate>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "core/Globals.h"
#include "ui/MessageBoxes.h"
#include "ui/Tags.h"
#include "ui/TranslateForm.h"

namespace {

// Parses the build date macro as an ISO date. A string that does not parse gives an invalid QDate,
// whose toString is empty.
QDate BuildDate() {
    return QDate::fromString(QStringLiteral(XKM_BUILD_DATE), Qt::ISODate);
}

}  // namespace

QString ProgramVersion() {
    return QStringLiteral(XKM_VERSION);
}

TfFrmAbout::TfFrmAbout(QWidget* parent) : QDialog(parent) {
    Named(this, "fFrmAbout");
    setWindowFlags(kFixedDialogFlags);
    setFont(DialogFont());
    auto label = [this](const char* name, const QString& text, QWidget* owner) {
        return Named(new QLabel(text, owner), name);
    };
    auto* ImApp = Named(new QLabel(this), "ImApp");
    ImApp->setPixmap(QIcon(QStringLiteral(":/icon")).pixmap(32, 32));
    // A press on the icon is not handed up to the dialog, so it does not reach mousePressEvent and
    // close the box.
    ImApp->setAttribute(Qt::WA_NoMousePropagation);
    auto* Label1 = label("Label1", QStringLiteral("XKM用户编程软件"), this);
    auto* Label2 = label("Label2", QStringLiteral("版本："), this);
    auto* Label3 = label("Label3", QStringLiteral("日期："), this);
    // Holds the pattern of the date, so that each language writes it its own way.
    auto* lDateFormat = label("lDateFormat", QStringLiteral("yyyy年M月d日"), this);
    lDateFormat->hide();
    auto* Label8 = label("Label8", QStringLiteral("版权所有 © 2026"), this);
    auto* Label4 = label("Label4", QStringLiteral("XKM 无线电通信设备有限公司"), this);
    auto* Label9 = label("Label9", QStringLiteral("保留所有权利。"), this);
    Memo1_ = Named(new QPlainTextEdit(this), "Memo1");
    Memo1_->setReadOnly(true);
    Memo1_->setFixedSize(398, 125);
    auto* Panel1 = Named(new QWidget(this), "Panel1");
    // Panel1 is never shown; its labels only carry the warning texts through translation into
    // Memo1_.
    Panel1->hide();
    auto* Label5 = label("Label5", QStringLiteral("警告："), Panel1);
    auto* Label6 =
        label("Label6", QStringLiteral("本计算机程序受著作权法和国际条约保护。"), Panel1);
    auto* Label7 = label("Label7",
                         QStringLiteral("未经授权擅自复制、传播或修改本程序的全部或部分，"
                                        "将受到民事和刑事制裁。"),
                         Panel1);

    // Translation must come before the reads below, so the version, date and memo are built from
    // translated texts.
    TranslateForm(this, App().all.LanguageName, false);
    setWindowTitle(App().all.AppTitle);
    Label2->setText(Label2->text() + QLatin1Char(' ') + ProgramVersion());
    Label3->setText(Label3->text() + QLatin1Char(' ') + BuildDate().toString(lDateFormat->text()));
    // The empty entry puts a blank line between the second and third warning lines.
    Memo1_->setPlainText(
        QStringList{Label5->text(), Label6->text(), QString(), Label7->text()}.join('\n'));

    auto* texts = new QVBoxLayout;
    for (QLabel* line : {Label1, Label2, Label3, Label8, Label4, Label9}) {
        texts->addWidget(line);
    }
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(5, 12, 5, 5);
    layout->setHorizontalSpacing(16);
    layout->addWidget(ImApp, 0, 0, Qt::AlignTop | Qt::AlignHCenter);
    layout->addLayout(texts, 0, 1);
    layout->addWidget(Memo1_, 1, 0, 1, 2);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    KeepCaptionWhole(this);
}

// The base handler runs first; any press that reaches the dialog then closes it as Cancel.
void TfFrmAbout::mousePressEvent(QMouseEvent* event) {
    QDialog::mousePressEvent(event);
    reject();
}
