#pragma once
// InGameActionSetupReader: reads one action entry's setup text into a kind's SetupData.
// Missing or empty text leaves every field at its default; any other text must be one
// JSON object, and each key present overwrites the field of that name (enumerations as
// their integer values; vectors as {"x","y","z"} and colours as {"r","g","b","a"}, a
// missing component keeping its default). Bad JSON, text that is not an object and a key
// of the wrong type fail with the JSON reader's exception.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace nerolu {

class InGameActionSetupReader {
 public:
  explicit InGameActionSetupReader(const std::string& text);
  ~InGameActionSetupReader();
  InGameActionSetupReader(const InGameActionSetupReader&) = delete;
  InGameActionSetupReader& operator=(const InGameActionSetupReader&) = delete;

  void Read(const char* key, bool& field) const;
  void Read(const char* key, std::int32_t& field) const;
  void Read(const char* key, float& field) const;
  void Read(const char* key, std::string& field) const;
  void Read(const char* key, glm::vec3& field) const;
  void Read(const char* key, glm::vec4& field) const;
  template <class E>
    requires std::is_enum_v<E>
  void Read(const char* key, E& field) const {
    auto value = static_cast<std::int32_t>(field);
    Read(key, value);
    field = static_cast<E>(value);
  }

 private:
  struct Object;
  std::unique_ptr<Object> object_;
};

}  // namespace nerolu
