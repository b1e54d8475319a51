#pragma once

#include <QDialog>

class QComboBox;
class QListWidget;

// fSetLanguage: the user picks the language of the program's texts. On OK with another
// language it becomes current and LanguageChanged tells the main window to switch.
class TfSetLanguage : public QDialog {
    Q_OBJECT

  public:
    explicit TfSetLanguage(QWidget* parent);

    bool LanguageChanged() const { return languageChanged_; }
    QComboBox* LanguageChooser() const { return cbLanguage_; }

  private:
    void btnOkClick();
    QComboBox* cbLanguage_;
    QListWidget* Language_;
    bool languageChanged_ = false;
};
