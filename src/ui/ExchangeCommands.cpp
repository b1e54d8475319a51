/*
 * Builds the File menu's Import entry and Export submenu. Import reads a file and shows
 * TfImportPreview with the differences from the current channel table and the import notes. It
 * applies the codeplug only on OK, inside RecordIn, so the import is one undo step. Export asks
 * for a path and reports any error from ExportCodeplugFile.
 */
#include "ExchangeCommands.h"

#include <QAction>
#include <QMenu>

#include "core/ConversionError.h"
#include "core/Globals.h"
#include "core/MessageBox.h"
#include "core/SystemAccess.h"
#include "image/CodeplugDiff.h"
#include "image/CodeplugExchange.h"
#include "ui/EditHistory.h"
#include "ui/ImportPreview.h"
#include "ui/Tags.h"

namespace {

void Tell(const QString& text) {
    ShowMessageBox(App().language.Confirmation, text, kNotice);
}

// What the import would change, in words; a table no codec can take is told instead.
QStringList Differences(const Codeplug& imported) {
    // A ConversionError while capturing the current table becomes the single line of the preview
    // instead of stopping the import.
    try {
        return DescribeDifferences(CaptureCodeplug(App().ChannelTable), imported);
    } catch (const ConversionError& error) {
        return {
            QStringLiteral("The channels now held cannot be compared: %1.").arg(error.message())};
    }
}

void RunExport(ExchangeFormat format) {
    const QString path = ChooseFileToSave(ExportFilter(format), ExportSuffix(format));
    // An empty path means the chooser returned no file, so nothing is written or reported.
    if (path.isEmpty()) {
        return;
    }
    const QString error = ExportCodeplugFile(path, format);
    if (!error.isEmpty()) {
        Tell(QStringLiteral("%1 was not exported: %2. A file already there is unchanged.")
                 .arg(path, error));
    }
}

}  // namespace

void RunImport(QWidget* window, EditHistory* history) {
    const QString path = ChooseFileToOpen(ImportFilter());
    if (path.isEmpty()) {
        return;
    }
    const ImportResult result = ImportCodeplugFile(path);
    // No codeplug means the file could not be taken; result.error says why, and the codeplug is
    // left unchanged.
    if (!result.codeplug) {
        Tell(QStringLiteral("%1 was not imported: %2.").arg(path, result.error));
        return;
    }
    TfImportPreview preview(window, path, Differences(*result.codeplug), result.notes);
    if (preview.exec() == QDialog::Accepted) {
        RecordIn(history, [&] { ApplyImportedCodeplug(*result.codeplug); });
    }
}

void AddExchangeEntries(QMenu* file, QWidget* window, EditHistory* history,
                        const std::function<void()>& beforeEach) {
    auto* import = Named(new QAction(QStringLiteral("导入(&I)..."), window), "nImport");
    QObject::connect(import, &QAction::triggered, window, [=] {
        beforeEach();
        RunImport(window, history);
    });
    file->addAction(import);
    QMenu* exports = Named(new QMenu(QStringLiteral("导出(&T)"), window), "nExport");
    const struct {
        const char* name;
        const char* text;
        ExchangeFormat format;
    } entries[] = {{"nExportJson", "JSON...", ExchangeFormat::Json},
                   {"nExportCsv", "CSV...", ExchangeFormat::Csv},
                   {"nExportChannelList", "信道列表 CSV...", ExchangeFormat::ChannelList}};
    for (const auto& exported : entries) {
        auto* entry = Named(new QAction(QString::fromUtf8(exported.text), window), exported.name);
        // The lambda keeps its own copy of the format, because the entries table ends with this
        // function while the actions live on.
        const ExchangeFormat format = exported.format;
        QObject::connect(entry, &QAction::triggered, window, [=] {
            beforeEach();
            RunExport(format);
        });
        exports->addAction(entry);
    }
    file->addMenu(exports);
}
