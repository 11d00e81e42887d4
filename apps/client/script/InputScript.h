#pragma once
// The client's input script (--input-script FILE): steps that drive a headless run as a
// player would, one a line, run in order, one step at a time from frame to frame.
//
//   wait-page NAME [SECONDS]  wait until page NAME is current and no change runs (at most
//                             SECONDS of real time, default 120)
//   guest-start               the title's guest road, as a player takes it: the start
//                             button, then (when the sign-in dialog opens) its guest
//                             option, the confirmation, and the name form (the name
//                             "Guest", the terms box, its decision), and the download's
//                             confirmation when assets are missing; a player the device
//                             has signed in already goes on without the dialog. Refused
//                             by the server (a maintenance notice), the road ends there
//                             and the script goes on
//   type NAME TEXT            type TEXT (the rest of the line) into the input field on
//                             the object called NAME, once it is shown and editable (at
//                             most 10 s)
//   type-mailed NAME FILE ADDRESS [SECONDS]
//                             type the code last mailed to ADDRESS, as the game server's
//                             mail log FILE has it (a line "ADDRESS ... CODE"), into the
//                             input field NAME, once both are there (default 10 s)
//   optional STEP             STEP (press, wait-shown, type, type-mailed, tap-card or
//                             tap-cell), but skipped, not failed, when its target does not
//                             appear in its wait or the page changes meanwhile
//   optional in PAGE STEP     the same, for a target of the page PAGE (a road that only
//                             that page leads on): skipped at once whenever another page is
//                             current and no change runs, so a road whose page the player
//                             has left, or never came to, costs no wait; it waits while
//                             PAGE is current, while a change runs and while no page is
//                             (a reboot on its way to the title)
//   press NAME [SECONDS]      press the button on the object called NAME under the current
//                             page or its footer, once it is there and pressable (at most
//                             SECONDS, default 10); while a dialog is open, only the
//                             open dialogs' buttons, the topmost first, as a player's
//                             touch reaches them; else, while a cut scene plays, its own
//   press NAME#N [SECONDS]    press the N-th (1 and up) shown button called NAME, counted
//                             where press looks, in tree order (the rows of a list that
//                             all name their button alike), once it is pressable; fails
//                             when fewer than N are shown in the wait
//   wait-shown NAME [SECONDS] wait until an object called NAME under the current page or
//                             its footer, or in an open dialog, is shown (at most
//                             SECONDS, default 10)
//   tap-card LIST N [SECONDS] tap card N (1 and up, in reading order on the screen: rows
//                             from the top, left to right in a row) of the list called
//                             LIST under the current page: its select button is pressed
//                             and released a frame later (a plain button on the card is
//                             clicked), once the card is there and tappable (at most
//                             SECONDS, default 10)
//   log-cards LIST [SECONDS]  write the cards shown in the list called LIST, in reading
//                             order, to the log as "cards of LIST: ID ID ...", each card's
//                             id (a tackle's, tackle box's, other item's or land's; "-" for
//                             other cards), once at least one card is shown (at most
//                             SECONDS, default 10)
//   wait-loaded [SECONDS]     wait until the loading overlay has opened and closed again
//                             (at most SECONDS, default 30)
//   tap-cell POSITION         tap deck cell POSITION (1 to 16) through the input: a finger
//                             goes down on the cell's screen point and lifts a frame later
//   wait SECONDS              let that much real time pass
//   open-page NAME            change to the page NAME by its name, as a page's own entry
//                             to it does (same-page cancel on, the page pushed into the
//                             history, the "Color" fade): the way in to a page whose
//                             entry on the current page is not built. It waits (at most
//                             120 s) until a page is current, no change runs and the
//                             current page is not the title (the title leads on only by
//                             its own start; after a reboot the step waits for it)
//   hold NAME SECONDS [S]     a finger held on the object called NAME (where press looks:
//                             the current page, its footer and header, or, while a dialog
//                             is open, the open dialogs, the topmost first) for SECONDS of
//                             real time, then lifted, once the object is shown (at most S,
//                             default 10)
//   wait-text NAME TEXT [S]   wait until a shown text under the object called NAME (where
//                             press looks) reads TEXT exactly, then write every shown text
//                             under that object, in tree order, to the log as
//                             "texts of NAME: A | B | ..." (at most S, default 10). TEXT is
//                             the rest of the line, spaces inside it kept, but for a last
//                             word that is a number of seconds: that is S (so a text ending
//                             in a number is given with its S)
//   on NAME press BUTTON      a standing rule from this line on: whenever an object called
//                             NAME shows (where press looks), press its button BUTTON once,
//                             before the current step goes on; again only after NAME has
//                             gone and shown anew (the network-error dialog's retry, say)
//   block NAME                begins the block NAME: the steps after it, up to the next
//                             block line, the first plain step after its then steps, or
//                             the script's end. A step of the block that fails, or the
//                             title page starting while the block's own steps run (the
//                             game rebooted), cuts the block: the runner logs "input
//                             script line N: block NAME cut at frame F: REASON" (the
//                             failure's own text, or "the game rebooted") and goes on at
//                             the block's then steps; its other steps are not run. The
//                             block logs "... block NAME begins at frame F" and, after
//                             its last step, "... block NAME ended at frame F"
//   then STEP                 STEP (any step, optional ones too) of its block's ending,
//                             run whether or not the block was cut: its way home. A
//                             block's then steps come after its own steps
//
// While the page's change runs or the loading overlay is open, the steps and rules find
// nothing on the page (no player's touch reaches it); open dialogs still take presses.
//
// Blank lines and lines starting with '#' are skipped. A step that cannot be done fails
// the script with its line number and the reason (a step of a block cuts the block
// instead; a then step's failure fails the script).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/async/Task.h"

