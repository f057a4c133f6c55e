/*
 * Walks an armature's slots in list order and turns each into one textured quad, or into a nested
 * walk when the slot shows a child armature. Drawing and measuring are two such recursive walks;
 * both place pictures through slotPicture, so they agree on where a picture lands. Textures come
 * from one cache held by the outermost display and shared by the whole nest, filled on demand even
 * from const methods. The pose is only read here; advancing it happens elsewhere.
 */
#include "engine/skeleton/ArmatureDisplay.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/display/Quad.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {
Matrix toMatrix(const Affine& a) {
  return {float(a.a), float(a.b), float(a.c), float(a.d), float(a.tx), float(a.ty)};
}
}  // namespace

ArmatureDisplay::ArmatureDisplay(std::unique_ptr<Armature> armature, TextureLookup lookup)
    : armature_(std::move(armature)), lookup_(std::move(lookup)) {
  // The parameter has been moved from by now, so the name is read through the member. The pointer
  // passed in must not be null.
  name = armature_->name();
}

ArmatureDisplay::~ArmatureDisplay() = default;

const TextureRegion* ArmatureDisplay::texture(const std::string& n) const {
  if (n.empty()) return nullptr;
  if (auto it = cache_.find(n); it != cache_.end()) return &it->second;
  // A name that failed once is not looked up again, which keeps the log to one line per name
  // although the slot is drawn frame after frame.
  if (missing_.count(n)) return nullptr;
  const TextureRegion* found = lookup_ ? lookup_(n) : nullptr;
  if (!found || !found->valid()) {
    log("skeleton: armature '", armature_->name(), "' has no texture '", n, "'");
    missing_[n] = true;
    return nullptr;
  }
  // Map entries stay put when others are added, so the returned pointer holds for the life of this
  // display.
  return &cache_.emplace(n, *found).first->second;
}

const TextureRegion* ArmatureDisplay::slotPicture(const Armature& arm, int slot, Matrix& m) const {
  const SlotData& sd = arm.data().slots[slot];
  const auto& st = arm.slots()[slot];
  std::string texName;
  BoneTransform offset;
  double pivotX = 0.5, pivotY = 0.5;
  if (st.override == Armature::SlotState::Override::Texture) {
    texName = st.texture;
    // A replacement sits where the slot's data display would.
    if (st.displayIndex >= 0 && st.displayIndex < int(sd.displays.size())) {
      offset = sd.displays[st.displayIndex].offset;
      pivotX = sd.displays[st.displayIndex].pivotX;
      pivotY = sd.displays[st.displayIndex].pivotY;
    } else if (!sd.displays.empty()) {
      // With an index outside the list only the first display's offset is borrowed; the pivot
      // stays at the centre.
      offset = sd.displays[0].offset;
    }
    // A negative index hides the slot, and with it any replacement texture.
    if (st.displayIndex < 0) return nullptr;
  } else if (const DisplayData* d = arm.currentDisplay(slot)) {
    if (d->kind != DisplayData::Kind::Image) return nullptr;
    texName = d->name;
    offset = d->offset;
    pivotX = d->pivotX;
    pivotY = d->pivotY;
  } else {
    return nullptr;
  }
  const TextureRegion* t = texture(texName);
  if (!t) return nullptr;
  const Affine place = arm.boneWorld()[sd.bone] * Affine::from(offset);
  // Moves the pivot to the origin first, so that the offset and then the bone turn and scale the
  // picture about it. A 100 by 40 texture with both pivots at 0.5 is shifted by -50 and -20 before
  // it is placed.
  const Matrix pivot =
      Matrix::translation(-float(pivotX) * t->width(), -float(pivotY) * t->height());
  m = pivot.concat(toMatrix(place));
  return t;
}

