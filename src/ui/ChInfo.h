#pragma once

#include <QWidget>

class ChannelGridModel;
class ChannelGridView;
class EditHistory;
class QComboBox;
class QLabel;
class QListWidget;
class QModelIndex;
class TChannelTable;

// fChInfo: the channel window. Shows the channel table in the grid gvData; frequencies are
// typed into the cells, the other values are chosen in small boxes over the selected cell.
class TfChInfo : public QWidget {
    Q_OBJECT

  public:
    explicit TfChInfo(QWidget* parent = nullptr);

    ChannelGridView* Grid() const { return gvData_; }
    ChannelGridModel* Model() const { return model_; }
    // The box shown over a cell of the given table column, or none.
    QComboBox* BoxOfColumn(int column) const;
    // Selects a cell of the table, as a click on it does.
    void SelectCell(int column, int row);
    // Closes the cell editor and hides the in-cell boxes (before any menu command).
    void LeaveCellEditing();
    // Re-renders titles and choice texts after a language switch.
    void ApplyLanguage();
    // Opens the tone picker for a tone box, as a double-click on it does.
    void PickTone(QComboBox* box);
    // Every change made in this window becomes a step of the history.
    void SetHistory(EditHistory* history);
    // The table rows the row commands act on: the selected ones, else the current one.
    QList<int> SelectedRows() const;
    // The row commands of the grid's menu, as their entries run them.
    void CopyRows();
    void PasteRows();
    void ClearRows();
    void InsertRow();
    void MoveRows(int step);

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QComboBox* MakeBox(const char* name, int tag, const QStringList& items, bool editable);
    // Titles and choice texts (after a translation) into the table.
    void TakeTextsIntoTable();
    void BuildColumns();
    void OnCellPressed(const QModelIndex& index);
    void ShowCellEditor();
    void ComBoxSetData(QComboBox* box);
    void HideBox(QComboBox* box);
    void AddRowCommands();
    void SelectRows(int first, int last);

    TChannelTable& table_;
    ChannelGridView* gvData_;
    ChannelGridModel* model_;
    QListWidget* BColText_;
    QLabel* lNone_;
    QComboBox* cbQT_;
    QComboBox* cbDQT_;
    QComboBox* cbfsgl_;
    QComboBox* cbkz_;
    QComboBox* cbHave_;
    EditHistory* history_ = nullptr;
    int selCol_ = 0;
    int selRow_ = 0;
    bool built_ = false;
};
