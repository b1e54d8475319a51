/*
 * Runs the report command. MakeApplication picks the application type from the raw command line
 * before Qt exists. RunReport parses the arguments and can switch the language. It then decodes
 * the data file and fills the global channel table from the texts and the codeplug. Finally it
 * builds the report tables and paints them into a PDF. The language switch happens before the data
 * file is opened and before ReportTexts is built.
 */
#include "ReportCommand.h"

#include <QGuiApplication>

#include "CliSupport.h"
#include "Commands.h"
#include "core/Globals.h"
#include "core/ReportPages.h"
#include "core/ReportTexts.h"
#include "core/SystemAccess.h"
#include "print/ReportPainter.h"

namespace {

constexpr char kReportCommand[] = "report";

// Makes the named language current, as the language dialog does; false when the settings
// file lists no such language.
bool UseLanguage(const QString& name) {
    QStringList displayNames;
    QStringList languageNames;
    ListLanguages(displayNames, languageNames);
    // indexOf gives -1 for a name the list lacks, including an empty one. The index goes to
    // ChooseLanguage together with the list it came from.
    const int position = int(languageNames.indexOf(name));
    if (position < 0) {
        return false;
    }
    ChooseLanguage(position, languageNames);
    LoadMessages(App().all.LanguageName);
    return true;
}

}  // namespace

std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char** argv) {
    // The application type must be fixed at construction, so argv is checked before any
    // application exists. Only an exact first argument "report" counts; anything placed before it
    // falls through to a core application.
    if (argc > 1 && qstrcmp(argv[1], kReportCommand) == 0) {
        // QGuiApplication reads the platform variable when it is constructed, so the variable is
        // set just before.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QGuiApplication>(argc, argv);
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

int RunReport(const QStringList& arguments) {
    const Arguments parsed = Parse(arguments, {QStringLiteral("-o"), QStringLiteral("--language")});
    // Exactly one positional argument and an -o are required. A parse error is shown in place of
    // the generic message.
    if (!parsed.error.isEmpty() || parsed.positional.size() != 1 ||
        !parsed.Has(QStringLiteral("-o"))) {
        return Usage(parsed.error.isEmpty()
                         ? QStringLiteral("report takes one data file and -o REPORT.pdf")
                         : parsed.error);
    }
    if (parsed.Has(QStringLiteral("--language"))) {
        const QString language = parsed.Value(QStringLiteral("--language"));
        if (!UseLanguage(language)) {
            return Usage(QStringLiteral("there is no language named %1").arg(language));
        }
    }
    // An empty result ends the command with kExitFailed; nothing is printed here.
    const auto decoded = OpenDataFile(parsed.positional.front());
    if (!decoded) {
        return kExitFailed;
    }
    const ReportTexts texts;
    // Both the texts and the codeplug write App().ChannelTable, in this order, and
    // FillReportTables then reads that table.
    texts.ApplyToChannelTable(App().ChannelTable);
    ApplyCodeplug(*decoded->codeplug, App().ChannelTable);
    TReportTables tables;
    FillReportTables(tables, texts.Header(), ReportTexts::FunctionView(texts, App().Fun),
                     App().ChannelTable, App().language);
    const QString output = parsed.Value(QStringLiteral("-o"));
    QString error;
    // The layout is stamped with the current time. On failure, the output path and the writer's
    // error go to Failed, whose result is the exit status.
    if (!WriteReportPdf(LayOutReport(tables, Now()), output, &error)) {
        return Failed(output, error);
    }
    return kExitOk;
}
