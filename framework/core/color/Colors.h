/*
 * Offers ready-made colours and the conversions that go with them. The constants are written as
 * byte / 255, the same division the HTML parser performs, so a constant compares equal to the
 * parsed text of the same bytes. GetColor passes its text to ColorUtility and falls back to opaque
 * black, while ColorToHex goes the other way and appends alpha. GetColorFromName does not consult
 * the constants below, and adding one here does not make its name readable by GetColor either,
 * since the parser keeps its own table.
 */
#pragma once
// Colors: the named colour constants (the CSS named colours, each channel its 8-bit
// value divided by 255, alpha 1) and conversions between colours and texts. Colours
// are four 32-bit floats red, green, blue and alpha, each nominally from 0 to 1.

#include <string>
#include <string_view>

#include <glm/vec4.hpp>

namespace kiv {

// Every member is static, so no instance is needed. The constexpr colours are fixed at compile
// time and can be used in any static initialiser; SelectListColor is computed by a parse during
// start-up, so a static initialiser in another source file may run before it has its value.
class Colors {
 public:
  // The bytes 240, 248 and 255 become about 0.941, 0.973 and 1. ColorToHex multiplies by 255 and
  // rounds, which restores the bytes and gives "#F0F8FFFF"; the last pair is alpha.
  static constexpr glm::vec4 AliceBlue{240.0f / 255.0f, 248.0f / 255.0f, 255.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 AntiqueWhite{250.0f / 255.0f, 235.0f / 255.0f, 215.0f / 255.0f, 1.0f};
  // Same value as Cyan, so code that compares colours cannot tell the two apart. The texts "aqua"
  // and "cyan" also parse to this value.
  static constexpr glm::vec4 Aqua{0.0f / 255.0f, 255.0f / 255.0f, 255.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 Aquamarine{127.0f / 255.0f, 255.0f / 255.0f, 212.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 Azure{240.0f / 255.0f, 255.0f / 255.0f, 255.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 Beige{245.0f / 255.0f, 245.0f / 255.0f, 220.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 Bisque{255.0f / 255.0f, 228.0f / 255.0f, 196.0f / 255.0f, 1.0f};
  // Equal to what GetColor returns for a text it cannot parse. A caller that must tell "#000000"
  // from a bad text has to call ColorUtility::TryParseHtmlString and look at its result.
  static constexpr glm::vec4 Black{0.0f / 255.0f, 0.0f / 255.0f, 0.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 BlanchedAlmond{255.0f / 255.0f, 235.0f / 255.0f, 205.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 Blue{0.0f / 255.0f, 0.0f / 255.0f, 255.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 BlueViolet{138.0f / 255.0f, 43.0f / 255.0f, 226.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 Brown{165.0f / 255.0f, 42.0f / 255.0f, 42.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 Burlywood{222.0f / 255.0f, 184.0f / 255.0f, 135.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 CadetBlue{95.0f / 255.0f, 158.0f / 255.0f, 160.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 Chartreuse{127.0f / 255.0f, 255.0f / 255.0f, 0.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 Chocolate{210.0f / 255.0f, 105.0f / 255.0f, 30.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 Coral{255.0f / 255.0f, 127.0f / 255.0f, 80.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 CornflowerBlue{100.0f / 255.0f, 149.0f / 255.0f, 237.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 Cornsilk{255.0f / 255.0f, 248.0f / 255.0f, 220.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 Crimson{220.0f / 255.0f, 20.0f / 255.0f, 60.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 Cyan{0.0f / 255.0f, 255.0f / 255.0f, 255.0f / 255.0f, 1.0f};
  // Blue is 139 here, about 0.545, but the text "darkblue" parses to 0xA0, which is 160 or about
  // 0.627. The constant and GetColor("darkblue") are therefore different colours.
  static constexpr glm::vec4 DarkBlue{0.0f / 255.0f, 0.0f / 255.0f, 139.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 DarkCyan{0.0f / 255.0f, 139.0f / 255.0f, 139.0f / 255.0f, 1.0f};
  // ColorToHex pads small channels to two digits: blue 11 is written "0B", giving "#B8860BFF".
  static constexpr glm::vec4 DarkGoldenrod{184.0f / 255.0f, 134.0f / 255.0f, 11.0f / 255.0f, 1.0f};
  // Lighter than Gray despite the name: 169 against 128. From dark to light the neutral greys run
  // DimGray 105, Gray 128, DarkGray 169, Silver 192, LightGray 211, Gainsboro 220, WhiteSmoke 245.
  static constexpr glm::vec4 DarkGray{169.0f / 255.0f, 169.0f / 255.0f, 169.0f / 255.0f, 1.0f};
  // The pure greens rise from DarkGreen at 100 through Green at 128 to Lime at 255, with red and
  // blue at 0 in all three.
  static constexpr glm::vec4 DarkGreen{0.0f / 255.0f, 100.0f / 255.0f, 0.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 DarkKhaki{189.0f / 255.0f, 183.0f / 255.0f, 107.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 DarkMagenta{139.0f / 255.0f, 0.0f / 255.0f, 139.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 DarkOliveGreen{85.0f / 255.0f, 107.0f / 255.0f, 47.0f / 255.0f, 1.0f};
  // Differs from Orange only in green, 140 against 165. With red at 255 and blue at 0, raising
  // green leads from Red (0) through Orangered (69), DarkOrange, Orange and Gold (215) to Yellow
  // (255).
  static constexpr glm::vec4 DarkOrange{255.0f / 255.0f, 140.0f / 255.0f, 0.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 DarkOrchid{153.0f / 255.0f, 50.0f / 255.0f, 204.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 DarkRed{139.0f / 255.0f, 0.0f / 255.0f, 0.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 DarkSalmon{233.0f / 255.0f, 150.0f / 255.0f, 122.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 DarkSeaGreen{143.0f / 255.0f, 188.0f / 255.0f, 143.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 DarkSlateBlue{72.0f / 255.0f, 61.0f / 255.0f, 139.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 DarkSlateGray{47.0f / 255.0f, 79.0f / 255.0f, 79.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 DarkTurquoise{0.0f / 255.0f, 206.0f / 255.0f, 209.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 DarkViolet{148.0f / 255.0f, 0.0f / 255.0f, 211.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 DeepPink{255.0f / 255.0f, 20.0f / 255.0f, 147.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 DeepSkyBlue{0.0f / 255.0f, 191.0f / 255.0f, 255.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 DimGray{105.0f / 255.0f, 105.0f / 255.0f, 105.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 DodgerBlue{30.0f / 255.0f, 144.0f / 255.0f, 255.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 FireBrick{178.0f / 255.0f, 34.0f / 255.0f, 34.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 FloralWhite{255.0f / 255.0f, 250.0f / 255.0f, 240.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 ForestGreen{34.0f / 255.0f, 139.0f / 255.0f, 34.0f / 255.0f, 1.0f};
  // Same value as Magenta; the parser likewise accepts both names for 0xFF00FF.
  static constexpr glm::vec4 Fuchsia{255.0f / 255.0f, 0.0f / 255.0f, 255.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 Gainsboro{220.0f / 255.0f, 220.0f / 255.0f, 220.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 GhostWhite{248.0f / 255.0f, 248.0f / 255.0f, 255.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 Gold{255.0f / 255.0f, 215.0f / 255.0f, 0.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 Goldenrod{218.0f / 255.0f, 165.0f / 255.0f, 32.0f / 255.0f, 1.0f};
  // The parser knows this colour as "grey". The spelling "gray" is not in its table, so
  // GetColor("gray") gives opaque black and not this value.
  static constexpr glm::vec4 Gray{128.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f, 1.0f};
  // Half-strength green, 128 or about 0.502, and the text "green" parses to the same value. Full
  // green is Lime.
  static constexpr glm::vec4 Green{0.0f / 255.0f, 128.0f / 255.0f, 0.0f / 255.0f, 1.0f};
  // Not the same colour as YellowGreen: this one is 173, 255, 47, the other the darker 154, 205,
  // 50.
  static constexpr glm::vec4 GreenYellow{173.0f / 255.0f, 255.0f / 255.0f, 47.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 Honeydew{240.0f / 255.0f, 255.0f / 255.0f, 240.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 HotPink{255.0f / 255.0f, 105.0f / 255.0f, 180.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 IndianRed{205.0f / 255.0f, 92.0f / 255.0f, 92.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 Indigo{75.0f / 255.0f, 0.0f / 255.0f, 130.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 Ivory{255.0f / 255.0f, 255.0f / 255.0f, 240.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 Khaki{240.0f / 255.0f, 230.0f / 255.0f, 140.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 Lavender{230.0f / 255.0f, 230.0f / 255.0f, 250.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 Lavenderblush{255.0f / 255.0f, 240.0f / 255.0f, 245.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 LawnGreen{124.0f / 255.0f, 252.0f / 255.0f, 0.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 LemonChiffon{255.0f / 255.0f, 250.0f / 255.0f, 205.0f / 255.0f, 1.0f};
  // Matches the text "lightblue", 0xADD8E6, which splits into 173, 216 and 230.
  static constexpr glm::vec4 LightBlue{173.0f / 255.0f, 216.0f / 255.0f, 230.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 LightCoral{240.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 LightCyan{224.0f / 255.0f, 255.0f / 255.0f, 255.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 LightGoldenodYellow{250.0f / 255.0f, 250.0f / 255.0f, 210.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 LightGray{211.0f / 255.0f, 211.0f / 255.0f, 211.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 LightGreen{144.0f / 255.0f, 238.0f / 255.0f, 144.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 LightPink{255.0f / 255.0f, 182.0f / 255.0f, 193.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 LightSalmon{255.0f / 255.0f, 160.0f / 255.0f, 122.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 LightSeaGreen{32.0f / 255.0f, 178.0f / 255.0f, 170.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 LightSkyBlue{135.0f / 255.0f, 206.0f / 255.0f, 250.0f / 255.0f, 1.0f};
  // The bytes are 0x77, 0x88 and 0x99, so the short code "#789" parses to exactly this colour: 7,
  // 8 and 9 times 17 are 119, 136 and 153.
  static constexpr glm::vec4 LightSlateGray{119.0f / 255.0f, 136.0f / 255.0f, 153.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 LightSteelBlue{176.0f / 255.0f, 196.0f / 255.0f, 222.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 LightYellow{255.0f / 255.0f, 255.0f / 255.0f, 224.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 Lime{0.0f / 255.0f, 255.0f / 255.0f, 0.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 LimeGreen{50.0f / 255.0f, 205.0f / 255.0f, 50.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 Linen{250.0f / 255.0f, 240.0f / 255.0f, 230.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 Magenta{255.0f / 255.0f, 0.0f / 255.0f, 255.0f / 255.0f, 1.0f};
  // Slightly darker than DarkRed, 128 against 139 in red, with the other two channels at 0. The
  // text "maroon" parses to this value.
  static constexpr glm::vec4 Maroon{128.0f / 255.0f, 0.0f / 255.0f, 0.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 MediumAquamarine{102.0f / 255.0f, 205.0f / 255.0f, 170.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 MediumBlue{0.0f / 255.0f, 0.0f / 255.0f, 205.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 MediumOrchid{186.0f / 255.0f, 85.0f / 255.0f, 211.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 MediumPurple{147.0f / 255.0f, 112.0f / 255.0f, 219.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 MediumSeaGreen{60.0f / 255.0f, 179.0f / 255.0f, 113.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 MediumSlateBlue{123.0f / 255.0f, 104.0f / 255.0f, 238.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 MediumSpringGreen{0.0f / 255.0f, 250.0f / 255.0f, 154.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 MediumTurquoise{72.0f / 255.0f, 209.0f / 255.0f, 204.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 MediumVioletRed{199.0f / 255.0f, 21.0f / 255.0f, 133.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 MidnightBlue{25.0f / 255.0f, 25.0f / 255.0f, 112.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 Mintcream{245.0f / 255.0f, 255.0f / 255.0f, 250.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 MistyRose{255.0f / 255.0f, 228.0f / 255.0f, 225.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 Moccasin{255.0f / 255.0f, 228.0f / 255.0f, 181.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 NavajoWhite{255.0f / 255.0f, 222.0f / 255.0f, 173.0f / 255.0f, 1.0f};
  // The darkest of the pure blues: Navy 128, DarkBlue 139, MediumBlue 205, Blue 255. MidnightBlue
  // is not one of them, as it has 25 in both red and green.
  static constexpr glm::vec4 Navy{0.0f / 255.0f, 0.0f / 255.0f, 128.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 OldLace{253.0f / 255.0f, 245.0f / 255.0f, 230.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 Olive{128.0f / 255.0f, 128.0f / 255.0f, 0.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 Olivedrab{107.0f / 255.0f, 142.0f / 255.0f, 35.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 Orange{255.0f / 255.0f, 165.0f / 255.0f, 0.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 Orangered{255.0f / 255.0f, 69.0f / 255.0f, 0.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 Orchid{218.0f / 255.0f, 112.0f / 255.0f, 214.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 PaleGoldenrod{238.0f / 255.0f, 232.0f / 255.0f, 170.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 PaleGreen{152.0f / 255.0f, 251.0f / 255.0f, 152.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 PaleTurquoise{175.0f / 255.0f, 238.0f / 255.0f, 238.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 PaleVioletred{219.0f / 255.0f, 112.0f / 255.0f, 147.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 PapayaWhip{255.0f / 255.0f, 239.0f / 255.0f, 213.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 PeachPuff{255.0f / 255.0f, 218.0f / 255.0f, 185.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 Peru{205.0f / 255.0f, 133.0f / 255.0f, 63.0f / 255.0f, 1.0f};
  // Has no counterpart in the parser's table, so GetColor("pink") gives opaque black; its code
  // "#FFC0CB" does parse to this value.
  static constexpr glm::vec4 Pink{255.0f / 255.0f, 192.0f / 255.0f, 203.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 Plum{221.0f / 255.0f, 160.0f / 255.0f, 221.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 PowderBlue{176.0f / 255.0f, 224.0f / 255.0f, 230.0f / 255.0f, 1.0f};
  // Red and blue at 128; DarkMagenta has them at 139 and Magenta at 255. The text "purple" parses
  // to this value.
  static constexpr glm::vec4 Purple{128.0f / 255.0f, 0.0f / 255.0f, 128.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 Red{255.0f / 255.0f, 0.0f / 255.0f, 0.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 RosyBrown{188.0f / 255.0f, 143.0f / 255.0f, 143.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 RoyalBlue{65.0f / 255.0f, 105.0f / 255.0f, 225.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 SaddleBrown{139.0f / 255.0f, 69.0f / 255.0f, 19.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 Salmon{250.0f / 255.0f, 128.0f / 255.0f, 114.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 SandyBrown{244.0f / 255.0f, 164.0f / 255.0f, 96.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 SeaGreen{46.0f / 255.0f, 139.0f / 255.0f, 87.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 Seashell{255.0f / 255.0f, 245.0f / 255.0f, 238.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 Sienna{160.0f / 255.0f, 82.0f / 255.0f, 45.0f / 255.0f, 1.0f};
  // The bytes are all 0xC0, as in the text "silver", so a change here would part the constant from
  // the parser's table.
  static constexpr glm::vec4 Silver{192.0f / 255.0f, 192.0f / 255.0f, 192.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 SkyBlue{135.0f / 255.0f, 206.0f / 255.0f, 235.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 SlateBlue{106.0f / 255.0f, 90.0f / 255.0f, 205.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 SlateGray{112.0f / 255.0f, 128.0f / 255.0f, 144.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 Snow{255.0f / 255.0f, 250.0f / 255.0f, 250.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 SpringGreen{0.0f / 255.0f, 255.0f / 255.0f, 127.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 SteelBlue{70.0f / 255.0f, 130.0f / 255.0f, 180.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 Tan{210.0f / 255.0f, 180.0f / 255.0f, 140.0f / 255.0f, 1.0f};
  // Green and blue at 128; DarkCyan has them at 139 and Cyan at 255. The text "teal" parses to
  // this value.
  static constexpr glm::vec4 Teal{0.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 Thistle{216.0f / 255.0f, 191.0f / 255.0f, 216.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 Tomato{255.0f / 255.0f, 99.0f / 255.0f, 71.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 Turquoise{64.0f / 255.0f, 224.0f / 255.0f, 208.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 Violet{238.0f / 255.0f, 130.0f / 255.0f, 238.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 Wheat{245.0f / 255.0f, 222.0f / 255.0f, 179.0f / 255.0f, 1.0f};
  // Also what GetColorFromName returns for every text except "black", so "red" passed there gives
  // white, while GetColor("red") gives Red.
  static constexpr glm::vec4 White{255.0f / 255.0f, 255.0f / 255.0f, 255.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 WhiteSmoke{245.0f / 255.0f, 245.0f / 255.0f, 245.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 Yellow{255.0f / 255.0f, 255.0f / 255.0f, 0.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 YellowGreen{154.0f / 255.0f, 205.0f / 255.0f, 50.0f / 255.0f, 1.0f};

  /// The highlight of selected list rows: "#556677" as GetColor reads it.
  static const glm::vec4 SelectListColor;

  /// "#" and red, green, blue and alpha, each channel times 255 rounded to the nearest
  /// integer (ties to even) in upper-case hexadecimal of at least two digits. Channels
  /// are not clamped: 2 gives "1FE"; a negative channel gives the 32-bit pattern of its
  /// negative integer.
  [[nodiscard]] static std::string ColorToHex(const glm::vec4& color);
  /// The colour of an HTML colour code (ColorUtility::TryParseHtmlString); opaque black
  /// when it does not parse.
  [[nodiscard]] static glm::vec4 GetColor(std::string_view colorCode);
  /// "black" gives opaque black; every other text ("white", "White" and "" included)
  /// gives white.
  [[nodiscard]] static glm::vec4 GetColorFromName(std::string_view colorName);
};

}  // namespace kiv
