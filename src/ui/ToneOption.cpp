/*
 * Lets the person pick a signalling tone from one of three code tables, CTCSS, DCS-N and DCS-I,
 * chosen with radio buttons. Each table is a fixed-size grid, and all three are stacked in one
 * group box. Only the grid of the checked button is visible, and the box takes its title from the
 * hidden lbSel list at the same index. Showing the dialog rebuilds all three grids from
 * BuildPickerGrid and clears the previous choice. Double-clicking a cell for which Pick yields a
 * tone stores that tone and accepts the dialog.
 */
#include "ToneOption.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QRadioButton>
#include <QStackedLayout>
#include <QTableWidget>
#include <QVBoxLayout>
#include <numeric>

#include "codeplug/ToneTables.h"
#include "ui/MessageBoxes.h"
#include "ui/Tags.h"
#include "ui/TranslateForm.h"

namespace {

// Indexed by tag: 0 is CTCSS, 1 is DCS-N and 2 is DCS-I. The radio buttons, grids_ and the lbSel
// entries all use the same order.
const PickerTable kTables[3] = {PickerTable::Ctcss, PickerTable::DcsN, PickerTable::DcsI};

// Index cells get one colour for CTCSS and another for both DCS tables, code cells share a third
// colour, and every other kind is white.
QColor Background(PickerTable table, PickerCell::Kind kind) {
    switch (kind) {
        case PickerCell::Kind::Index:
            return table == PickerTable::Ctcss ? QColor(249, 141, 227) : QColor(47, 231, 220);
        case PickerCell::Kind::Code:
            return QColor(225, 249, 112);
        default:
            return Qt::white;
    }
}

}  // namespace

TfToneOption::TfToneOption(QWidget* parent) : QDialog(parent) {
    Named(this, "fToneOption");
    setWindowTitle(QStringLiteral("信道码"));
    setWindowFlags(kFixedDialogFlags);
    setFont(DialogFont());

    auto* GroupBox1 = Named(new QGroupBox(QStringLiteral("信道音选择"), this), "GroupBox1");
    auto* choices = new QHBoxLayout(GroupBox1);
    choices->setContentsMargins(8, 0, 8, 0);
    const char* radioNames[3] = {"rCTCSS", "rDCSN", "rDCSI"};
    const char* radioTexts[3] = {"CTCSS", "DCS-N", "DCS-I"};
    for (int tag = 0; tag < 3; ++tag) {
        // Each button's tag is its index, which the click handler passes on to rCTCSSClick.
        radios_[tag] = Named(new QRadioButton(QString::fromLatin1(radioTexts[tag]), GroupBox1),
                             radioNames[tag], tag);
        choices->addWidget(radios_[tag]);
        connect(radios_[tag], &QRadioButton::clicked, this, [this, tag] { rCTCSSClick(tag); });
    }
    choices->addStretch();
    lbSel_ = Named(new QListWidget(GroupBox1), "lbSel");
    lbSel_->addItems({QStringLiteral("CTCSS频率表"), QStringLiteral("DCS-N代码表"),
                      QStringLiteral("DCS-I代码表")});
    lbSel_->hide();

    gbList_ = Named(new QGroupBox(QStringLiteral("代码表"), this), "gbList");
    auto* stack = new QStackedLayout(gbList_);
    // With StackAll the layout does not hide the other grids itself, so the setVisible calls in
    // rCTCSSClick decide which grid shows.
    stack->setStackingMode(QStackedLayout::StackAll);
    // CTCSS rows are 24 pixels high and the two DCS tables' rows are 20.
    grids_[0] = MakeGrid("gvCtcss", 0, 24);
    grids_[1] = MakeGrid("gvDcsN", 1, 20);
    grids_[2] = MakeGrid("gvDcsI", 2, 20);
    for (QTableWidget* grid : grids_) {
        stack->addWidget(grid);
    }
    lbValue_ = Named(new QListWidget(gbList_), "lbValue", kTagNoTranslation);
    lbValue_->addItems(PickerCodeTable());
    lbValue_->hide();

    stack->setContentsMargins(2, 0, 2, 0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 2, 8, 2);
    layout->setSpacing(0);
    layout->addWidget(GroupBox1);
    layout->addWidget(gbList_, 1);
    radios_[0]->setChecked(true);
    // 585 by 308, or taller where the fonts need it: the grids keep every row whole.
    setFixedSize(QSize(585, 308).expandedTo(minimumSizeHint()));
}