namespace plat {
class Engine;
class GameObject;
}  // namespace plat

namespace nerolu {
class CommonListItemDetailInfoBase;
}

namespace nerolu::client {

struct ScriptStep {
  enum class Kind {
    WaitPage, Press, WaitShown, TapCard, WaitLoaded, TapCell, Wait, LongPress, Type, TypeMailed, OpenPage, Hold, LogCards,
    WaitText, TypeCode, Pull, WebMessage, On, Block
  };
  ScriptStep() = default;
  ScriptStep(Kind k, std::string n, double s, int p, int l)
      : kind(k), name(std::move(n)), seconds(s), position(p), line(l) {}
  Kind kind = Kind::Wait;
  std::string name;      // the page, the button, the object or the list
  double seconds = 0;    // the limit, or how long to wait
  double holdSeconds = 0;  // how long a hold step holds
  int position = 0;      // the deck cell, the card, or press's shown button (1 and up; 0: the first pressable)
  int line = 0;          // in the script file
  std::string text;      // what a type step types; the mail log of type-mailed; the text wait-text waits for
  std::string address;   // the address whose code type-mailed types
  bool optional = false; // skipped (not failed) when its target does not appear
  /// The page an optional step's target belongs to (optional in PAGE); empty: the page
  /// current when the step began.
  std::string page;
  /// Steps of one expansion (guest-start) share a group: once one of its optional steps
  /// is skipped, its later steps are skipped too. 0: no group.
  int group = 0;
  /// The block the step belongs to (1 and up, in the script's order; a block line carries
  /// its own number); 0: no block.
  int block = 0;
  /// A then step: its block's ending, run after a cut as well.
  bool ending = false;
};

/// Reads a script's text; throws std::invalid_argument naming the line and its fault.
[[nodiscard]] std::vector<ScriptStep> ParseInputScript(const std::string& text);

class InputScriptRunner {
 public:
  /// The objects under which the steps look for buttons, objects and lists, in order.
  using Roots = std::function<std::vector<std::shared_ptr<plat::GameObject>>()>;

  /// Whether the loading overlay is open.
  using LoadingProbe = std::function<bool()>;

  /// Whether the current page's change runs: the page under its change takes no touch (a
  /// player's touch meets the change's cover), so the steps and rules find nothing on it
  /// until the change has ended; an open dialog over it still takes touches. The same holds
  /// while the loading overlay is open (`LoadingProbe`).
  using ChangeProbe = std::function<bool()>;

  /// The current page's name (empty while none is: a reboot tears the pages down).
  using PageProbe = std::function<std::string()>;

  /// While a dialog is open on the UI's "Dialog" layer, the open dialogs (the topmost
  /// first) stand in for the roots. `roots` empty: the current page's main UI, then the
  /// page footer; `loading` empty: the framework's loading overlay; `changing` empty: the
  /// resident page changer's change; `page` empty: the page changer's current page.
  InputScriptRunner(plat::Engine& engine, std::vector<ScriptStep> steps, Roots roots = {}, LoadingProbe loading = {},
                    ChangeProbe changing = {}, PageProbe page = {});

