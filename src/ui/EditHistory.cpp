/*
 * Keeps the codeplug's undo history as whole before-and-after snapshots on a QUndoStack. Record
 * opens a Step, and only the outermost Step takes the before snapshot. When that Step closes, it
 * pushes a SnapshotCommand if the codeplug differs. The stack's clean state drives Modified: a
 * save marks the stack clean, and a replaced codeplug empties it.
 */
#include "EditHistory.h"

#include <QUndoStack>

#include "core/Globals.h"

namespace {

// One change of the codeplug: the whole codeplug before and after it.
class SnapshotCommand : public QUndoCommand {
  public:
    SnapshotCommand(ProgramSnapshot before, ProgramSnapshot after)
        : before_(std::move(before)), after_(std::move(after)) {}

    void undo() override { RestoreProgramSnapshot(before_); }
    void redo() override {
        if (done_) {
            RestoreProgramSnapshot(after_);
        }
        done_ = true;  // the first redo is the push: the action has already done it
    }

  private:
    ProgramSnapshot before_;
    ProgramSnapshot after_;
    bool done_ = false;
};

}  // namespace

EditHistory::EditHistory(QObject* parent) : QObject(parent), stack_(new QUndoStack(this)) {
    // Reaching the clean index, as after undoing back to the last save, clears Modified; leaving
    // it sets Modified.
    connect(stack_, &QUndoStack::cleanChanged, this, [](bool clean) { SetModified(!clean); });
    connect(&App().status, &TStatusNotifier::CodeplugSaved, this, &EditHistory::MarkSaved);
    connect(&App().status, &TStatusNotifier::CodeplugReplaced, this, &EditHistory::Forget);
}

EditHistory::~EditHistory() = default;

EditHistory::Step::Step(EditHistory& history) : history_(history) {
    if (history_.depth_++ == 0) {
        history_.before_ = std::make_unique<ProgramSnapshot>(TakeProgramSnapshot());
    }
}

// Only the outermost step closes. An unchanged codeplug pushes nothing, so an action that changes
// nothing leaves no undo step.
EditHistory::Step::~Step() {
    if (--history_.depth_ > 0) {
        return;
    }
    ProgramSnapshot after = TakeProgramSnapshot();
    if (!(after == *history_.before_)) {
        history_.stack_->push(new SnapshotCommand(std::move(*history_.before_), std::move(after)));
    }
    history_.before_.reset();
}

void EditHistory::Undo() {
    stack_->undo();
}

void EditHistory::Redo() {
    stack_->redo();
}

void EditHistory::MarkSaved() {
    stack_->setClean();
}

void EditHistory::Forget() {
    stack_->clear();
    if (before_) {
        *before_ = TakeProgramSnapshot();  // a step under way starts from the new codeplug
    }
}
