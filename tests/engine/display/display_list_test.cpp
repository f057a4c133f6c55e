/*
 * Checks the display tree: how bounds and points convert between coordinate spaces, how a
 * container orders, finds and moves its children, and how removal hands an object to the trash.
 * Trees are built by giving a container a unique_ptr and keeping the raw pointer that addChild
 * returns, which stays valid while the tree or the trash holds the object. The lifetime test
 * writes events and destructor calls to one log, so that their order can be compared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/display/DisplayEvents.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Trash.h"
#include "engine/render/NullRenderer.h"

using namespace engine;

namespace {

// Allows 1e-3 on each component, because the sine and cosine of a float quarter turn are not exact
// and an exact comparison could fail.
void expectRect(const Rect& r, Rect want, const std::string& what) {
  EXPECT_NEAR(r.x, want.x, 1e-3) << what;
  EXPECT_NEAR(r.y, want.y, 1e-3) << what;
  EXPECT_NEAR(r.width, want.width, 1e-3) << what;
  EXPECT_NEAR(r.height, want.height, 1e-3) << what;
}

// The cases fill this by position, so changing the field order silently changes their meaning.
struct Transform {
  float x, y, pivotX, pivotY, scaleX, scaleY, rotation;
  void apply(DisplayObject& o) const {
    o.x = x;
    o.y = y;
    o.pivotX = pivotX;
    o.pivotY = pivotY;
    o.scaleX = scaleX;
    o.scaleY = scaleY;
    o.rotation = rotation;
  }
};

}  // namespace

// A 10 x 20 quad inside a container inside a root: bounds in stage space, in the container's
// space and in a sibling's space, under translation, pivot, scale, mirroring and rotation.
TEST(DisplayBounds, NestedTransformsInAnySpace) {
  // A quarter turn takes (x, y) to (-y, x). With the outer container at x 100, the 10 x 20 quad
  // then covers x 80 to 100 and y 0 to 10, which is the {80, 0, 20, 10} of the "rotated 90" case.
  const float half = std::numbers::pi_v<float> / 2;
  struct Case {
    const char* what;
    Transform outer, inner;
    Rect inStage, inOuter;
  } cases[] = {
      {"identity", {0, 0, 0, 0, 1, 1, 0}, {0, 0, 0, 0, 1, 1, 0}, {0, 0, 10, 20}, {0, 0, 10, 20}},
      {"translated",
       {100, 50, 0, 0, 1, 1, 0},
       {5, 5, 0, 0, 1, 1, 0},
       {105, 55, 10, 20},
       {5, 5, 10, 20}},
      {"pivot",
       {100, 50, 0, 0, 1, 1, 0},
       {0, 0, 5, 10, 1, 1, 0},
       {95, 40, 10, 20},
       {-5, -10, 10, 20}},
      {"scaled", {0, 0, 0, 0, 2, 3, 0}, {10, 0, 0, 0, 1, 1, 0}, {20, 0, 20, 60}, {10, 0, 10, 20}},
      {"mirrored",
       {100, 0, 0, 0, -1, 1, 0},
       {0, 0, 0, 0, 1, 1, 0},
       {90, 0, 10, 20},
       {0, 0, 10, 20}},
      {"mirrored twice",
       {100, 100, 0, 0, -1, -1, 0},
       {0, 0, 0, 0, 1, 1, 0},
       {90, 80, 10, 20},
       {0, 0, 10, 20}},
      {"rotated 90",
       {100, 0, 0, 0, 1, 1, half},
       {0, 0, 0, 0, 1, 1, 0},
       {80, 0, 20, 10},
       {0, 0, 10, 20}},
      {"rotated about pivot",
       {0, 0, 0, 0, 1, 1, 0},
       {50, 50, 5, 10, 1, 1, half},
       {40, 45, 20, 10},
       {40, 45, 20, 10}},
  };
  for (const Case& c : cases) {
    DisplayObjectContainer root;
    auto* outer = root.addChild(std::make_unique<DisplayObjectContainer>());
    auto* quad = outer->addChild(std::make_unique<Quad>(10, 20));
    auto* sibling = root.addChild(std::make_unique<Quad>(1, 1));
    sibling->x = 30;
    sibling->y = 40;
    c.outer.apply(*outer);
    c.inner.apply(*quad);
    expectRect(quad->getBounds(nullptr), c.inStage, std::string(c.what) + " in stage");
    // The root keeps its default transform and has no parent, so its own space and stage space
    // must give the same rectangle.
    expectRect(quad->getBounds(&root), c.inStage, std::string(c.what) + " in root");
    expectRect(quad->getBounds(outer), c.inOuter, std::string(c.what) + " in outer");
    // The sibling is only moved by (30, 40), so changing to its space is a plain subtraction: the
    // "translated" case goes from (105, 55) to (75, 15).
    Rect inSibling = c.inStage;
    inSibling.x -= 30;
    inSibling.y -= 40;
    expectRect(quad->getBounds(sibling), inSibling, std::string(c.what) + " in sibling");
    // The quad is the container's only child, so both have the same bounds.
    expectRect(outer->getBounds(nullptr), c.inStage, std::string(c.what) + " container");
    // Local and global points map back and forth.
    const Point g = quad->localToGlobal({3, 4});
    const Point l = quad->globalToLocal(g);
    EXPECT_NEAR(l.x, 3, 1e-3) << c.what;
    EXPECT_NEAR(l.y, 4, 1e-3) << c.what;
  }
}

TEST(DisplayBounds, TrimmedImageKeepsItsFullFrameAndContainerUnitesChildren) {
  NullRenderer r;
  auto tex = r.createTexture(64, 64, nullptr, "atlas");
  // 20 x 10 trimmed pixels sitting at (4, 6) in a 32 x 24 picture.
  TextureRegion region(tex, Rect{8, 8, 20, 10}, Rect{4, 6, 32, 24}, "hero");
  DisplayObjectContainer root;
  auto* img = root.addChild(std::make_unique<Image>(region));
  img->x = 100;
  auto* q = root.addChild(std::make_unique<Quad>(5, 5));
  q->y = -10;
  // The size is the 32 x 24 frame, not the 20 x 10 trimmed pixels, and the offset (4, 6) does not
  // move the bounds.
  expectRect(img->getBounds(nullptr), {100, 0, 32, 24}, "image");
  // The image covers x 100 to 132 and y 0 to 24, the quad x 0 to 5 and y -10 to -5. Together they
  // span x 0 to 132 and y -10 to 24, hence 132 x 34.
  expectRect(root.getBounds(nullptr), {0, -10, 132, 34}, "union");
  EXPECT_FLOAT_EQ(img->width(), 32);
  // Setting a width works through the scale: 64 over the unscaled 32 gives 2.
  img->setWidth(64);
  EXPECT_FLOAT_EQ(img->scaleX, 2);
}

TEST(DisplayContainer, OrderNamesAndIndices) {
  DisplayObjectContainer root;
  auto named = [](const char* n) {
    auto q = std::make_unique<Quad>(1, 1);
    q->name = n;
    return q;
  };
  auto* a = root.addChild(named("a"));
  auto* b = root.addChild(named("b"));
  auto* c = root.addChildAt(named("c"), 0);  // c a b
  root.addChildAt(named("d"), 99);           // c a b d (index clamped)
  auto order = [&] {
    std::string s;
    for (auto& ch : root.children()) s += ch->name;
    return s;
  };
  EXPECT_EQ(order(), "cabd");
  EXPECT_EQ(root.getChildByName("b"), b);
  EXPECT_EQ(root.getChildByName("zz"), nullptr);
  // The front is the end of the child list, so "cabd" becomes "abdc".
  root.bringToFront(c);
  EXPECT_EQ(order(), "abdc");
  root.setChildIndex(c, 0);
  EXPECT_EQ(order(), "cabd");
  // Moving a child into another container keeps the object.
  auto* box = root.addChild(std::make_unique<DisplayObjectContainer>());
  // This form takes a child that already has a parent. Ownership passes from root to box without
  // destroying it, so `a` stays valid.
  box->addChild(a);
  EXPECT_EQ(a->parent(), box);
  EXPECT_EQ(root.getChildByName("a"), nullptr);
  // contains() looks through the whole subtree, whereas getChildByName() above no longer finds
  // `a`, now a grandchild.
  EXPECT_TRUE(root.contains(a));
  EXPECT_FALSE(box->contains(b));
}

// Removed objects live until the trash is emptied (end of frame), and hear their notices.
TEST(DisplayContainer, RemovalIsDeferredAndNoticesFollowTheStage) {
  // Declared before the stage so that it is destroyed after it, since the stage is given its
  // address.
  Trash trash;
  DisplayObjectContainer stage;
  stage.setTrash(&trash);
  stage.setIsStage(true);

  // Listens to its own stage events and logs them along with its destruction. The name is read
  // when the event comes, so it has to be set before the probe joins the stage.
  struct Probe : DisplayObjectContainer {
    std::vector<std::string>* log;
    explicit Probe(std::vector<std::string>* l) : log(l) {
      addEventListener(display_events::kAddedToStage, this, &Probe::onAdded);
      addEventListener(display_events::kRemovedFromStage, this, &Probe::onRemoved);
    }
    ~Probe() override { log->push_back(name + " destroyed"); }
    void onAdded() { log->push_back(name + " added"); }
    void onRemoved() { log->push_back(name + " removed"); }
  };
  // No probe may outlive this vector, because ~Probe writes to it. The trash is emptied before the
  // test ends, and no probe is left on the stage by then.
  std::vector<std::string> log;
  // Built off stage: no notices until the subtree joins the stage.
  auto parent = std::make_unique<Probe>(&log);
  parent->name = "parent";
  auto* child = parent->addChild(std::make_unique<Probe>(&log));
  child->name = "child";
  EXPECT_TRUE(log.empty());
  auto* p = stage.addChild(std::move(parent));
  EXPECT_EQ(log, (std::vector<std::string>{"parent added", "child added"}));
  EXPECT_TRUE(child->onStage());

  log.clear();
  p->removeFromParent();
  EXPECT_EQ(log, (std::vector<std::string>{"parent removed", "child removed"}));
  EXPECT_FALSE(child->onStage());
  // Only the removed parent is counted; the child is still owned by it and goes with it.
  EXPECT_EQ(trash.size(), 1u);
  trash.empty();
  EXPECT_EQ(log.size(), 4u);
  // Entries 0 and 1 are the removal notices. The parent's destructor body runs before its children
  // are released, so its line comes ahead of the child's.
  EXPECT_EQ(log[2], "parent destroyed");

  // An object removed from a tree with no trash yet waits for one.
  log.clear();
  auto loose = std::make_unique<DisplayObjectContainer>();
  auto* inner = loose->addChild(std::make_unique<Probe>(&log));
  inner->name = "inner";
  loose->removeChild(inner);
  EXPECT_TRUE(log.empty());
  stage.addChild(std::move(loose));
  // Joining a tree that has a trash hands over the object that was waiting in `loose`.
  EXPECT_EQ(trash.size(), 1u);
  trash.empty();
  // There is no added or removed notice, because inner was never on the stage.
  EXPECT_EQ(log, (std::vector<std::string>{"inner destroyed"}));
}
