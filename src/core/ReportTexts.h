#pragma once

#include <QString>

#include "codeplug/Settings.h"
#include "core/IniFile.h"
#include "core/ReportTables.h"

class TChannelTable;

// The report's texts without the windows, for a program that has none: the captions and items
// the windows show, read from the current language file the way the windows translate
// themselves (nothing is read while the first language is in force).
class ReportTexts {
  public:
    ReportTexts();

    // The main window's captions and the current model and band.
    ReportHeaderTexts Header() const;
    // The channel window's column titles and choice texts, into the table (before it is
    // filled, so that its display texts follow them).
    void ApplyToChannelTable(TChannelTable& table) const;

    // The function settings dialog loaded from a record.
    class FunctionView : public FunctionSettingsView {
      public:
        FunctionView(const ReportTexts& texts, const TFun& fun);
        QString Caption() const override;
        QString LabelOf(const QString& control) const override;
        QString ShownText(const QString& control) const override;
        bool IsChecked(const QString& control) const override;

      private:
        const ReportTexts& texts_;
        TFun fun_;
    };

  private:
    QString Read(const char* window, const QString& key, const QString& builtIn) const;

    bool translated_;
    IniFile file_;
};
