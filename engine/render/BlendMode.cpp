/*
 * Translates blending settings between names, GL numbers, factor pairs and the renderer's few
 * modes. Particle settings go through two steps: blendFactorFromName() or blendFactorFromGl()
 * gives each factor, and blendModeForFactors() reduces the pair to a mode. Unknown input is never
 * an error: factors fall back to One and modes to Normal.
 */
#include "engine/render/BlendMode.h"

#include <string>

namespace engine {

BlendMode blendModeForFactors(BlendFactor src, BlendFactor dst) {
  using F = BlendFactor;
  // A source factor of One is treated like SrcAlpha here and in the next test, so One/One still
  // draws with the source scaled by its alpha.
  if (dst == F::One && (src == F::One || src == F::SrcAlpha)) return BlendMode::Additive;
  if (dst == F::OneMinusSrcAlpha && (src == F::One || src == F::SrcAlpha)) return BlendMode::Normal;
  // Both pairs come to the same product: src * dst + dst * 0, and src * 0 + dst * src.
  if ((src == F::DstColor && dst == F::Zero) || (src == F::Zero && dst == F::SrcColor))
    return BlendMode::Multiply;
  if (src == F::One && dst == F::Zero) return BlendMode::None;
  return BlendMode::Normal;
}

BlendMode blendModeFromName(std::string_view name) {
  if (name == "add" || name == "additive") return BlendMode::Additive;
  if (name == "multiply") return BlendMode::Multiply;
  if (name == "none") return BlendMode::None;
  if (name == "auto") return BlendMode::Auto;
  return BlendMode::Normal;
}

const char* blendModeName(BlendMode mode) {
  switch (mode) {
    case BlendMode::Auto:
      return "auto";
    case BlendMode::Normal:
      return "normal";
    case BlendMode::Additive:
      return "add";
    case BlendMode::Multiply:
      return "multiply";
    case BlendMode::None:
      return "none";
  }
  // Reached only by a value outside the enumerators. With no default case above, compilers can
  // warn when a new mode is left out.
  return "normal";
}

BlendFactor blendFactorFromName(std::string_view raw) {
  std::string name(raw);
  // The prefix goes first, then the rest is put in capitals to match the table: "GL_src_alpha"
  // becomes "SRC_ALPHA". Only ASCII letters change, whatever the locale.
  if (name.rfind("GL_", 0) == 0) name = name.substr(3);
  for (char& c : name) c = (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
  // Some factors have two spellings, such as SRC_ALPHA and SOURCE_ALPHA, so a new alias needs just
  // another row.
  struct Entry {
    const char* name;
    BlendFactor f;
  } table[] = {{"ZERO", BlendFactor::Zero},
               {"ONE", BlendFactor::One},
               {"SRC_COLOR", BlendFactor::SrcColor},
               {"ONE_MINUS_SRC_COLOR", BlendFactor::OneMinusSrcColor},
               {"SRC_ALPHA", BlendFactor::SrcAlpha},
               {"ONE_MINUS_SRC_ALPHA", BlendFactor::OneMinusSrcAlpha},
               {"DST_ALPHA", BlendFactor::DstAlpha},
               {"ONE_MINUS_DST_ALPHA", BlendFactor::OneMinusDstAlpha},
               {"DST_COLOR", BlendFactor::DstColor},
               {"ONE_MINUS_DST_COLOR", BlendFactor::OneMinusDstColor},
               {"DESTINATION_COLOR", BlendFactor::DstColor},
               {"SOURCE_ALPHA", BlendFactor::SrcAlpha},
               {"ONE_MINUS_SOURCE_ALPHA", BlendFactor::OneMinusSrcAlpha}};
  for (const Entry& e : table)
    if (name == e.name) return e.f;
  return BlendFactor::One;
}

BlendFactor blendFactorFromGl(int gl) {
  // Settings may give these numbers in decimal: 770 is 0x0302, source alpha, and 771 is 0x0303,
  // one minus source alpha.
  switch (gl) {
    case 0:
      return BlendFactor::Zero;
    case 1:
      return BlendFactor::One;
    case 0x0300:
      return BlendFactor::SrcColor;
    case 0x0301:
      return BlendFactor::OneMinusSrcColor;
    case 0x0302:
      return BlendFactor::SrcAlpha;
    case 0x0303:
      return BlendFactor::OneMinusSrcAlpha;
    case 0x0304:
      return BlendFactor::DstAlpha;
    case 0x0305:
      return BlendFactor::OneMinusDstAlpha;
    case 0x0306:
      return BlendFactor::DstColor;
    case 0x0307:
      return BlendFactor::OneMinusDstColor;
    default:
      return BlendFactor::One;
  }
}

}  // namespace engine
