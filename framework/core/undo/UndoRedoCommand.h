#pragma once
// The commands of the page framework's undo and redo stack (not the command server's
// commands of the game-logic framework).

namespace kiv::page {

/// A command that can be run.
class CommandBase {
 public:
  virtual ~CommandBase() = default;
  /// Runs the command (again, when it is redone).
  virtual void Execute() {}

 protected:
  CommandBase() = default;
};

/// A command that can also be taken back; redoing runs Execute again.
class UndoRedoCommand : public CommandBase {
 public:
  /// Takes back what Execute did.
  virtual void Undo() = 0;
  void Redo() { Execute(); }
};

}  // namespace kiv::page
