#pragma once
// Materials and their shader properties, as far as the game uses them headless.
//
// A shader property is named ("_MainTex", "_FillPhase") and stored under its id, the
// name's 32-bit FNV-1a hash (`Shader::PropertyToID`, usable at compile time). A material
// holds a value per property (a float, a colour or vector, or a texture by name); a copy
// (`Material(const Material&)`) has the same values and changes apart from the original.
// A `MaterialPropertyBlock` holds values that one renderer draws in place of its
// material's, so renderers that share a material can differ without copying it.
//
// A texture property's offset and scale are kept as the vector "<name>_ST" (scale in x
// and y, offset in z and w), as shaders read them; an unset one is scale (1, 1), offset
// (0, 0). Materials count their live instances (LiveCount): every construction and copy
// adds one, Destroy or the end of the instance (whichever comes first) takes it off, so
// a test can see that copies made for a presentation are given back.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace plat {

class Shader {
 public:
  /// The id of a shader property: the 32-bit FNV-1a hash of its name.
  [[nodiscard]] static constexpr std::int32_t PropertyToID(std::string_view name) noexcept {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
      hash ^= static_cast<std::uint8_t>(c);
      hash *= 16777619u;
    }
    return std::bit_cast<std::int32_t>(hash);
  }
};

/// Shader property values by id: what materials and property blocks hold.
class ShaderPropertySet {
 public:
  using Property = std::variant<float, glm::vec4, std::string>;

  void SetFloat(std::int32_t id, float value) { Put(id, value); }
  void SetColor(std::int32_t id, const glm::vec4& value) { Put(id, value); }
  void SetVector(std::int32_t id, const glm::vec4& value) { Put(id, value); }
  void SetTexture(std::int32_t id, std::string textureName) { Put(id, std::move(textureName)); }
  void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
  void SetColor(std::string_view name, const glm::vec4& value) { SetColor(Shader::PropertyToID(name), value); }
  void SetVector(std::string_view name, const glm::vec4& value) { SetVector(Shader::PropertyToID(name), value); }
  void SetTexture(std::string_view name, std::string textureName) {
    SetTexture(Shader::PropertyToID(name), std::move(textureName));
  }

  [[nodiscard]] bool HasProperty(std::int32_t id) const noexcept { return Find(id) != nullptr; }
  [[nodiscard]] bool HasProperty(std::string_view name) const noexcept { return HasProperty(Shader::PropertyToID(name)); }
  /// The value set, or 0 / the zero vector / the empty name when none of that kind is.
  [[nodiscard]] float GetFloat(std::int32_t id) const { return Get<float>(id, 0.0f); }
  [[nodiscard]] glm::vec4 GetColor(std::int32_t id) const { return Get<glm::vec4>(id, glm::vec4(0.0f)); }
  [[nodiscard]] glm::vec4 GetVector(std::int32_t id) const { return GetColor(id); }
  [[nodiscard]] std::string GetTexture(std::int32_t id) const { return Get<std::string>(id, {}); }
  [[nodiscard]] float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
  [[nodiscard]] glm::vec4 GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
  [[nodiscard]] glm::vec4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
  [[nodiscard]] std::string GetTexture(std::string_view name) const { return GetTexture(Shader::PropertyToID(name)); }
  /// The stored value of `id`, or null.
  [[nodiscard]] const Property* Find(std::int32_t id) const noexcept {
    const auto it = std::find_if(values_.begin(), values_.end(), [id](const auto& entry) { return entry.first == id; });
    return it == values_.end() ? nullptr : &it->second;
  }

  [[nodiscard]] bool isEmpty() const noexcept { return values_.empty(); }
  void Clear() noexcept { values_.clear(); }
  /// The values in the order they were first set.
  [[nodiscard]] const std::vector<std::pair<std::int32_t, Property>>& Values() const noexcept { return values_; }

 private:
  template <class T>
  [[nodiscard]] T Get(std::int32_t id, T fallback) const {
    const Property* property = Find(id);
    const T* value = property ? std::get_if<T>(property) : nullptr;
    return value ? *value : fallback;
  }
  void Put(std::int32_t id, Property value) {
    for (auto& entry : values_) {
      if (entry.first == id) {
        entry.second = std::move(value);
        return;
      }
    }
    values_.emplace_back(id, std::move(value));
  }
  // A handful of properties per material: a flat list beats a hash map here.
  std::vector<std::pair<std::int32_t, Property>> values_;
};

