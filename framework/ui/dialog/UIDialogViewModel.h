#pragma once
// UIDialogViewModel: the texts of one showing of a dialog. A new model starts marked
// changed, so the first pass after binding draws it.

#include <optional>
#include <string>
#include <vector>

#include "framework/ui/view/ViewModelBase.h"

namespace kiv {

class UIDialogViewModel : public ViewModelBase {
 public:
  UIDialogViewModel() : ViewModelBase(true) {}

  /// The title label's text; empty leaves the label as it is.
  std::string Title;
  /// The body text: "<br>" is a line break and "[[n]]" is replaced by ReplaceArray[n].
  std::string Description;
  /// The decision button's label.
  std::string Decision;
  /// The cancel button's label.
  std::string Cancel;
  /// Extra information kept with the showing; the framework writes it to no label.
  std::string AddInfo;
  /// The placeholder replacements of Description; absent means none.
  std::optional<std::vector<std::string>> ReplaceArray;
};

}  // namespace kiv
