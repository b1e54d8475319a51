/*
 * Shows App().ChannelTable in a grid and edits it in place. ChannelGridModel presents the table.
 * Typed cells open the view's delegate editor, while tone and choice cells get one of five hidden
 * combo boxes laid over the current cell; those boxes store their value on activation, Enter or
 * focus loss through eventFilter and ComBoxSetData. Hidden widgets carry the translatable captions
 * and choice words, and TakeTextsIntoTable copies them into the table on the first show and after
 * each language change. Row commands act on the selected rows, and both they and box edits are
 * recorded through RecordIn into history_.
 */
#include "ChInfo.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "codeplug/ChannelRows.h"
#include "codeplug/ToneTables.h"
#include "core/Globals.h"
#include "core/MessageBox.h"
#include "ui/ChannelGridModel.h"
#include "ui/ChannelGridView.h"
#include "ui/EditHistory.h"
#include "ui/FrequencyDelegate.h"
#include "ui/KeyFilter.h"
#include "ui/Tags.h"
#include "ui/ToneOption.h"
#include "ui/TranslateForm.h"

namespace {

// Fixed height of every grid row, in pixels.
constexpr int kRowHeight = 20;

}  // namespace

TfChInfo::TfChInfo(QWidget* parent) : QWidget(parent), table_(App().ChannelTable) {
    Named(this, "fChInfo");
    setWindowTitle(QStringLiteral("信道信息"));

    gvData_ = Named(new ChannelGridView(this), "gvData", kTagNoTranslation);
    model_ = new ChannelGridModel(table_, this);
    gvData_->setModel(model_);
    // Typed cells are edited through FrequencyDelegate; tone and choice cells use the combo boxes
    // made below instead.
    gvData_->setItemDelegate(new FrequencyDelegate(gvData_));
    // The texts of the narrowest columns fit in their widths at the window font of the
    // target systems (12 pixels).
    QFont gridFont = gvData_->font();
    gridFont.setPixelSize(12);
    gvData_->setFont(gridFont);
    gvData_->horizontalHeader()->hide();
    gvData_->verticalHeader()->hide();
    gvData_->verticalHeader()->setMinimumSectionSize(8);
    gvData_->verticalHeader()->setDefaultSectionSize(kRowHeight);
    gvData_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Contiguous selection keeps the selected rows one block, which MoveRows moves as first to
    // last.
    gvData_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    // A key press or the edit key opens a text editor; clicks go through OnCellPressed instead.
    gvData_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    AddRowCommands();
    gvData_->installEventFilter(new KeyFilter(kFrequencyKeys, gvData_));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(gvData_);

    // Hidden holders of translatable text: the list's items become the column captions, and the
    // label is set to the none word by TakeTextsIntoTable.
    BColText_ = Named(new QListWidget(this), "BColText");
    BColText_->addItems(DefaultColumnText());
    BColText_->hide();
    lNone_ = Named(new QLabel(QStringLiteral("无"), this), "lNone");
    lNone_->hide();

    const QStringList& tones = DropDownToneList();
    // The two tone boxes are editable and share one tone list; their first item is read as the
    // none word.
    cbQT_ = MakeBox("cbQT", kTagFirstItemOnly, tones, true);
    cbDQT_ = MakeBox("cbDQT", kTagFirstItemOnly, tones, true);
    cbfsgl_ = MakeBox("cbfsgl", 0, {QStringLiteral("低"), QStringLiteral("高")}, false);
    cbkz_ = MakeBox("cbkz", 0, {QStringLiteral("宽带"), QStringLiteral("窄带")}, false);
    // cbHave_ serves all three yes/no columns.
    cbHave_ = MakeBox("cbHave", 0, {QStringLiteral("有"), QStringLiteral("无")}, false);

    connect(gvData_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                // selCol_ and selRow_ hold the current cell in table coordinates; ShowCellEditor,
                // ComBoxSetData and the filter all work from them.
                selCol_ = ChannelGridModel::TableColumn(current);
                selRow_ = ChannelGridModel::TableRow(current);
                ShowCellEditor();
            });
    connect(gvData_, &QTableView::pressed, this, &TfChInfo::OnCellPressed);
}

QComboBox* TfChInfo::MakeBox(const char* name, int tag, const QStringList& items, bool editable) {
    // Parented to the viewport, so the viewport coordinates from visualRect place the box directly
    // over a cell.
    auto* box = Named(new QComboBox(gvData_->viewport()), name, tag);
    box->addItems(items);
    box->setEditable(editable);
    box->setMaxVisibleItems(16);
    box->hide();
    // The filter handles Enter, Escape, focus loss and double click for the box; tone boxes also
    // route their line edit through it.
    box->installEventFilter(this);
    if (editable) {
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setCompleter(nullptr);  // the typed text goes to the tone check as typed
        GuardCellEditor(box, kToneKeys);
        box->lineEdit()->installEventFilter(this);
    }
    // activated comes only from the user, so the value ShowCellEditor puts in the box is not
    // stored back.
    connect(box, &QComboBox::activated, this, [this, box] { ComBoxSetData(box); });
    return box;
}

