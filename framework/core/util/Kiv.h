#pragma once
// Kiv: the framework's utility statics: the name hashes, the online flag, layer and
// sorting helpers, text converters for the code generator, and template instantiation.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "framework/core/util/Hash.h"
#include "framework/core/util/KivException.h"
#include "platform/engine/GameObject.h"

namespace plat {
class Canvas;
class SpriteRenderer;
}  // namespace plat

namespace kiv {

class Kiv {
 public:
  /// "No name": what callers pass when no name hash is given. Not the hash of "".
  static constexpr std::int64_t HashEmpty = 0;

  /// The 64-bit name hash; a compile-time constant for literals.
  [[nodiscard]] static constexpr std::int64_t H(std::string_view key) noexcept { return Hash::Create(key); }
  [[nodiscard]] static constexpr std::int64_t H(const char* key) noexcept { return Hash::Create(key); }
  [[nodiscard]] static constexpr std::int64_t H(std::u16string_view key) noexcept { return Hash::Create(key); }
  /// The 31-bit hash (0 to 0x7fffffff) of the UTF-8 bytes; 0 for the empty text.
  [[nodiscard]] static std::int32_t IntH(std::string_view key) { return Hash::CreateIntHash(key, 0); }
  /// Null counts as the empty text: 0.
  [[nodiscard]] static std::int32_t IntH(const char* key) { return key ? IntH(std::string_view(key)) : 0; }

  [[nodiscard]] static bool IsOnline() noexcept;
  static void SetOnline(bool isOnline) noexcept;
  /// Always false: the application runs on a phone.
  [[nodiscard]] static constexpr bool IsPc() noexcept { return false; }

  /// Puts the object on the engine layer with this name (an unknown name is an error).
  static void SetLayer(const std::string& layerName, plat::GameObject& object);
  /// Sets the renderer's sorting layer by name.
  static void SetSortingLayer(const std::string& sortingLayerName, plat::SpriteRenderer& renderer);
  /// Sets the canvas's sorting layer by name.
  static void SetSortingLayer(const std::string& sortingLayerName, plat::Canvas& canvas);
  /// (window width / display width, window height / display height).
  [[nodiscard]] static glm::vec2 GetScreenSizeRate();

  /// Removes every line that holds only white space (with its line break), then trims
  /// white space at the end.
  [[nodiscard]] static std::string DeleteEmptyLine(std::string_view text);
  /// The value unchanged when it reads as a number (int, long, float, double, in that
  /// order, under the invariant culture); otherwise wrapped in double quotes.
  [[nodiscard]] static std::string DecorationValue(std::string_view value);
  [[nodiscard]] static std::string DecorationValue(std::string_view value, bool isString);
  /// JSON string escaping of backspace, tab, line feed, form feed, carriage return,
  /// double quote and backslash; other control characters become \u00XX.
  [[nodiscard]] static std::string EscapePlaneTextJsonString(std::string_view text);
  /// The destination takes the source's parent, local position and local scale.
  static void CopyTransform(plat::GameObject& source, plat::GameObject& destination);
  /// zavo_deck_cell → ZavoDeckCell; empty pieces between underscores are dropped.
  [[nodiscard]] static std::string SnakeToUpperCamel(std::string_view text);
  /// zavo_deck → zavoDeck: the upper camel form with the input's first character lower-cased.
  [[nodiscard]] static std::string SnakeToLowerCamel(std::string_view text);

  /// A copy of the template (its name without "(Clone)"), under `parent` when given;
  /// its component T. Throws KivException "Kiv.InstantiatePrefab_0" for a missing
  /// template and "Kiv.InstantiatePrefab_1" when the copy lacks T (the copy stays).
  template <class T>
  static std::shared_ptr<T> InstantiatePrefab(const std::shared_ptr<plat::GameObject>& prefab,
                                              plat::Transform* parent = nullptr) {
    if (!prefab) throw KivException("Kiv.InstantiatePrefab_0", "prefab not found.");
    auto instance = InstantiateWithoutCloneName(*prefab);
    auto component = instance->GetComponent<T>();
    if (parent) instance->transform().SetParent(parent, false);
    if (!component) throw KivException("Kiv.InstantiatePrefab_1", "component not found.");
    return component;
  }

  /// Opens the store page of the package through the store plug-in; nothing when the
  /// package name is empty. The Apple id is not used on this platform.
  static void OpenStorePage(const std::string& appleStoreId, const std::string& googleAppPackageName);
  /// The native class that opens store pages.
  static constexpr const char* StoreOpenerClass = "StoreOpener";

  /// The initialisation vector for the build's stored web-page credentials: a setting
  /// of the build, given at start-up.
  [[nodiscard]] static const std::string& DefaultEncPasswd() noexcept;
  static void SetDefaultEncPasswd(std::string value);

 private:
  static std::shared_ptr<plat::GameObject> InstantiateWithoutCloneName(const plat::GameObject& prefab);
};

}  // namespace kiv
