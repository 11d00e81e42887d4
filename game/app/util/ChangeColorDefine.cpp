/*
 * Holds a fixed colour table per chain kind and looks colours up in it, either as a whole row or
 * one by type.
 */
#include "game/app/util/ChangeColorDefine.h"

#include <map>
#include <stdexcept>

namespace nerolu {

namespace {

// Splits 0xRRGGBB into channels from 0 to 1: 0x3244E3 gives 50/255, 68/255 and 227/255, about
// 0.196, 0.267 and 0.890.
constexpr plat::Color Rgb(std::uint32_t rgb, float alpha) {
  return {static_cast<float>((rgb >> 16) & 0xFFu) / 255.0f, static_cast<float>((rgb >> 8) & 0xFFu) / 255.0f,
          static_cast<float>(rgb & 0xFFu) / 255.0f, alpha};
}

constexpr float kSub3Alpha = 126.0f / 255.0f;

// Built on the first call and kept until the program ends, so references returned by Get stay
// valid. Each row is filled by position and must follow the field order MainColor to SubColor4.
const std::map<ChangeColorChainEnum, ChangeColorDefineChainData>& ColorMap() {
  static const std::map<ChangeColorChainEnum, ChangeColorDefineChainData> map = {
      {ChangeColorChainEnum::NoChain,
       {Rgb(0x3244E3, 1), Rgb(0xE5EBEE, 1), Rgb(0xD9E5F3, 1), Rgb(0x3244E3, kSub3Alpha), Rgb(0xFFFFFF, 0)}},
      {ChangeColorChainEnum::Polygon,
       {Rgb(0x8148E7, 1), Rgb(0xDCCBF5, 1), Rgb(0xD6C5F3, 1), Rgb(0x8247E5, kSub3Alpha), Rgb(0xFFFFFF, 0)}},
      {ChangeColorChainEnum::Base,
       {Rgb(0x37BEE7, 1), Rgb(0xB6E6F6, 1), Rgb(0xACE4F5, 1), Rgb(0x37BEE7, kSub3Alpha), Rgb(0xFFFFFF, 0)}},
  };
  return map;
}

}  // namespace

const ChangeColorDefineChainData& ChangeColorDefine::Get(ChangeColorChainEnum chain) { return ColorMap().at(chain); }

// An unknown chain throws in Get before the type is looked at; only an unknown type reaches the
// white fallback.
plat::Color ChangeColorDefine::GetColor(ChangeColorChainEnum chain, ChangeColorDefineColorType colorType) {
  const auto& data = Get(chain);
  switch (colorType) {
    case ChangeColorDefineColorType::Main: return data.MainColor;
    case ChangeColorDefineColorType::Sub1: return data.SubColor1;
    case ChangeColorDefineColorType::Sub2: return data.SubColor2;
    case ChangeColorDefineColorType::Sub3: return data.SubColor3;
    case ChangeColorDefineColorType::Sub4: return data.SubColor4;
  }
  return {1, 1, 1, 1};
}

}  // namespace nerolu
