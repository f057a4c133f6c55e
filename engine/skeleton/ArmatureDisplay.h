#pragma once
// ArmatureDisplay: the display object of one armature. It owns the armature and draws its slots
// back to front: each slot's image on its bone, tinted by the slot's colour and alpha, and each
// child armature in its slot. Textures are found by name through the factory's atlases when
// first drawn and kept, so a picture stays valid after the factory drops its atlas list.
// Its bounds are those of the slots' pictures in the pose shown; clipRect clips it like any
// display object.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/display/DisplayObject.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/Armature.h"

namespace engine {

class ArmatureDisplay : public DisplayObject {
 public:
  using TextureLookup = std::function<const TextureRegion*(const std::string&)>;

  ArmatureDisplay(std::unique_ptr<Armature> armature, TextureLookup lookup);
  ~ArmatureDisplay() override;

  Armature& armature() { return *armature_; }
  const Armature& armature() const { return *armature_; }

  Rect localBounds() const override;
  void render(const RenderState& s) override;
  const char* typeName() const override { return "Armature"; }
  void describe(nlohmann::json& out) const override;

 private:
  // Draws `arm` under `m` (armature space -> target).
  void drawArmature(const Armature& arm, const Matrix& m, const RenderState& s, float alpha);
  void boundsOf(const Armature& arm, const Matrix& m, Rect& out, bool& any) const;
  const TextureRegion* texture(const std::string& name) const;
  // Where a slot's picture lands in armature space, and its texture (null: nothing).
  const TextureRegion* slotPicture(const Armature& arm, int slot, Matrix& m) const;

  std::unique_ptr<Armature> armature_;
  TextureLookup lookup_;
  mutable std::map<std::string, TextureRegion> cache_;
  mutable std::map<std::string, bool> missing_;
};

}  // namespace engine
