#pragma once
// Private to the SDL backend: includes SDL.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/display/ShownFrame.h"
#include "platform/display/Stage.h"
#include "platform/sdl/NodePlacement.h"

// Draws a stage with one texture per displayed bitmap. A texture is uploaded
// again only when its bitmap's Version() moved; text nodes are rasterised into
// bitmaps once per change of the field. Nodes SDL cannot place (skewed
// matrices, colour offsets) are composited on the CPU into a scratch picture.
// A stage that would show just what the last drawn frame showed is not drawn
// again: an idle page costs no drawing.
class SdlRenderer {
 public:
  explicit SdlRenderer(SDL_Renderer* renderer);
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Draws the stage unless it shows what the last drawn frame showed; `force`
  // draws it anyway (the window's pixels were lost, or are read back). True
  // when it drew, and the frame is to be presented.
  bool DrawStage(const Stage& stage, bool force = false);

  // Uploads and drawn frames so far (for the log and the benchmarks).
  uint64_t Uploads() const { return uploads_; }
  uint64_t FramesDrawn() const { return frame_; }

 private:
  struct Texture {
    std::weak_ptr<Bitmap> owner;
    SDL_Texture* texture = nullptr;
    uint64_t version = 0;
    uint64_t last_frame = 0;
  };
  struct Text {
    TextField field;
    std::shared_ptr<Bitmap> bitmap;
    uint64_t last_frame = 0;
  };

  void DrawNode(const ShownFrame::Item& shown, const Stage& stage);
  void DrawOnCpu(const DisplayNode& node, const Bitmap& bitmap, const Stage& stage);
  void Copy(SDL_Texture* t, int w, int h, const Matrix& m, const NodePlacement& p, double alpha,
            const ColorTransform& color, BlendMode blend, bool smoothing);
  SDL_Texture* TextureFor(const std::shared_ptr<Bitmap>& bitmap);
  std::shared_ptr<Bitmap> TextBitmap(const std::shared_ptr<TextField>& field);
  bool Upload(SDL_Texture* t, const Bitmap& bitmap);
  void SetBlend(SDL_Texture* t, BlendMode blend);
  void Evict();

  SDL_Renderer* renderer_;
  bool premultiplied_ = true;  // custom blend modes exist on this renderer
  SDL_BlendMode normal_, add_, screen_;
  bool warned_screen_ = false;
  std::unordered_map<const Bitmap*, Texture> textures_;
  std::unordered_map<const TextField*, Text> texts_;
  std::vector<uint32_t> convert_;  // unpremultiplied copy for renderers without custom blending
  SDL_Texture* scratch_ = nullptr;
  int scratch_w_ = 0, scratch_h_ = 0;
  ShownFrame shown_, last_shown_;
  bool drawn_once_ = false;
  uint64_t frame_ = 0;
  uint64_t uploads_ = 0;
};
