/*
 * Writes the program's codeplug to several radios at once, one cable per ticked port. Start
 * captures the codeplug, opens the log and builds one table row, one port from makePort_ and one
 * ProductionStation for each ticked port, then starts them all. Each station's StateChanged sets
 * its row's state text from the hidden lbStates_ list, and RadioDone goes to ShowResult, which
 * counts, shows and logs the result. Stop stops and drops every station and port; closing the
 * dialog in any way, or destroying it, runs Stop.
 */
#include "Production.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include "core/ConversionError.h"
#include "core/Globals.h"
#include "core/MessageBox.h"
#include "core/SystemAccess.h"
#include "image/DataFileCodec.h"
#include "link/WriteTransfer.h"
#include "ui/Tags.h"
#include "ui/TranslateForm.h"

namespace {

// Matches the header labels' order; Start's cell loop relies on kFailed being the last column.
enum Column { kPort, kState, kLast, kWritten, kFailed };

void Tell(const QString& text) {
    ShowMessageBox(App().language.Confirmation, text, kNotice);
}

}  // namespace

TfProduction::TfProduction(QWidget* parent, const QStringList& ports, PortFactory makePort)
    : QDialog(parent), makePort_(std::move(makePort)) {
    Named(this, "fProduction");
    setWindowTitle(QStringLiteral("生产线写频"));
    auto* lPorts = Named(new QLabel(QStringLiteral("通信端口："), this), "lPorts");
    lbPorts_ = Named(new QListWidget(this), "lbPorts", kTagNoTranslation);
    for (const QString& port : ports) {
        auto* item = new QListWidgetItem(port, lbPorts_);
        item->setCheckState(Qt::Unchecked);
    }
    chVerify_ = Named(new QCheckBox(QStringLiteral("写入后回读校验"), this), "chVerify");
    chBackup_ = Named(new QCheckBox(QStringLiteral("写入前备份到文件夹："), this), "chBackup");
    eBackup_ = Named(new QLineEdit(this), "eBackup");
    chLog_ = Named(new QCheckBox(QStringLiteral("日志文件："), this), "chLog");
    eLog_ = Named(new QLineEdit(this), "eLog");
    auto* btnLog = Named(new QPushButton(QStringLiteral("..."), this), "btnLog");
    // Five columns, one for each Column value.
    gvStations_ = Named(new QTableWidget(0, 5, this), "gvStations", kTagNoTranslation);
    gvStations_->setHorizontalHeaderLabels({QStringLiteral("端口"), QStringLiteral("状态"),
                                            QStringLiteral("上次结果"), QStringLiteral("写入"),
                                            QStringLiteral("失败")});
    gvStations_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Every column fits its content except the last-result column, which takes the remaining
    // width.
    gvStations_->horizontalHeader()->setSectionResizeMode(kLast, QHeaderView::Stretch);
    gvStations_->verticalHeader()->hide();
    gvStations_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gvStations_->setMinimumSize(640, 160);
    btnStart_ = Named(new QPushButton(QStringLiteral("开始(&S)"), this), "btnStart");
    btnStop_ = Named(new QPushButton(QStringLiteral("停止(&T)"), this), "btnStop");
    auto* btnClose = Named(new QPushButton(QStringLiteral("关闭(&C)"), this), "btnClose");
    // The states of a cable, in the order of ProductionState; translated like any list box.
    lbStates_ = Named(new QListWidget(this), "lbStates");
    lbStates_->addItems({QStringLiteral("已停止"), QStringLiteral("无法打开端口"),
                         QStringLiteral("等待对讲机"), QStringLiteral("备份中"),
                         QStringLiteral("写入中"), QStringLiteral("校验中"),
                         QStringLiteral("完成，请取下对讲机")});
    // Never shown: its translated texts are read by index when a state changes, so the item order
    // must follow ProductionState's values exactly.
    lbStates_->hide();
    btnStop_->setEnabled(false);
    btnStart_->setDefault(true);

    auto* layout = new QGridLayout(this);
    layout->addWidget(lPorts, 0, 0, Qt::AlignTop);
    layout->addWidget(lbPorts_, 0, 1, 1, 2);
    layout->addWidget(chVerify_, 1, 1, 1, 2);
    layout->addWidget(chBackup_, 2, 1);
    layout->addWidget(eBackup_, 2, 2);
    layout->addWidget(chLog_, 3, 1);
    auto* logRow = new QHBoxLayout;
    logRow->addWidget(eLog_);
    logRow->addWidget(btnLog);
    layout->addLayout(logRow, 3, 2);
    layout->addWidget(gvStations_, 4, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnStart_);
    buttons->addWidget(btnStop_);
    buttons->addWidget(btnClose);
    layout->addLayout(buttons, 5, 0, 1, 3);

    connect(btnStart_, &QPushButton::clicked, this, &TfProduction::Start);
    connect(btnStop_, &QPushButton::clicked, this, &TfProduction::Stop);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnLog, &QPushButton::clicked, this, &TfProduction::ChooseLog);
    TranslateOnOpen(this, true);
}

TfProduction::~TfProduction() {
    // Covers deletion of the dialog without it going through done.
    Stop();
}