QComboBox* TfChInfo::BoxOfColumn(int column) const {
    switch (column) {
        case kColDecode:
            return cbQT_;
        case kColEncode:
            return cbDQT_;
        case kColPower:
            return cbfsgl_;
        case kColBandwidth:
            return cbkz_;
        case kColScanAdd:
        case kColBeatShift:
        case kColBusyLock:
            return cbHave_;
        default:
            // nullptr for all other columns; ShowCellEditor asks only for tone and choice columns.
            return nullptr;
    }
}

void TfChInfo::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Built only on the first show; later shows keep the table as it was edited.
    if (built_) {
        return;
    }
    built_ = true;
    TranslateOnOpen(this, true);
    BuildColumns();
}

void TfChInfo::TakeTextsIntoTable() {
    QStringList columnText;
    // The list's items, in order, become the table's column captions.
    for (int i = 0; i < BColText_->count(); ++i) {
        columnText.append(BColText_->item(i)->text());
    }
    table_.SetColumnText(columnText);
    auto items = [](const QComboBox* box) {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i) {
            texts.append(box->itemText(i));
        }
        return texts;
    };
    ChoiceTexts choices;
    // The none word is the tone box's first item; the choice lists are the boxes' items in order,
    // so an item index is the same as the stored choice index.
    choices.noneWord = cbQT_->itemText(0);
    choices.power = items(cbfsgl_);
    choices.bandwidth = items(cbkz_);
    choices.yesNo = items(cbHave_);
    table_.SetChoices(choices);
    lNone_->setText(choices.noneWord);
}

void TfChInfo::BuildColumns() {
    // The table gets its texts and is reset before any column width is read from it.
    TakeTextsIntoTable();
    table_.ResetTable();
    int width = 30;
    // View column is table column minus one, starting at kColNumber. The width is 30 plus every
    // column width: two columns of 40 and 60 give 130.
    for (int column = kColNumber; column < kChannelColumns; ++column) {
        gvData_->setColumnWidth(column - 1, table_.ColumnWidth(column));
        width += table_.ColumnWidth(column);
    }
    // Height grows to 30 pixels per channel and never shrinks: 100 channels ask for 3000.
    resize(width, std::max(height(), 30 * table_.ChannelCount()));
}

void TfChInfo::SelectCell(int column, int row) {
    // Setting the current index updates selCol_ and selRow_ through currentChanged when the cell
    // changes; OnCellPressed then opens the editor as a click would, even when the cell was
    // already current.
    gvData_->setCurrentIndex(model_->IndexOf(column, row));
    OnCellPressed(model_->IndexOf(column, row));
}

void TfChInfo::OnCellPressed(const QModelIndex& index) {
    if (QApplication::mouseButtons() & Qt::RightButton) {
        return;  // the row menu opens; no editor comes up under it
    }
    const int column = ChannelGridModel::TableColumn(index);
    const int row = ChannelGridModel::TableRow(index);
    // Typed cells get the view's own editor; tone and choice cells get a combo box, placed from
    // the selCol_ and selRow_ that currentChanged set before the press arrived.
    if (table_.EditorOf(column, row) == TChannelTable::CellEditor::Typed) {
        gvData_->edit(index);
    } else {
        ShowCellEditor();
    }
}

void TfChInfo::ShowCellEditor() {
    const TChannelTable::CellEditor editor = table_.EditorOf(selCol_, selRow_);
    // Text and other cells get no box.
    if (editor != TChannelTable::CellEditor::Tone && editor != TChannelTable::CellEditor::Choice) {
        return;
    }
    QComboBox* box = BoxOfColumn(selCol_);
    // Hides whichever box was showing and commits any open text editor.
    LeaveCellEditing();
    const QSignalBlocker quiet(box);  // showing the cell's value is not a change
    if (box->isEditable()) {
        box->setEditText(table_.Text(selCol_, selRow_));
    } else {
        // The back value is used as the index; an empty or non-numeric value gives 0, and negative
        // values are raised to 0.
        box->setCurrentIndex(std::max(0, table_.Back(selCol_, selRow_).toInt()));
    }
    const QModelIndex index = model_->IndexOf(selCol_, selRow_);
    const QRect cell = gvData_->visualRect(index);
    // As wide as the column, which the user may have resized.
    box->setGeometry(cell.left() + 2, cell.top() + 2, gvData_->columnWidth(index.column()),
                     cell.height());
    box->show();
    box->raise();
    // The focus goes to the box so that its keys and its focus loss reach the filter.
    box->setFocus();
}