/// A material: its name, shader and main texture, as the material asset gives them, and
/// its shader property values.
class Material : public ShaderPropertySet {
 public:
  Material() { ++LiveCounter(); }
  explicit Material(std::string materialName) : name(std::move(materialName)) { ++LiveCounter(); }
  /// A copy with the same values; a live instance of its own (also of a destroyed one).
  Material(const Material& other)
      : ShaderPropertySet(other), name(other.name), shader(other.shader), mainTexture(other.mainTexture) {
    ++LiveCounter();
  }
  Material& operator=(const Material& other) {
    if (this != &other) {
      ShaderPropertySet::operator=(other);
      name = other.name;
      shader = other.shader;
      mainTexture = other.mainTexture;
    }
    return *this;
  }
  ~Material() {
    if (!destroyed_) --LiveCounter();
  }

  std::string name;
  std::string shader;
  std::string mainTexture;

  /// The offset of the texture property `textureName` ((0, 0) unless set).
  [[nodiscard]] glm::vec2 GetTextureOffset(std::string_view textureName) const {
    const glm::vec4 st = ScaleOffset(textureName);
    return {st.z, st.w};
  }
  void SetTextureOffset(std::string_view textureName, const glm::vec2& offset) {
    const glm::vec4 st = ScaleOffset(textureName);
    SetVector(ScaleOffsetId(textureName), glm::vec4(st.x, st.y, offset.x, offset.y));
  }
  /// The scale of the texture property `textureName` ((1, 1) unless set).
  [[nodiscard]] glm::vec2 GetTextureScale(std::string_view textureName) const {
    const glm::vec4 st = ScaleOffset(textureName);
    return {st.x, st.y};
  }
  void SetTextureScale(std::string_view textureName, const glm::vec2& scale) {
    const glm::vec4 st = ScaleOffset(textureName);
    SetVector(ScaleOffsetId(textureName), glm::vec4(scale.x, scale.y, st.z, st.w));
  }

  /// Destroys the material: it no longer counts as live and its values are cleared;
  /// `material` is cleared. Nothing for null; a second destruction changes nothing.
  static void Destroy(std::shared_ptr<Material>& material) {
    if (!material) return;
    if (!material->destroyed_) {
      material->destroyed_ = true;
      material->Clear();
      --LiveCounter();
    }
    material.reset();
  }
  [[nodiscard]] bool IsDestroyed() const noexcept { return destroyed_; }
  /// The materials constructed or copied and neither destroyed nor ended yet.
  [[nodiscard]] static std::int64_t LiveCount() noexcept { return LiveCounter(); }

 private:
  [[nodiscard]] static std::int64_t& LiveCounter() noexcept {
    static std::int64_t count = 0;
    return count;
  }
  [[nodiscard]] static std::int32_t ScaleOffsetId(std::string_view textureName) {
    std::string key(textureName);
    key += "_ST";
    return Shader::PropertyToID(key);
  }
  [[nodiscard]] glm::vec4 ScaleOffset(std::string_view textureName) const {
    const Property* property = Find(ScaleOffsetId(textureName));
    const glm::vec4* value = property ? std::get_if<glm::vec4>(property) : nullptr;
    return value ? *value : glm::vec4(1.0f, 1.0f, 0.0f, 0.0f);
  }

  bool destroyed_ = false;
};

/// Values one renderer draws in place of its material's (see the renderers'
/// SetPropertyBlock / GetPropertyBlock).
class MaterialPropertyBlock : public ShaderPropertySet {};

/// Where a renderer is drawn relative to the sprite masks that act on it.
enum class SpriteMaskInteraction : std::int32_t { None = 0, VisibleInsideMask = 1, VisibleOutsideMask = 2 };

/// A renderer's property block: set and read back as a copy, as the engine does.
class RendererPropertyBlock {
 public:
  /// The renderer draws `block`'s values over its material's (an empty block: none).
  void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
  /// `block` becomes a copy of the renderer's values (empty when none were set).
  void GetPropertyBlock(MaterialPropertyBlock& block) const { block = block_; }
  [[nodiscard]] bool HasPropertyBlock() const noexcept { return !block_.isEmpty(); }
  [[nodiscard]] const MaterialPropertyBlock& PropertyBlock() const noexcept { return block_; }

 private:
  MaterialPropertyBlock block_;
};

}  // namespace plat