void TfProduction::ChooseLog() {
    const QString path =
        ChooseFileToSave(QStringLiteral("CSV(*.csv)|*.csv"), QStringLiteral("csv"));
    if (!path.isEmpty()) {
        eLog_->setText(path);
        chLog_->setChecked(true);
    }
}

void TfProduction::Start() {
    QStringList chosen;
    // Ports are taken in list order, which becomes the row order of the table.
    for (int i = 0; i < lbPorts_->count(); ++i) {
        if (lbPorts_->item(i)->checkState() == Qt::Checked) {
            chosen << lbPorts_->item(i)->text();
        }
    }
    if (chosen.isEmpty()) {
        Tell(QStringLiteral("Tick the cables to write on first."));
        return;
    }
    Codeplug codeplug;
    QByteArray dataFile;
    try {
        // Captured and encoded before anything starts, so a ConversionError leaves no station
        // running and the previous table untouched.
        codeplug = CaptureProgramCodeplug();
        dataFile = EncodeDataFile(codeplug, App().FrqList, Now());
    } catch (const ConversionError& error) {
        Tell(QStringLiteral("Nothing was written. %1.").arg(error.message()));
        return;
    }
    // Replaces the previous run's log; with logging unticked it gets an empty path. The encoded
    // data file goes only to the log.
    log_ =
        std::make_unique<ProductionLog>(chLog_->isChecked() ? eLog_->text() : QString(), dataFile);
    if (const QString error = log_->Open(); !error.isEmpty()) {
        Tell(QStringLiteral("The log %1 cannot be written: %2.").arg(eLog_->text(), error));
        return;
    }
    ProductionOptions options;
    options.verify = chVerify_->isChecked();
    options.backupFolder = chBackup_->isChecked() ? eBackup_->text() : QString();
    // stations_ and ports_ are empty here: Start is reachable only while btnStart_ is enabled, and
    // Stop clears both before enabling it again.
    gvStations_->setRowCount(0);
    for (const QString& name : chosen) {
        const int row = gvStations_->rowCount();
        gvStations_->insertRow(row);
        for (int column = kPort; column <= kFailed; ++column) {
            gvStations_->setItem(row, column, new QTableWidgetItem);
        }
        gvStations_->item(row, kPort)->setText(name);
        gvStations_->item(row, kWritten)->setText(QStringLiteral("0"));
        gvStations_->item(row, kFailed)->setText(QStringLiteral("0"));
        // ports_, stations_ and the table rows grow in step, so station i works on row i. Each
        // station keeps a reference to its port.
        ports_.push_back(makePort_());
        stations_.push_back(
            std::make_unique<ProductionStation>(*ports_.back(), name, codeplug, options));
        ProductionStation* station = stations_.back().get();
        // The row is captured by value; rows do not change while a run lasts.
        connect(station, &ProductionStation::StateChanged, this,
                [this, row](ProductionState state) {
                    gvStations_->item(row, kState)->setText(lbStates_->item(int(state))->text());
                });
        connect(station, &ProductionStation::RadioDone, this,
                [this, row](const ProductionResult& result) { ShowResult(row, result); });
    }
    // Started only after every row and connection exists, so no early signal finds a missing cell.
    for (auto& station : stations_) {
        station->Start();
    }
    btnStart_->setEnabled(false);
    btnStop_->setEnabled(true);
    lbPorts_->setEnabled(false);
}

void TfProduction::ShowResult(int row, const ProductionResult& result) {
    // A radio counts as good when written and its check neither differs nor failed; an empty
    // verify, when no check was run, also counts. For example, written with verify "failed" adds
    // one to the Failed column.
    const bool good = result.written && result.verify != QLatin1String("differs") &&
                      result.verify != QLatin1String("failed");
    QTableWidgetItem* count = gvStations_->item(row, good ? kWritten : kFailed);
    // The count lives only in the cell text, read back with toInt.
    count->setText(QString::number(count->text().toInt() + 1));
    QString last = result.modelCode + QLatin1Char(' ') + result.outcome;
    if (!result.verify.isEmpty()) {
        last += QStringLiteral(", verify ") + result.verify;
    }
    gvStations_->item(row, kLast)->setText(last);
    // One line per difference; an empty list clears the previous result's tooltip.
    gvStations_->item(row, kLast)->setToolTip(result.differences.join(QLatin1Char('\n')));
    QApplication::beep();
    // A log failure is reported for each result, but the stations keep running.
    if (const QString error = log_->Add(result); !error.isEmpty()) {
        Tell(QStringLiteral("The log %1 cannot be written: %2.").arg(eLog_->text(), error));
    }
}

void TfProduction::Stop() {
    // Stations are dropped before ports, because each station refers to its port. With no stations
    // this only resets the controls.
    for (auto& station : stations_) {
        station->Stop();
    }
    stations_.clear();
    ports_.clear();
    btnStart_->setEnabled(true);
    btnStop_->setEnabled(false);
    lbPorts_->setEnabled(true);
}

void TfProduction::done(int result) {
    // Accept, reject, Escape and the close box all end here.
    Stop();  // a radio in the middle of its write is logged as interrupted
    QDialog::done(result);
}