void TfChInfo::ComBoxSetData(QComboBox* box) {
    // Nothing is stored while the language is refreshed, on the title row or above, or on a row
    // that holds no channel.
    if (App().all.GridRefreshing || selRow_ <= kTitleRow || !table_.HoldsChannel(selRow_)) {
        return;
    }
    RecordIn(history_, [&] {
        if (Tag(box) == kTagFirstItemOnly) {
            // Tone boxes store their text and then show what the table kept; choice boxes store
            // their index.
            table_.SetTone(selCol_, selRow_, box->currentText());
            box->setEditText(table_.Text(selCol_, selRow_));
        } else {
            table_.SetChoice(selCol_, selRow_, box->currentIndex());
        }
    });
}

void TfChInfo::AddRowCommands() {
    // Keys that no command of the main window and no key of the grid takes: Ctrl+V is the
    // print preview, so pasting is Ctrl+Shift+V.
    struct Entry {
        const char* name;
        const char* text;
        QKeySequence key;
        std::function<void()> run;
    };
    const Entry entries[] = {
        {"nCopyRows", "复制信道(&C)", QKeySequence(QStringLiteral("Ctrl+C")),
         [this] { CopyRows(); }},
        {"nPasteRows", "粘贴信道(&P)", QKeySequence(QStringLiteral("Ctrl+Shift+V")),
         [this] { PasteRows(); }},
        {"nClearRows", "清除信道(&D)", QKeySequence(Qt::Key_Delete), [this] { ClearRows(); }},
        {"nInsertRow", "插入空信道(&I)", QKeySequence(Qt::Key_Insert), [this] { InsertRow(); }},
        {"nMoveUp", "上移信道(&U)", QKeySequence(QStringLiteral("Alt+Up")),
         [this] { MoveRows(-1); }},
        {"nMoveDown", "下移信道(&N)", QKeySequence(QStringLiteral("Alt+Down")),
         [this] { MoveRows(1); }},
    };
    for (const Entry& entry : entries) {
        // Each command becomes a named action on the grid, so it appears in the right-click menu,
        // and its shortcut works only while the grid or one of its children has focus.
        auto* action = Named(new QAction(QString::fromUtf8(entry.text), this), entry.name);
        action->setShortcut(entry.key);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(action, &QAction::triggered, this, entry.run);
        gvData_->addAction(action);
    }
    gvData_->setContextMenuPolicy(Qt::ActionsContextMenu);
}

