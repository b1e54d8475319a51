#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

// How an attempt of a read or a write came to its end.
enum class TransferOutcome {
    Success,
    PortNotOpened,  // missing, no permission or busy: the port says which
    TimedOut,       // no reply, and no retry was asked for
    LineError,
    ProtocolError,      // the radio answered, but not as the protocol wants
    UnknownModel,       // a read from a radio whose model is not registered
    OtherModelRefused,  // a write to a radio of a model with another channel count
    ForceDeclined,      // a write to a radio of another model, not forced
    UnencodableRow,     // the codeplug holds a row the radio cannot take; nothing was sent
    ImpossibleValues,   // a read brought back values its model cannot hold, not kept
    VerifyDiffers,      // written, but the radio read back does not hold what was sent
};
Q_DECLARE_METATYPE(TransferOutcome)

// What a transfer tells the person at the end of a step.
enum class TransferNotice {
    ReadOk,
    WriteOk,
    ComError,
    ModError,
    LPortError,
    UnencodableRow,
    VerifySame,    // the radio read back holds everything as written
    VerifyDiffers  // the detail names the differences
};

// The questions and notices of a transfer. The windows show them as message boxes with the
// catalogue's texts; the command line answers them from its options and prints its lines.
class TransferQuestions {
  public:
    virtual ~TransferQuestions() = default;
    // No reply came: true starts the attempt again.
    virtual bool AskRetry() = 0;
    // The radio is of another model, or of none registered: true writes it all the same.
    virtual bool AskForceOtherModel(const QString& radioCode) = 0;
    // A read brought back values no radio of its model can hold: true keeps it.
    virtual bool AskKeepImpossible(const QString& modelName, const QStringList& values) = 0;
    virtual void Tell(TransferNotice notice, const QString& detail) = 0;
};

// The windows' answer: message boxes with the catalogue's texts, through ShowMessageBox.
class CatalogueQuestions : public TransferQuestions {
  public:
    bool AskRetry() override;
    bool AskForceOtherModel(const QString& radioCode) override;
    bool AskKeepImpossible(const QString& modelName, const QStringList& values) override;
    void Tell(TransferNotice notice, const QString& detail) override;
};

// How an outcome is said in a log or on the command line.
QString OutcomeWords(TransferOutcome outcome);

// The catalogue text of a notice in the current language, with its detail when it has one.
QString NoticeText(TransferNotice notice, const QString& detail);
// The question about impossible values, with at most a screenful of them.
QString ImpossibleValuesQuestion(const QString& modelName, const QStringList& values);