// Grids start hidden and without items; only their size is fixed here from the table's layout, and
// BuildToneGrids fills them when the dialog shows.
QTableWidget* TfToneOption::MakeGrid(const char* name, int tag, int rowHeight) {
    auto* grid = Named(new QTableWidget(gbList_), name, kTagNoTranslation);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setMinimumSectionSize(8);
    grid->verticalHeader()->setMinimumSectionSize(8);
    grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setContextMenuPolicy(Qt::NoContextMenu);
    grid->setShowGrid(true);
    grid->setWordWrap(false);
    grid->setTextElideMode(Qt::ElideNone);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setStyleSheet(QStringLiteral("QTableWidget::item { padding: 0px; }"));
    // Without scroll bars, every row and column shows only in a grid as large as its table.
    const PickerGrid cells = BuildPickerGrid(kTables[tag]);
    // With column widths of 40, 60 and 60 and 10 rows of 24 pixels, the grid is 160 pixels wide
    // and 240 pixels high, each plus the frame.
    const int width = std::accumulate(cells.columnWidths.begin(), cells.columnWidths.end(), 0);
    const int frame = 2 * grid->frameWidth();
    grid->setFixedSize(width + frame, cells.rows * rowHeight + frame);
    grid->hide();
    // The tag is captured so that a double-click knows which table its cell belongs to.
    connect(grid, &QTableWidget::cellDoubleClicked, this,
            [this, tag](int row, int column) { Pick(tag, row, column); });
    return grid;
}

QTableWidget* TfToneOption::GridOf(int tag) const {
    return grids_[tag];
}
QRadioButton* TfToneOption::ButtonOf(int tag) const {
    return radios_[tag];
}

void TfToneOption::BuildToneGrids() {
    for (int tag = 0; tag < 3; ++tag) {
        const PickerGrid layout = BuildPickerGrid(kTables[tag]);
        QTableWidget* grid = grids_[tag];
        grid->setUpdatesEnabled(false);
        // clear() drops the old items, so every show rebuilds the cells from scratch.
        grid->clear();
        grid->setRowCount(layout.rows);
        grid->setColumnCount(layout.columns);
        for (int column = 0; column < layout.columns; ++column) {
            grid->setColumnWidth(column, layout.columnWidths[column]);
        }
        for (int row = 0; row < layout.rows; ++row) {
            for (int column = 0; column < layout.columns; ++column) {
                const PickerCell& cell = layout.At(row, column);
                auto* item = new QTableWidgetItem(cell.text);
                item->setTextAlignment(Qt::AlignCenter);
                item->setBackground(Background(kTables[tag], cell.kind));
                item->setForeground(Qt::black);
                // Value cells are drawn in a bold copy of the dialog's font.
                if (cell.kind == PickerCell::Kind::Value) {
                    QFont bold = font();
                    bold.setBold(true);
                    item->setFont(bold);
                }
                grid->setItem(row, column, item);
            }
        }
        grid->setUpdatesEnabled(true);
    }
}

void TfToneOption::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    BuildToneGrids();
    selectedTone_.clear();
    TranslateOnOpen(this, false);
    rCTCSSClick(0);
}

void TfToneOption::rCTCSSClick(int tag) {
    gbList_->setEnabled(false);
    for (int i = 0; i < 3; ++i) {
        // Only the grid whose radio button is checked stays visible, while the title comes from
        // the lbSel entry at the passed tag.
        grids_[i]->setVisible(radios_[i]->isChecked());
    }
    gbList_->setTitle(lbSel_->item(tag)->text());
    gbList_->setEnabled(true);
}

void TfToneOption::Pick(int tag, int row, int column) {
    // The clicked table's layout is rebuilt and asked for the tone at that cell; a cell that
    // yields no tone leaves the dialog open with nothing chosen.
    const auto tone = BuildPickerGrid(kTables[tag]).Pick(row, column);
    if (tone) {
        selectedTone_ = *tone;
        accept();
    }
}
