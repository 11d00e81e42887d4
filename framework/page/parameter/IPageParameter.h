#pragma once
// IPageParameter: the typed parameter that a caller hands to a page change and that
// the opened page reads. Besides its own data it may name the page's main scene and
// further scenes that the page changer loads additively for it. A page without data is
// opened with no parameter (a null pointer).
//
// In the page hooks that take a std::any parameter, the parameter travels as a
// std::shared_ptr<IPageParameter> (an empty std::any for none).

#include <memory>
#include <string>
#include <vector>

namespace kiv {

class IPageParameter {
 public:
  /// One scene to load additively for the page.
  struct SceneData {
    /// The scene's asset address.
    std::string SceneAddress;
    /// After loading, the scene becomes the active scene.
    bool IsActive = false;
  };

  virtual ~IPageParameter() = default;

  /// When not empty, the main scene loaded for the page in place of the page's own.
  [[nodiscard]] virtual const std::string& MainSceneAddress() const = 0;
  /// Scenes loaded additively for the page, in order; null for none.
  [[nodiscard]] virtual const std::vector<SceneData>* AddSceneAddressList() const = 0;
};

}  // namespace kiv