  /// Runs the script as far as this frame allows. False once it ended (see Failure).
  bool Step();
  [[nodiscard]] bool Done() const noexcept { return next_ >= steps_.size(); }
  /// The script line of the step the runner is at; 0 once it is done.
  [[nodiscard]] int CurrentLine() const noexcept { return Done() ? 0 : steps_[next_].line; }
  /// Why the script stopped before its end; none while it runs or after it finished.
  [[nodiscard]] const std::optional<std::string>& Failure() const noexcept { return failure_; }

  /// The cards shown under the object called `list` below `roots`, in reading order on
  /// the screen (the first such object that is shown; none: empty).
  [[nodiscard]] static std::vector<std::shared_ptr<CommonListItemDetailInfoBase>> ShownCards(
      const std::vector<std::shared_ptr<plat::GameObject>>& roots, const std::string& list);

 private:
  /// True when the current step is done (the next one may start at once).
  bool RunCurrent(const ScriptStep& step);
  bool RunTapCard(const ScriptStep& step, double elapsed);
  /// long-press LIST N [S]: holds the card's select button down past its long-press time
  /// (real time), then lifts it, so the list hears a long press and no click.
  bool RunLongPressCard(const ScriptStep& step, double elapsed);
  bool RunType(const ScriptStep& step, double elapsed);
  /// hold NAME SECONDS [S]: presses the object down, lifts it once SECONDS have passed.
  bool RunHold(const ScriptStep& step, double elapsed);
  /// wait-text NAME TEXT [S]: the texts under NAME, logged once one of them reads TEXT.
  bool RunWaitText(const ScriptStep& step, double elapsed);
  bool RunLogCards(const ScriptStep& step, double elapsed);
  /// Holds the list's content pulled down past its refresh threshold until the refresh runs.
  bool RunPull(const ScriptStep& step, double elapsed);
  bool RunWebMessage(const ScriptStep& step, double elapsed);
  /// Presses the button of the first standing rule whose object has just shown; true when
  /// one was pressed (the press takes this frame).
  bool ApplyRules();
  /// Why `step` (optional) is skipped now, before its wait is out: its page is gone (the
  /// page changed since it began, or, for a step of a named page, another page is current
  /// and no change runs); none while its page is there.
  [[nodiscard]] std::optional<std::string> OptionalGone(const ScriptStep& step) const;
  void Fail(const ScriptStep& step, const std::string& reason);
  /// Logs the running block's end once the next step is none of its own.
  void LeaveBlock();
  /// Whether the next step is one of the running block's own (no then step).
  [[nodiscard]] bool InBlocksOwnSteps() const;
  /// Cuts the running block at `step`: logged, then on at the block's first then step.
  void Cut(const ScriptStep& step, const std::string& reason);
  /// Lifts whatever a step holds down (a tap's finger, a card's or an object's press).
  void ReleaseHeld();
  bool RunOpenPage(const ScriptStep& step, double elapsed);
  [[nodiscard]] std::vector<std::shared_ptr<plat::GameObject>> CurrentRoots() const;

  plat::Engine& engine_;
  std::vector<ScriptStep> steps_;
  struct Rule {
    std::string watched;  // shown: the rule fires
    std::string button;   // what it presses
    int line = 0;
    bool armed = true;    // false from its press until the watched object has gone
  };
  std::vector<Rule> rules_;
  Roots roots_;
  LoadingProbe loading_;
  ChangeProbe changing_;
  PageProbe page_;
  std::string lastPage_;     // the current page at the last frame
  int block_ = 0;            // the running block; 0: none
  std::string blockName_;
  int blockLine_ = 0;
  std::string failureReason_;  // the last failure's reason, without its line
  bool loadingSeen_ = false;  // wait-loaded: the overlay was open during the step
  std::size_t next_ = 0;
  bool started_ = false;       // the current step has begun
  double startedAt_ = 0;       // real time when it began
  std::string startedOnPage_;  // the current page when the step began
  int skippedGroup_ = 0;       // the group whose optional step was skipped
  bool fingerDown_ = false;
  /// The select button pressed by a card tap, released at the next frame.
  std::weak_ptr<plat::GameObject> pressedCardButton_;
  bool cardDown_ = false;
  /// A long press holds since this real time; below 0 while no long press holds.
  double longPressSince_ = -1;
  /// The object a hold step holds down, and since when (real time; below 0: none).
  std::weak_ptr<plat::GameObject> heldObject_;
  double holdSince_ = -1;
  std::optional<std::string> failure_;
};

}  // namespace nerolu::client
