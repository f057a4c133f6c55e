#pragma once
// Renderer: draws textured, coloured quads in batches. Consecutive quads with one texture (or
// none, for plain colour), one blend mode and one clip merge into one batch, drawn by the
// backend as one geometry call; the count of batches drawn in a frame is kept for statistics
// and benchmarks. Positions given to drawQuad are in target pixels: the display list folds the
// stage-to-screen viewport into its root transform (baseMatrix()).
//
// Backends: SdlRenderer (an SDL_Renderer: a window's, or a software one on a surface for
// headless pictures) and NullRenderer (tests; records batches, draws nothing).
//
// Calls: beginFrame() .. drawQuad()* .. endFrame(); present() shows it in a window.
// setTarget() switches drawing into a render texture and back (null = the screen).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/BlendMode.h"
#include "engine/render/Color.h"
#include "engine/render/Geometry.h"
#include "engine/render/StageSize.h"
#include "engine/render/Texture.h"
#include "engine/render/Vertex.h"

namespace engine {

// Where the stage lands on the screen: stage pixel p maps to offset + p * scale.
struct Viewport {
  float offsetX = 0, offsetY = 0, scaleX = 1, scaleY = 1;
  int screenWidth = 1334, screenHeight = 750;
  // The stage-to-screen transform.
  Matrix matrix() const { return {scaleX, 0, 0, scaleY, offsetX, offsetY}; }
  bool operator==(const Viewport&) const = default;
};

// Quad indexing. SDL's software renderer draws two triangles as one rectangle copy (many times
// faster than rasterising them, and safe at any size) when they make an axis-aligned rectangle
// of one colour and share the diagonal that runs from its top-left to its bottom-right corner
// on screen. For a quad given as top-left, top-right, bottom-left, bottom-right (v[0..3]) that
// is the diagonal 0-3: 0,1,3 3,2,0. A quad mirrored on one axis has that diagonal from 1 to 2
// instead: 0,1,2 2,1,3. Other back-ends draw both splits of a parallelogram alike.
//
// Makes `indices` cover at least `quadCount` quads, each split on its 0-3 diagonal.
void growQuadIndices(std::vector<int>& indices, size_t quadCount);
// Appends the indices of `quadCount` quads at `v` (numbered from `base`), each split on its
// top-left to bottom-right diagonal on screen.
void appendQuadIndices(std::vector<int>& indices, const Vertex* v, size_t quadCount, int base = 0);
// True when SDL's software renderer draws the quad at `v` (4 vertices, split by
// appendQuadIndices) as a rectangle copy: its edges are axis-aligned on screen and in the
// texture, and its 4 vertices have one colour.
bool isRectangleCopy(const Vertex* v);

class Renderer {
 public:
  Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  virtual ~Renderer();

  // A texture from straight RGBA bytes (width * height * 4, row by row); null pixels = clear.
  virtual std::shared_ptr<Texture> createTexture(int width, int height, const uint8_t* rgba,
                                                 std::string name) = 0;
  // A texture that can be drawn into (RenderTexture), cleared to transparent.
  virtual std::shared_ptr<Texture> createRenderTarget(int width, int height, std::string name) = 0;

  // The viewport for the screen; the host sets it from the screen size.
  void setViewport(const Viewport& v) { viewport_ = v; }
  const Viewport& viewport() const { return viewport_; }
  // The transform from stage to the current target (the viewport on screen, else identity).
  Matrix baseMatrix() const;
  // The stage rectangle on the current target, in target pixels.
  Rect stageRect() const;

  // Starts a frame on the screen: clears it black and fills the stage area with `background`.
  void beginFrame(Color background);
  // Draws what is batched; the frame's batch count becomes lastFrameBatches().
  void endFrame();
  virtual void present() {}

  // One quad: v[0] top-left, v[1] top-right, v[2] bottom-left, v[3] bottom-right.
  // `texture` null draws the vertex colours only.
  void drawQuad(const Texture* texture, BlendMode mode, const Vertex v[4]);
  // Many quads sharing texture and mode (4 vertices each, in the order above).
  void drawQuads(const Texture* texture, BlendMode mode, const Vertex* v, size_t quadCount);

  // A row of items that never overlap one another (cards side by side) draws the same picture
  // in any order between its items; drawn item after item, every texture change inside an item
  // breaks the batch again for each item. Between beginRow() and endRow() the quads of each
  // item (nextItem() starts one) are kept, and endRow() draws them run by run: the first run
  // (quads of one texture and mode) of every item, then the second of every item, and so on.
  // Inside an item the order is kept. A clip or target change inside a row draws what was kept
  // in the given order and draws the rest of the row as it comes. Rows inside a row's item are
  // drawn as the outer row's item.
  void beginRow();
  void nextItem();
  void endRow();

  // Clipping, in target pixels; pushes intersect with the clip in force.
  void pushClip(const Rect& r);
  void popClip();
  bool clipIsEmpty() const { return !clips_.empty() && clips_.back().isEmpty(); }

  // Draws into `target` (a render target) from now on, or into the screen when null.
  // `clear` clears it to transparent first.
  void setTarget(Texture* target, bool clear);
  Texture* target() const { return target_; }

  // Batches drawn since beginFrame, and in the last finished frame.
  int batchCount() const { return batches_; }
  int lastFrameBatches() const { return lastFrameBatches_; }

  // The screen's pixels (straight RGBA) as last drawn; false when the backend has none.
  virtual bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
  // Writes the screen to a PNG file; false, with a log line, when it can't.
  bool saveScreenshot(const std::string& path);

 protected:
  // Draws one batch: quadCount quads, 4 vertices each, indexed by appendQuadIndices.
  virtual void submit(const Texture* texture, BlendMode mode, const Vertex* v, int vertexCount,
                      const int* indices, int indexCount) = 0;
  virtual void applyClip(const Rect* clip) = 0;
  virtual void applyTarget(Texture* target) = 0;
  virtual void clearTarget(Color c) = 0;
  virtual void fillRect(const Rect& r, Color c) = 0;
  void flush();
  // Draws a row's kept quads (interleaved or in their order) and stops keeping.
  void spillRow(bool interleaved);
  // Backends' textures watch this, so a texture outliving its renderer draws nothing.
  std::shared_ptr<const char> alive_;

 private:
  Viewport viewport_;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  const Texture* batchTexture_ = nullptr;
  BlendMode batchMode_ = BlendMode::Normal;
  std::vector<Rect> clips_;
  Texture* target_ = nullptr;
  int batches_ = 0;
  int lastFrameBatches_ = 0;
  // The row being kept: per item, its runs.
  struct Run {
    const Texture* texture;
    BlendMode mode;
    size_t first, count;  // vertices in rowVertices_
  };
  int rowDepth_ = 0;
  bool keeping_ = false;
  std::vector<std::vector<Run>> rowItems_;
  std::vector<Vertex> rowVertices_;
  size_t rowItemCount_ = 0;
};

}  // namespace engine
