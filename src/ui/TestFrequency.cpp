/*
 * Edits the test receive and transmit frequencies in a grid with one titles row and one row per
 * pair, filled from the program's test frequencies. Each edited cell passes through the delegate,
 * which runs EnterTestFrequency. OK copies every cell back. Closing after any accepted entry shows
 * the reminder held in the hidden Label1 once, whether OK or Cancel closed the dialog.
 */
#include "TestFrequency.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "codeplug/TestFrequencyEntry.h"
#include "core/Globals.h"
#include "core/MessageBox.h"
#include "ui/FrequencyDelegate.h"
#include "ui/MessageBoxes.h"
#include "ui/Tags.h"
#include "ui/TranslateForm.h"

namespace {

// Grid rows: the titles, then one per test pair. Columns: number, receive, transmit.
constexpr int kTitlesRow = 0;
constexpr int kNumberColumn = 0;
constexpr int kRxColumn = 1;
constexpr int kTxColumn = 2;
constexpr int kRowHeight = 22;

// Runs what was typed through the test frequency rule; a refused entry leaves the cell.
class TestFrequencyDelegate : public FrequencyDelegate {
  public:
    TestFrequencyDelegate(QObject* parent, std::function<void()> accepted)
        : FrequencyDelegate(parent), accepted_(std::move(accepted)) {}

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        const auto* line = qobject_cast<QLineEdit*>(editor);
        // Leaving a cell with its text unchanged neither rewrites it nor counts as a change.
        if (!line || line->text() == index.data().toString()) {
            return;
        }
        const TestFrequencyEntry entry = EnterTestFrequency(line->text());
        // Any outcome other than Refused writes the text that the entry returns; only Accepted
        // marks the data as changed.
        if (entry.outcome != TestFrequencyEntry::Refused) {
            model->setData(index, entry.text);
        }
        if (entry.outcome == TestFrequencyEntry::Accepted) {
            accepted_();
        }
    }

  private:
    std::function<void()> accepted_;
};

QTableWidgetItem* FixedCell(const QString& text) {
    auto* cell = new QTableWidgetItem(text);
    // With only the enabled flag, title and number cells can be neither selected nor edited.
    cell->setFlags(Qt::ItemIsEnabled);
    cell->setTextAlignment(Qt::AlignCenter);
    cell->setBackground(QPalette().button());
    return cell;
}

QTableWidgetItem* NumberCell(const QString& text) {
    auto* cell = new QTableWidgetItem(text);
    cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return cell;
}

}  // namespace

TfTestFrequency::TfTestFrequency(QWidget* parent) : QDialog(parent) {
    Named(this, "fTestFrequency");
    setWindowTitle(QStringLiteral("测试频率"));
    setWindowFlags(kFixedDialogFlags | Qt::WindowMinimizeButtonHint);
    // There are kPairs + 1 rows because row 0 holds the titles, so pair i lives in row i + 1.
    gvData_ = Named(new QTableWidget(TTestFre::kPairs + 1, 3, this), "gvData");
    Label1_ = Named(new QLabel(QStringLiteral("测试频率数据已更改。在进入测试模式之前执行"
                                              "\"向对讲机写入数据\"。"),
                               this),
                    "Label1");
    Label1_->hide();
    BuildGrid();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(gvData_);
    layout->addLayout(OkCancelButtons(this, [this] { btnOkClick(); }));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    KeepCaptionWhole(this);

    TranslateOnOpen(this, true);
    const TTestFre& pairs = App().TestFre;
    for (int i = 0; i < TTestFre::kPairs; ++i) {
        gvData_->setItem(i + 1, kRxColumn, NumberCell(pairs.RxFreq[i]));
        gvData_->setItem(i + 1, kTxColumn, NumberCell(pairs.TxFreq[i]));
    }
    // Editing starts on the first pair's receive cell rather than on the titles row.
    gvData_->setCurrentCell(1, kRxColumn);
}

void TfTestFrequency::BuildGrid() {
    gvData_->setUpdatesEnabled(false);
    gvData_->horizontalHeader()->hide();
    gvData_->verticalHeader()->hide();
    gvData_->verticalHeader()->setDefaultSectionSize(kRowHeight);
    gvData_->setContextMenuPolicy(Qt::NoContextMenu);
    gvData_->setDragEnabled(false);
    gvData_->setSelectionMode(QAbstractItemView::SingleSelection);
    gvData_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gvData_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The delegate is parented to the grid, which deletes it, and each accepted entry sets
    // changed_.
    gvData_->setItemDelegate(new TestFrequencyDelegate(gvData_, [this] { changed_ = true; }));
    const QString titles[3] = {QStringLiteral("信道"), QStringLiteral("接收[MHz]"),
                               QStringLiteral("发射[MHz]")};
    const int widths[3] = {60, 100, 100};
    for (int column = 0; column < 3; ++column) {
        gvData_->setItem(kTitlesRow, column, FixedCell(titles[column]));
        gvData_->setColumnWidth(column, widths[column]);
    }
    for (int pair = 1; pair <= TTestFre::kPairs; ++pair) {
        gvData_->setItem(pair, kNumberColumn, FixedCell(QString::number(pair)));
    }
    // With scroll bars off, the grid is sized to hold every row and column exactly. With 16 pairs
    // of 22-pixel rows it is 17 × 22 = 374 pixels high plus the frame, and 260 pixels wide plus
    // the frame.
    const int frame = 2 * gvData_->frameWidth();
    gvData_->setFixedSize(60 + 100 + 100 + frame, (TTestFre::kPairs + 1) * kRowHeight + frame);
    gvData_->setUpdatesEnabled(true);
}

void TfTestFrequency::btnOkClick() {
    TTestFre& pairs = App().TestFre;
    for (int i = 0; i < TTestFre::kPairs; ++i) {
        // The cell texts are written as they stand, including cells a refused entry left
        // untouched.
        pairs.RxFreq[i] = gvData_->item(i + 1, kRxColumn)->text();
        pairs.TxFreq[i] = gvData_->item(i + 1, kTxColumn)->text();
    }
    accept();
}

void TfTestFrequency::done(int result) {
    if (changed_) {
        // The flag is cleared before the message, so a second call to done does not repeat the
        // reminder.
        changed_ = false;
        ShowMessageBox(App().language.Confirmation, Label1_->text(), kNotice);
    }
    QDialog::done(result);
}