void ArmatureDisplay::drawArmature(const Armature& arm, const Matrix& m, const RenderState& s,
                                   float alpha) {
  for (int i = 0; i < int(arm.slots().size()); ++i) {
    const auto& st = arm.slots()[i];
    // Alpha multiplies down the nest: a slot at 0.5 inside a child whose own slot is at 0.5 draws
    // at 0.25. At zero the whole child is skipped too.
    const float a = alpha * float(st.alpha);
    if (a <= 0) continue;
    // A texture override must get past this branch, since it replaces an armature display as well
    // as an image.
    if (st.override == Armature::SlotState::Override::None ||
        st.override == Armature::SlotState::Override::Display) {
      const DisplayData* d = arm.currentDisplay(i);
      if (d && d->kind == DisplayData::Kind::Armature) {
        const std::string& slotName = arm.data().slots[i].name;
        if (const Armature* child = arm.childArmature(slotName)) {
          const Affine place = arm.boneWorld()[arm.data().slots[i].bone] * Affine::from(d->offset);
          drawArmature(*child, toMatrix(place).concat(m), s, a);
        }
        // An armature display has no picture of its own, so the slot ends here even when no child
        // is attached.
        continue;
      }
    }
    Matrix local;
    const TextureRegion* t = slotPicture(arm, i, local);
    if (!t) continue;
    const Texture* tex = t->texture.get();
    const Matrix full = local.concat(m);
    const Rect pos{t->frame.x, t->frame.y, t->region.width, t->region.height};
    // Texture coordinates are fractions of the whole texture: a region starting at x 64 in a 256
    // wide texture gives 0.25.
    const Rect uv{t->region.x / tex->width(), t->region.y / tex->height(),
                  t->region.width / tex->width(), t->region.height / tex->height()};
    // Adding 0.5 rounds to the nearest step, so 0.5 becomes 128 and not 127. Opacity travels
    // separately in a, which is why this alpha stays 255.
    const Color c{uint8_t(st.color.r * 255 + 0.5), uint8_t(st.color.g * 255 + 0.5),
                  uint8_t(st.color.b * 255 + 0.5), 255};
    Vertex v[4];
    makeQuadVertices(v, full, pos, c, a, uv);
    s.renderer->drawQuad(tex, s.blend, v);
  }
}

void ArmatureDisplay::render(const RenderState& s) {
  drawArmature(*armature_, s.matrix, s, s.alpha);
}

void ArmatureDisplay::boundsOf(const Armature& arm, const Matrix& m, Rect& out, bool& any) const {
  for (int i = 0; i < int(arm.slots().size()); ++i) {
    // Alpha is not consulted here, so a slot faded to zero still counts towards the bounds.
    const DisplayData* d = arm.currentDisplay(i);
    if (d && d->kind == DisplayData::Kind::Armature) {
      if (const Armature* child = arm.childArmature(arm.data().slots[i].name)) {
        const Affine place = arm.boneWorld()[arm.data().slots[i].bone] * Affine::from(d->offset);
        boundsOf(*child, toMatrix(place).concat(m), out, any);
      }
      continue;
    }
    Matrix local;
    const TextureRegion* t = slotPicture(arm, i, local);
    if (!t) continue;
    const Rect r = local.concat(m).transformRect({0, 0, t->width(), t->height()});
    // The first rectangle replaces out, so its starting value never takes part in the union.
    out = any ? out.united(r) : r;
    any = true;
  }
}

Rect ArmatureDisplay::localBounds() const {
  Rect r;
  bool any = false;
  boundsOf(*armature_, Matrix{}, r, any);
  return r;
}

void ArmatureDisplay::describe(nlohmann::json& out) const {
  out["armature"] = armature_->name();
  out["animation"] = armature_->lastAnimationName();
  out["frame"] = armature_->currentFrame();
  // The picture each slot is dressed in, whether or not the pose shows it now: a replacement
  // texture, "" for a slot emptied, else the data display it shows (or would show).
  nlohmann::json slots = nlohmann::json::object();
  for (int i = 0; i < int(armature_->slots().size()); ++i) {
    const auto& st = armature_->slots()[size_t(i)];
    const SlotData& sd = armature_->data().slots[size_t(i)];
    std::string dress;
    if (st.override == Armature::SlotState::Override::Texture) {
      dress = st.texture;
    } else if (st.override != Armature::SlotState::Override::Empty && !sd.displays.empty()) {
      // An index outside the list, such as -1 for a hidden slot, reports the first display.
      const int d =
          st.displayIndex >= 0 && st.displayIndex < int(sd.displays.size()) ? st.displayIndex : 0;
      dress = sd.displays[size_t(d)].name;
    }
    slots[sd.name] = dress;
  }
  out["slots"] = std::move(slots);
}

}  // namespace engine
