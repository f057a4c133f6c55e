#pragma once
// NullRenderer: a renderer that draws nothing, for tests and headless runs without pictures.
// It keeps textures as sizes (and a CPU copy of the pixels they were made from) and records
// every batch it is given, so tests can check what the display list submitted.
#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer : public Renderer {
 public:
  struct Batch {
    const Texture* texture;
    BlendMode mode;
    int quads;
    bool clipped;
    Rect clip;
    const Texture* target;
    std::vector<Vertex> vertices;
  };

  std::shared_ptr<Texture> createTexture(int width, int height, const uint8_t* rgba,
                                         std::string name) override;
  std::shared_ptr<Texture> createRenderTarget(int width, int height, std::string name) override;
  bool readPixels(std::vector<uint8_t>&, int&, int&) override { return false; }

  // The batches since the last beginFrame (kept vertices only while keepVertices is set).
  const std::vector<Batch>& batches() const { return batches_; }
  void setKeepVertices(bool on) { keepVertices_ = on; }

 protected:
  void submit(const Texture* texture, BlendMode mode, const Vertex* v, int vertexCount,
              const int* indices, int indexCount) override;
  void applyClip(const Rect* clip) override;
  void applyTarget(Texture* target) override { currentTarget_ = target; }
  void clearTarget(Color) override;
  void fillRect(const Rect&, Color) override {}

 private:
  std::vector<Batch> batches_;
  bool keepVertices_ = true;
  bool clipped_ = false;
  Rect clip_;
  const Texture* currentTarget_ = nullptr;
};

}  // namespace engine
