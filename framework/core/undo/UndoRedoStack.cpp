/*
 * Moves commands between two stacks: after Do A, Do B and Undo, A can be undone and B redone,
 * until a new Do discards B.
 */
#include "framework/core/undo/UndoRedoStack.h"

#include <stdexcept>

namespace kiv::page {

void UndoRedoStack::Do(std::shared_ptr<UndoRedoCommand> command) {
  if (!command) throw std::invalid_argument("UndoRedoStack::Do needs a command");
  redoStack_ = {};
  command->Execute();
  // Reached only when Execute returns, so a command that throws is never offered for undo.
  undoStack_.push(std::move(command));
}

void UndoRedoStack::Undo() {
  if (undoStack_.empty()) return;
  auto command = undoStack_.top();
  undoStack_.pop();
  command->Undo();
  redoStack_.push(std::move(command));
}

void UndoRedoStack::Redo() {
  if (redoStack_.empty()) return;
  auto command = redoStack_.top();
  redoStack_.pop();
  command->Execute();
  undoStack_.push(std::move(command));
}

void UndoRedoStack::Clear() {
  redoStack_ = {};
  undoStack_ = {};
}

}  // namespace kiv::page
