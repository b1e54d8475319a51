#pragma once

#include <QObject>
#include <memory>
#include <utility>

#include "image/ProgramSnapshot.h"

class QUndoStack;

// The undo history of the codeplug. Every user action that may change it runs through
// Record: the codeplug is taken before and after, and when the two differ the change becomes
// one undo step. Undoing back to the last open or save clears Modified again.
class EditHistory : public QObject {
    Q_OBJECT

  public:
    explicit EditHistory(QObject* parent = nullptr);
    ~EditHistory() override;

    QUndoStack* Stack() const { return stack_; }

    // Runs the action and keeps what it changed as one step. Nested records make one step.
    template <typename Action>
    decltype(auto) Record(Action&& action) {
        const Step step(*this);
        return std::forward<Action>(action)();
    }

    void Undo();
    void Redo();
    // The codeplug now is the one in its file: undoing back to here clears Modified. Follows
    // the program's saves by itself.
    void MarkSaved();
    // A new codeplug (New, Open, a model change): nothing before it can be undone. Follows
    // the program's opens by itself.
    void Forget();

  private:
    class Step {
      public:
        explicit Step(EditHistory& history);
        ~Step();
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

      private:
        EditHistory& history_;
    };

    QUndoStack* stack_;
    int depth_ = 0;
    std::unique_ptr<ProgramSnapshot> before_;
};

// Records the action in the history, or only runs it where there is none (a window on its
// own in a test).
template <typename Action>
decltype(auto) RecordIn(EditHistory* history, Action&& action) {
    if (history) {
        return history->Record(std::forward<Action>(action));
    }
    return std::forward<Action>(action)();
}
