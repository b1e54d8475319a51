#pragma once

#include <QDialog>
#include <memory>
#include <vector>

#include "link/ProductionLog.h"
#include "link/ProductionStation.h"
#include "ui/TransferDialog.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

// fProduction: the production line in the window program. The dealer ticks the cables,
// chooses read-back, backup and log, and starts; every cable then writes the program's
// codeplug into radio after radio, one row per cable showing its state and counts.
class TfProduction : public QDialog {
    Q_OBJECT

  public:
    TfProduction(QWidget* parent, const QStringList& ports,
                 PortFactory makePort = SerialPortFactory());
    ~TfProduction() override;

    QListWidget* PortList() const { return lbPorts_; }
    QTableWidget* StationTable() const { return gvStations_; }
    QCheckBox* VerifyBox() const { return chVerify_; }
    void Start();
    void Stop();
    bool Running() const { return !stations_.empty(); }

  protected:
    void done(int result) override;

  private:
    void ShowResult(int row, const ProductionResult& result);
    void ChooseLog();

    PortFactory makePort_;
    QListWidget* lbPorts_;
    QListWidget* lbStates_;
    QCheckBox* chVerify_;
    QCheckBox* chBackup_;
    QLineEdit* eBackup_;
    QCheckBox* chLog_;
    QLineEdit* eLog_;
    QTableWidget* gvStations_;
    QPushButton* btnStart_;
    QPushButton* btnStop_;
    std::vector<std::unique_ptr<BytePort>> ports_;
    std::vector<std::unique_ptr<ProductionStation>> stations_;
    std::unique_ptr<ProductionLog> log_;
};
