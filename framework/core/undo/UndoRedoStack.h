#pragma once
// UndoRedoStack: the commands done (to undo) and undone (to redo), newest on top.

#include <memory>
#include <stack>

#include "framework/core/undo/UndoRedoCommand.h"

namespace kiv::page {

class UndoRedoStack {
 public:
  /// Forgets what could be redone, runs the command and puts it on the undo stack.
  void Do(std::shared_ptr<UndoRedoCommand> command);
  /// Takes the newest done command back (Undo) and puts it on the redo stack; nothing
  /// when there is none.
  void Undo();
  /// Runs the newest undone command again (Execute) and puts it on the undo stack;
  /// nothing when there is none.
  void Redo();
  /// Empties both stacks.
  void Clear();
  /// True when both stacks are empty.
  [[nodiscard]] bool IsEmpty() const noexcept { return undoStack_.empty() && redoStack_.empty(); }

 private:
  std::stack<std::shared_ptr<UndoRedoCommand>> redoStack_;
  std::stack<std::shared_ptr<UndoRedoCommand>> undoStack_;
};

}  // namespace kiv::page
