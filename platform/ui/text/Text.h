#pragma once
// Text: a label on the UI. The text is kept exactly as given, rich-text tags included.
//
// Layout: headless, laying out a text means producing the text that would be drawn,
// renderedText(): the text handed through the label's text preprocessor, when one is
// registered (the stored text itself never changes). A change of the text, of the
// preprocessor or of the rich-text switch, and SetAllDirty, mark the label for layout;
// a marked label that is enabled and active is laid out at the next PostLateUpdate of
// the frame loop (where the canvases would be drawn), or at once by ForceMeshUpdate. There,
// what a preprocessor throws is logged and the other labels are laid out.

#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include "platform/ui/graphic/Graphic.h"

namespace plat {

class Material;

/// A function of a label applied to its text before layout (for example, to turn
/// character sequences into sprite references).
class ITextPreprocessor {
 public:
  virtual ~ITextPreprocessor() = default;
  /// The text to lay out in place of `text`.
  [[nodiscard]] virtual std::string PreprocessText(const std::string& text) = 0;
};

class Text : public Cloneable<Text, Graphic> {
 public:
  Text() = default;
  /// A clone has the text and settings, no preprocessor, and is laid out afresh.
  Text(const Text& other);
  ~Text() override;

  /// The text as set (UTF-8), markup and all.
  [[nodiscard]] const std::string& text() const noexcept { return text_; }
  /// Sets the text; marks the label for layout when it changes. A copied text goes into
  /// the storage the label has (no heap use once it has grown); a moved one is taken.
  void set_text(const std::string& text);
  void set_text(std::string&& text);

  /// Whether tags such as "<color=#FF0000>" are markup (true) or shown as typed.
  [[nodiscard]] bool supportRichText() const noexcept { return supportRichText_; }
  void set_supportRichText(bool value);

  /// The font size in points (14 by default).
  [[nodiscard]] int fontSize() const noexcept { return fontSize_; }
  void set_fontSize(int size) noexcept { fontSize_ = size; }

  /// The font material the label is drawn with, shared with every label that uses it
  /// (null: the font's own). A clone shares it.
  [[nodiscard]] const std::shared_ptr<Material>& fontSharedMaterial() const noexcept { return fontSharedMaterial_; }
  void set_fontSharedMaterial(std::shared_ptr<Material> material) noexcept { fontSharedMaterial_ = std::move(material); }

  // --- preprocessing and layout --------------------------------------------------------
  /// The registered preprocessor; null when none is set or it no longer exists.
  [[nodiscard]] std::shared_ptr<ITextPreprocessor> textPreprocessor() const { return preprocessor_.lock(); }
  /// Registers the preprocessor (null removes it), held weakly; marks the label for layout.
  void set_textPreprocessor(const std::shared_ptr<ITextPreprocessor>& preprocessor);

  /// Marks the label's properties changed, so that it is laid out again.
  void SetAllDirty();
  /// True while the label waits for layout.
  [[nodiscard]] bool havePropertiesChanged() const noexcept { return dirty_; }
  /// Lays the text out now: renderedText() becomes the preprocessed text. An exception
  /// of the preprocessor reaches the caller (the label then stays marked).
  void ForceMeshUpdate();
  /// The text of the last layout (empty before the first).
  [[nodiscard]] const std::string& renderedText() const noexcept { return rendered_; }

 protected:
  void OnEnable() override;

 private:
  friend struct TextLayoutQueue;
  void QueueLayout();

  std::string text_;
  bool supportRichText_ = true;
  int fontSize_ = 14;
  std::shared_ptr<Material> fontSharedMaterial_;
  std::weak_ptr<ITextPreprocessor> preprocessor_;
  std::string rendered_;
  bool dirty_ = true;
  bool layoutQueued_ = false;  // in the labels waiting for layout, at layoutSlot_
  std::size_t layoutSlot_ = 0;
};

}  // namespace plat
