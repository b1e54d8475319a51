/*
 * Turns transfer notices and outcomes into text and puts the transfers' questions to the user in
 * message boxes. NoticeText and OutcomeWords map each enumerator to a string, from the language
 * catalogue where it has one and fixed English otherwise; CatalogueQuestions shows them through
 * ShowMessageBox and takes an answer as true only for Retry or Yes.
 */
#include "TransferQuestions.h"

#include "core/Globals.h"
#include "core/MessageBox.h"

// An enumerator outside the switch falls through to the detail text alone.
QString NoticeText(TransferNotice notice, const QString& detail) {
    const TLanguage& texts = App().language;
    switch (notice) {
        case TransferNotice::ReadOk:
            return texts.ReadOk;
        case TransferNotice::WriteOk:
            return texts.WriteOk;
        case TransferNotice::ComError:
            return texts.ComError;
        case TransferNotice::ModError:
            return texts.ModError;
        case TransferNotice::LPortError:
            // The catalogue's notice, then why, when that is known.
            return detail.isEmpty() ? texts.LPortError
                                    : texts.LPortError + QLatin1Char('\n') + detail;
        // The detail is placed after the fixed opening and followed by a period.
        case TransferNotice::UnencodableRow:
            return QStringLiteral("Nothing was written. %1.").arg(detail);
        case TransferNotice::VerifySame:
            return QStringLiteral("Read back: the radio holds everything as written.");
        case TransferNotice::VerifyDiffers:
            return QStringLiteral("Read back: the radio differs from what was written:\n%1")
                .arg(detail);
    }
    return detail;
}

// Outcomes of a transfer cut off midway say the radio may be partly written; these words become a
// result's outcome after a failed write on the production line.
QString OutcomeWords(TransferOutcome outcome) {
    switch (outcome) {
        case TransferOutcome::Success:
            return QStringLiteral("done");
        case TransferOutcome::PortNotOpened:
            return QStringLiteral("the port cannot be opened");
        case TransferOutcome::TimedOut:
            return QStringLiteral("the radio stopped answering: it may be partly written");
        case TransferOutcome::LineError:
            return QStringLiteral("line error: the radio may be partly written");
        case TransferOutcome::ProtocolError:
            return QStringLiteral("the radio answered out of step: it may be partly written");
        case TransferOutcome::UnknownModel:
            return QStringLiteral("unknown model");
        // A refused and a declined forced write read the same.
        case TransferOutcome::OtherModelRefused:
        case TransferOutcome::ForceDeclined:
            return QStringLiteral("other model refused");
        case TransferOutcome::UnencodableRow:
            return QStringLiteral("the codeplug holds a row the radio cannot take");
        case TransferOutcome::ImpossibleValues:
            return QStringLiteral("the radio sent impossible values");
        case TransferOutcome::VerifyDiffers:
            return QStringLiteral("written, but the radio differs from what was written");
    }
    return {};
}

// At most eight values are listed; with 11 values the first eight are shown, then "... and 3
// more".
QString ImpossibleValuesQuestion(const QString& modelName, const QStringList& values) {
    constexpr int kLinesShown = 8;
    QStringList lines = values.mid(0, kLinesShown);
    if (values.size() > kLinesShown) {
        lines << QStringLiteral("... and %1 more").arg(values.size() - kLinesShown);
    }
    return QStringLiteral(
               "The radio sent values that no %1 can hold, so the line may be out of "
               "step:\n%2\nKeep what was read?")
        .arg(modelName, lines.join(QLatin1Char('\n')));
}

// Only the Retry answer counts; any other answer is taken as no retry.
bool CatalogueQuestions::AskRetry() {
    return ShowMessageBox(App().language.Confirmation, App().language.ComError, kRetryCancel) ==
           kAnswerRetry;
}

// The model name is not used; the catalogue's Modforce text is shown as it stands.
bool CatalogueQuestions::AskForceOtherModel(const QString&) {
    return ShowMessageBox(App().language.Confirmation, App().language.Modforce, kYesNo) ==
           kAnswerYes;
}

bool CatalogueQuestions::AskKeepImpossible(const QString& modelName, const QStringList& values) {
    return ShowMessageBox(App().language.Confirmation, ImpossibleValuesQuestion(modelName, values),
                          kYesNo) == kAnswerYes;
}

// Each notice is shown in its own box, and the box's answer is not used.
void CatalogueQuestions::Tell(TransferNotice notice, const QString& detail) {
    ShowMessageBox(App().language.Confirmation, NoticeText(notice, detail), kNotice);
}