QList<int> TfChInfo::SelectedRows() const {
    QList<int> rows;
    // selectedIndexes gives one entry per cell, so a row appears once for each selected column;
    // sorting and unique turn rows 5,5,6,6 into 5,6.
    for (const QModelIndex& index : gvData_->selectionModel()->selectedIndexes()) {
        rows.append(ChannelGridModel::TableRow(index));
    }
    // With nothing selected, the current cell's row is used.
    if (rows.isEmpty() && gvData_->currentIndex().isValid()) {
        rows.append(ChannelGridModel::TableRow(gvData_->currentIndex()));
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // The title row and rows above it never count.
    rows.removeIf([](int row) { return row <= kTitleRow; });
    return rows;
}

void TfChInfo::SelectRows(int first, int last) {
    // Covers each row from kColRx through the last column.
    const QItemSelection rows(model_->IndexOf(kColRx, first),
                              model_->IndexOf(kChannelColumns - 1, last));
    gvData_->selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
}

void TfChInfo::CopyRows() {
    // Any open editor is committed first, so the copy holds what was just typed; the other row
    // commands start the same way.
    LeaveCellEditing();
    const QList<int> rows = SelectedRows();
    if (!rows.isEmpty()) {
        QApplication::clipboard()->setText(CopyChannelRows(table_, rows));
    }
}

void TfChInfo::PasteRows() {
    LeaveCellEditing();
    const QList<int> rows = SelectedRows();
    const QString text = QApplication::clipboard()->text();
    if (rows.isEmpty() || text.isEmpty()) {
        return;
    }
    // The clipboard text is pasted starting at the first selected row, however many rows are
    // selected.
    const PasteReport report =
        RecordIn(history_, [&] { return PasteChannelRows(table_, rows.first(), text); });
    // Only a non-empty description is shown to the user.
    const QString told = DescribePaste(report);
    if (!told.isEmpty()) {
        ShowMessageBox(App().language.Caution, told, kNotice);
    }
}

void TfChInfo::ClearRows() {
    LeaveCellEditing();
    RecordIn(history_, [&] { ClearChannelRows(table_, SelectedRows()); });
}

void TfChInfo::InsertRow() {
    LeaveCellEditing();
    const QList<int> rows = SelectedRows();
    if (rows.isEmpty()) {
        return;
    }
    // Inserts at the first selected row; a false result means nothing was inserted.
    if (!RecordIn(history_, [&] { return InsertEmptyChannel(table_, rows.first()); })) {
        ShowMessageBox(App().language.Caution,
                       QStringLiteral("No channel was inserted: the last channel is in use and "
                                      "would fall off the table; clear or move it first."),
                       kNotice);
    }
}

void TfChInfo::MoveRows(int step) {
    LeaveCellEditing();
    const QList<int> rows = SelectedRows();
    if (!rows.isEmpty() &&
        RecordIn(history_, [&] { return MoveChannels(table_, rows.first(), rows.last(), step); })) {
        SelectRows(rows.first() + step, rows.last() + step);
    }
}

void TfChInfo::SetHistory(EditHistory* history) {
    history_ = history;
    // The model gets the same history, so typed cell edits and recorded commands share one
    // history.
    model_->SetHistory(history);
}

void TfChInfo::HideBox(QComboBox* box) {
    // The grid takes the focus first: a focused box that hides would pass the focus on,
    // and the grid would take that as a step to the next cell.
    gvData_->setFocus();
    box->hide();
}

void TfChInfo::LeaveCellEditing() {
    for (QComboBox* box : {cbQT_, cbDQT_, cbfsgl_, cbkz_, cbHave_}) {
        if (box->isVisible()) {
            HideBox(box);
        }
    }
    // Taking the focus from the open text editor commits what was typed and closes it.
    if (gvData_->IsEditing()) {
        gvData_->setFocus();
    }
}

void TfChInfo::PickTone(QComboBox* box) {
    // Modal picker; while it is open activeModalWidget is set, so the box's focus loss keeps the
    // box open.
    TfToneOption picker(window());
    picker.exec();
    // An empty pick changes nothing.
    if (!picker.SelectedTone().isEmpty()) {
        box->setEditText(picker.SelectedTone());
        ComBoxSetData(box);
    }
}

bool TfChInfo::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QComboBox*>(watched);
    // A tone box's line edit is a child of the box, so its events are handled as if they were the
    // box's.
    if (!box && watched->parent()) {
        box = qobject_cast<QComboBox*>(watched->parent());  // the line edit of a tone box
    }
    if (!box) {
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Choice boxes already stored their value on activated; only tone text needs
                // storing on Enter.
                if (box->isEditable()) {
                    ComBoxSetData(box);
                }
                HideBox(box);
                // The key is consumed so the grid does not act on it as well.
                return true;
            }
            if (key == Qt::Key_Escape) {
                // Back to the cell's text, so that the focus leaving stores nothing.
                if (box->isEditable()) {
                    box->setEditText(table_.Text(selCol_, selRow_));
                }
                HideBox(box);
                return true;
            }
            break;
        }
        case QEvent::FocusOut: {
            // Focus that moves within the box, to its list or to the tone picker stays.
            const QWidget* focus = QApplication::focusWidget();
            // The box stays up while its popup list is open, while the focus is on the box or
            // inside it, or while a modal dialog such as the tone picker is open.
            const bool stays = box->view()->isVisible() || focus == box ||
                               (focus && box->isAncestorOf(focus)) ||
                               QApplication::activeModalWidget() != nullptr;
            if (!stays && box->isVisible()) {
                // Leaving a tone box stores its text only if it differs from the cell; choice
                // boxes stored their value on activated.
                if (box->isEditable() && box->currentText() != table_.Text(selCol_, selRow_)) {
                    ComBoxSetData(box);
                }
                // A plain hide, since the focus has already left the box.
                box->hide();
            }
            break;
        }
        case QEvent::MouseButtonDblClick:
            // A double click on a tone box opens the picker and is consumed; choice boxes get the
            // default handling.
            if (Tag(box) == kTagFirstItemOnly) {
                PickTone(box);
                return true;
            }
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

void TfChInfo::ApplyLanguage() {
    // GridRefreshing makes ComBoxSetData ignore box signals while translation rewrites the texts;
    // the new texts then go into the table, which is not reset.
    App().all.GridRefreshing = true;
    TranslateForm(this, App().all.LanguageName, true);
    TakeTextsIntoTable();
    App().all.GridRefreshing = false;
}
