// Material assets: the shader property values a material asset gives, by kind.

#include <gtest/gtest.h>

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/assets/MaterialAsset.h"

namespace plat {
namespace {

// The JSON type of a value decides its kind: a number is a float, a string a texture name and an
// array a vector. Short arrays are padded, so [0.38, 0.37] reads back as (0.38, 0.37, 0, 0).
TEST(MaterialAssetTest, PropertiesAreReadAsFloatsTexturesAndVectors) {
  Material material;
  from_json(nlohmann::json::parse(R"({"name": "OutGameDefault", "shader": "Project/DeckLand",
    "properties": {"_SineCurveValue": 0, "_intensity": 1.5, "_ZavoTexture": "shadow_whale",
                   "_ZavoColor": [0.1, 0.2, 0.3, 0.4], "_ZavoPosition": [0.38, 0.37]}})"),
            material);
  EXPECT_EQ(material.name, "OutGameDefault");
  // The value is 0, so presence must not be judged by the number itself.
  EXPECT_TRUE(material.HasProperty("_SineCurveValue"));
  EXPECT_FLOAT_EQ(material.GetFloat("_intensity"), 1.5f);
  EXPECT_EQ(material.GetTexture("_ZavoTexture"), "shadow_whale");
  EXPECT_EQ(material.GetColor("_ZavoColor"), glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
  EXPECT_EQ(material.GetVector("_ZavoPosition"), glm::vec4(0.38f, 0.37f, 0.0f, 0.0f)) << "missing parts are 0";
}

TEST(MaterialAssetTest, AValueOfNoKnownKindIsRefused) {
  for (const char* text : {R"({"properties": {"_X": [1, 2, 3, 4, 5]}})", R"({"properties": {"_X": []}})",
                           R"({"properties": {"_X": {"r": 1}}})", R"({"properties": {"_X": true}})",
                           R"({"properties": [1]})"}) {
    Material material;
    // The JSON library's exceptions do not derive from std::invalid_argument, so the reader has to
    // detect these shapes itself; a type error escaping from the library would fail the test.
    EXPECT_THROW(from_json(nlohmann::json::parse(text), material), std::invalid_argument) << text;
  }
}

}  // namespace
}  // namespace plat
