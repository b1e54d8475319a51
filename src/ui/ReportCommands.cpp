/*
 * Builds the channel report from what the windows show and sends it to a printer, a preview window
 * or a PDF file. PrepareReport reads the main window's captions, a function settings dialog that
 * is created and loaded but never shown, and the channel table. It fills the shared report tables
 * and lays them out as pages. Print, preview and PDF then all paint those same pages, and
 * DialogView lets the report read the dialog's texts by control name.
 */
#include "ReportCommands.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QSpinBox>
#include <QToolBar>
#include <algorithm>

#include "core/Globals.h"
#include "core/MessageBox.h"
#include "core/SystemAccess.h"
#include "print/ReportPainter.h"
#include "ui/BFunSet.h"

namespace {

// The function settings dialog as it shows the record: its own captions and item texts.
class DialogView : public FunctionSettingsView {
  public:
    explicit DialogView(const TfBFunSet& dialog) : dialog_(dialog) {}

    QString Caption() const override { return dialog_.windowTitle(); }

    QString LabelOf(const QString& control) const override {
        // A checkbox carries its own caption, and other controls take the text of the label whose
        // buddy they are; a control that is not found gets no label.
        const QWidget* widget = Control(control);
        if (const auto* check = qobject_cast<const QCheckBox*>(widget)) {
            return check->text();
        }
        for (const QLabel* label : dialog_.findChildren<QLabel*>()) {
            if (widget && label->buddy() == widget) {
                return label->text();
            }
        }
        return {};
    }

    QString ShownText(const QString& control) const override {
        const QWidget* widget = Control(control);
        if (const auto* box = qobject_cast<const QComboBox*>(widget)) {
            return box->currentText();
        }
        const auto* spin = qobject_cast<const QSpinBox*>(widget);
        // Any control other than a combo box or a spin box shows no text.
        return spin ? spin->text() : QString();
    }

    bool IsChecked(const QString& control) const override {
        const auto* check = qobject_cast<const QCheckBox*>(Control(control));
        return check && check->isChecked();
    }

  private:
    const QWidget* Control(const QString& name) const { return dialog_.findChild<QWidget*>(name); }

    const TfBFunSet& dialog_;
};

QString MainWindowCaption(QWidget* mainWindow, const char* name, const QString& builtIn) {
    // The built-in text is used when there is no main window or no label of that name.
    const auto* label = mainWindow ? mainWindow->findChild<QLabel*>(QLatin1String(name)) : nullptr;
    return label ? label->text() : builtIn;
}

// The pages the person chose in the print dialog; false when the printer took none.
bool PaintChosenPages(const QList<ReportPage>& pages, QPrinter& printer) {
    QList<ReportPage> chosen = pages;
    // Only a page range with a set first page narrows the list. With 5 pages and a range of 4 to
    // 9, first is 4 and last is clamped to 5, so pages 4 and 5 print. A range of 7 to 9 gives
    // first 5 and last 5, so only the last page prints.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        const int first = std::min(printer.fromPage(), int(pages.size()));
        const int last = std::clamp(printer.toPage(), first, int(pages.size()));
        chosen = pages.mid(first - 1, last - first + 1);
    }
    return PaintReport(chosen, printer);
}

void SavePagesAsPdf(const QList<ReportPage>& pages) {
    const QString path =
        ChooseFileToSave(QStringLiteral("PDF(*.pdf)|*.pdf"), QStringLiteral("pdf"));
    // An empty path writes nothing.
    if (path.isEmpty()) {
        return;
    }
    QString error;
    if (!WriteReportPdf(pages, path, &error)) {
        ShowMessageBox(App().language.Confirmation, QStringLiteral("%1: %2").arg(path, error),
                       kNotice);
    }
}

// The text of a main window's menu entry, without its mnemonic ("(&D)" or "&") and the dots.
QString EntryText(QWidget* mainWindow, const char* entry, const QString& fallback) {
    // For example, "Print Pre&view..." becomes "Print Preview", and "报表(&D)" becomes "报表".
    static const QRegularExpression mnemonic(QStringLiteral("\\(&.\\)|&|\\.\\.\\.$"));
    const auto* action =
        mainWindow ? mainWindow->findChild<QAction*>(QLatin1String(entry)) : nullptr;
    return action ? action->text().remove(mnemonic) : fallback;
}

}  // namespace

TReportTables& ReportData() {
    static TReportTables tables;
    return tables;
}

QList<ReportPage> PrepareReport(QWidget* mainWindow) {
    const TALL& all = App().all;
    const ReportHeaderTexts header{
        all.AppTitle, MainWindowCaption(mainWindow, "lMode", QStringLiteral("机型：")),
        all.ModelName, MainWindowCaption(mainWindow, "Label4", QStringLiteral("频率：")),
        MainWindowCaption(mainWindow, "stFreq", all.BandText)};
    // Loaded as when it opens, and never shown.
    TfBFunSet functions(nullptr);
    functions.LoadSettings();
    // DialogView holds a reference to `functions`, which lives only to the end of this function,
    // so the view must not be kept past this call.
    FillReportTables(ReportData(), header, DialogView(functions), App().ChannelTable,
                     App().language);
    return LayOutReport(ReportData(), Now());
}

void PrintReport(QWidget* mainWindow, bool preview) {
    // The pages are laid out once, before any dialog opens, so the preview, its PDF button and the
    // printer all use the same pages.
    const QList<ReportPage> pages = PrepareReport(mainWindow);
    QPrinter printer(QPrinter::HighResolution);
    SetUpReportPage(printer);
    if (preview) {
        QPrintPreviewDialog dialog(&printer, mainWindow);
        dialog.setWindowTitle(EntryText(mainWindow, "V2", dialog.windowTitle()));
        if (mainWindow) {
            dialog.resize(mainWindow->size() * 0.9);  // a page at a readable size
        }
        // The preview repaints through paintRequested whenever it needs the pages, using the range
        // of its own printer. The lambda borrows `pages`, which outlives the modal dialog.
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                         [&pages](QPrinter* target) { PaintChosenPages(pages, *target); });
        // The PDF action goes on the preview's own toolbar; if no toolbar is found, the preview
        // has no PDF button.
        if (auto* bar = dialog.findChild<QToolBar*>()) {
            bar->addSeparator();
            bar->addAction(EntryText(mainWindow, kReportPdfEntry, QStringLiteral("PDF")), &dialog,
                           [&pages] { SavePagesAsPdf(pages); });
        }
        dialog.exec();
        return;
    }
    QPrintDialog dialog(&printer, mainWindow);
    // The range offered runs from 1 to the page count, which keeps PaintChosenPages' clamping
    // within the list.
    dialog.setMinMax(1, int(pages.size()));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    // A cancelled dialog prints nothing and shows no message; the notice appears only when the
    // printer took no pages.
    if (dialog.exec() == QDialog::Accepted && !PaintChosenPages(pages, printer)) {
        ShowMessageBox(
            App().language.Confirmation,
            QStringLiteral("The printer %1 did not take the report; nothing was printed.")
                .arg(printer.printerName()),
            kNotice);
    }
}

void SaveReportPdf(QWidget* mainWindow) {
    SavePagesAsPdf(PrepareReport(mainWindow));
}
