/*
 * Draws the stage through an SDL renderer and skips frames that would look the same as the last
 * one. DrawStage collects the shown items, clears the window and hands them in order to DrawNode,
 * which picks one of two paths. A picture whose matrix and colour SDL can express is drawn from a
 * cached texture; any other is composed on the CPU and sent through one shared scratch texture.
 * Text is first turned into a cached bitmap and then takes the same paths. Both caches are stamped
 * with frame_, by which Evict finds what is no longer used.
 */
#include "platform/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/api/Trace.h"
#include "platform/display/TextField.h"

namespace {
// Textures not drawn for this many frames are dropped; pooled bitmaps that
// blink on and off keep theirs.
constexpr uint64_t kEvictAfterFrames = 120;

// Decides whether a cached text bitmap may be used again. A property that changes the look of the
// text must be compared here, or the old bitmap stays on show.
bool SameText(const TextField& a, const TextField& b) {
  return a.text == b.text && a.html == b.html && a.font == b.font && a.size == b.size && a.color == b.color &&
         a.bold == b.bold && a.align == b.align && a.auto_size == b.auto_size && a.word_wrap == b.word_wrap &&
         a.multiline == b.multiline && a.width == b.width && a.height == b.height;
}

// SDL colour modulation can only scale each channel by 0..1.
bool ModulationFits(const ColorTransform& c) {
  // An offset of 10 or a multiplier of 1.5 fails here and sends the node to the CPU path.
  auto in01 = [](double v) { return v >= 0 && v <= 1; };
  return c.red_offset == 0 && c.green_offset == 0 && c.blue_offset == 0 && c.alpha_offset == 0 && in01(c.red_mul) &&
         in01(c.green_mul) && in01(c.blue_mul) && in01(c.alpha_mul);
}

// The clamp keeps the result within a byte; 0.5 becomes 127.5 and rounds to 128.
Uint8 ToByte(double v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
  // Bitmaps are premultiplied; these modes blend them without a conversion.
  normal_ = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                       SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  // The second half, zero and one, leaves the target's alpha as it was.
  add_ = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                    SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
  // Screen is source + target * (1 - source): 0.5 over 0.5 gives 0.75.
  screen_ = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR, SDL_BLENDOPERATION_ADD,
                                       SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  // Whether the renderer takes custom modes is learned by setting them on a throwaway texture. The
  // answer holds for the renderer's whole life, since it fixes both the pixel format Upload sends
  // and the way Copy scales colour.
  SDL_Texture* probe = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
  premultiplied_ = probe != nullptr && SDL_SetTextureBlendMode(probe, normal_) == 0 &&
                   SDL_SetTextureBlendMode(probe, screen_) == 0;
  if (probe) SDL_DestroyTexture(probe);
  if (!premultiplied_) {
    // The software renderer has only the fixed modes, which want straight alpha.
    normal_ = SDL_BLENDMODE_BLEND;
    add_ = SDL_BLENDMODE_ADD;
    screen_ = SDL_BLENDMODE_ADD;
    trace::Write("renderer: no custom blend modes; uploading straight alpha, screen drawn as add");
  }
}

// Must run while the SDL renderer still exists, because destroying that frees its textures too.
// The renderer itself is not owned here.
SdlRenderer::~SdlRenderer() {
  for (auto& [key, t] : textures_) SDL_DestroyTexture(t.texture);
  if (scratch_) SDL_DestroyTexture(scratch_);
}

// Sends the pixels as they are when premultiplied blending works. Otherwise it divides the alpha
// out of each colour into convert_, which is packed without row padding and kept between calls to
// save allocations.
bool SdlRenderer::Upload(SDL_Texture* t, const Bitmap& bitmap) {
  ++uploads_;
  if (premultiplied_) return SDL_UpdateTexture(t, nullptr, bitmap.Data(), bitmap.Stride()) == 0;
  int w = bitmap.Width(), h = bitmap.Height();
  convert_.resize(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(bitmap.Data() + static_cast<size_t>(y) * bitmap.Stride());
    for (int x = 0; x < w; ++x) {
      uint32_t p = row[x];
      uint32_t a = p >> 24;
      // Fully transparent pixels stay 0, which also keeps the division below from dividing by
      // zero.
      uint32_t out = 0;
      if (a == 255) {
        out = p;
      } else if (a > 0) {
        // Adding a / 2 rounds to nearest: alpha 128 with colour 64 gives (16320 + 64) / 128 = 128.
        // The cap stops a colour above its alpha from spilling into the next channel.
        auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
        out = (a << 24) | (un((p >> 16) & 255) << 16) | (un((p >> 8) & 255) << 8) | un(p & 255);
      }
      convert_[static_cast<size_t>(y) * w + x] = out;
    }
  }
  return SDL_UpdateTexture(t, nullptr, convert_.data(), w * 4) == 0;
}

// Finds or makes the texture of a bitmap, keyed by address. The cache does not keep the bitmap
// alive, so the address alone proves nothing and the owner is checked as well. The texture stays
// the cache's; null means it could not be created.
SDL_Texture* SdlRenderer::TextureFor(const std::shared_ptr<Bitmap>& bitmap) {
  Texture& t = textures_[bitmap.get()];
  if (t.texture != nullptr && t.owner.lock() != bitmap) {
    // A new bitmap at the address of a freed one.
    SDL_DestroyTexture(t.texture);
    t = Texture{};
  }
  t.last_frame = frame_;
  if (t.texture == nullptr) {
    t.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, bitmap->Width(),
                                  bitmap->Height());
    if (t.texture == nullptr) {
      trace::Write(std::string("renderer: cannot create texture: ") + SDL_GetError());
      // t refers into the map and must not be touched after this.
      textures_.erase(bitmap.get());
      return nullptr;
    }
    t.owner = bitmap;
    t.version = bitmap->Version() + 1;  // forces the first upload
  }
  // Pixels are sent again only when the bitmap's version has moved since the last upload.
  if (t.version != bitmap->Version()) {
    if (!Upload(t.texture, *bitmap)) trace::Write(std::string("renderer: upload failed: ") + SDL_GetError());
    t.version = bitmap->Version();
  }
  return t.texture;
}

// Compares the field with the copy taken when its bitmap was drawn. Another field at a reused
// address is harmless: if it compares equal, the bitmap fits it too. Changed text gets a new
// bitmap, so TextureFor sees a new owner or address.
std::shared_ptr<Bitmap> SdlRenderer::TextBitmap(const std::shared_ptr<TextField>& field) {
  Text& t = texts_[field.get()];
  t.last_frame = frame_;
  if (t.bitmap && SameText(t.field, *field)) return t.bitmap;
  TextMetrics m = MeasureText(*field);
  // Rounded up so that a part pixel is not cut off: 10.2 becomes 11.
  int w = static_cast<int>(std::ceil(field->auto_size ? m.width : field->width));
  int h = static_cast<int>(std::ceil(field->auto_size ? m.height : field->height));
  // Empty text can measure 0, so each side is at least one pixel.
  auto bitmap = Bitmap::Create(std::max(1, w), std::max(1, h));
  // Drawn unplaced; the node's matrix is applied when the bitmap is drawn to the stage.
  bitmap->DrawText(*field, Matrix{});
  t.field = *field;
  t.bitmap = bitmap;
  return bitmap;
}

void SdlRenderer::SetBlend(SDL_Texture* t, BlendMode blend) {
  // The flag keeps this to one trace line instead of one for each node and frame.
  if (blend == BlendMode::Screen && !premultiplied_ && !warned_screen_) {
    warned_screen_ = true;
    trace::Write("renderer: screen blending drawn as add on this renderer");
  }
  SDL_SetTextureBlendMode(t, blend == BlendMode::Add ? add_ : blend == BlendMode::Screen ? screen_ : normal_);
}

void SdlRenderer::Copy(SDL_Texture* t, int w, int h, const Matrix& m, const NodePlacement& p, double alpha,
                       const ColorTransform& color, BlendMode blend, bool smoothing) {
  SetBlend(t, blend);
  SDL_SetTextureScaleMode(t, smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  double a = alpha * color.alpha_mul;
  // Premultiplied colour carries the alpha in it, so the colour is scaled by it too.
  double k = premultiplied_ ? a : 1.0;
  // With alpha 0.5 and red_mul 0.8, red is 0.4 (102) for premultiplied pixels and 0.8 (204) for
  // straight ones; the alpha is 128 in both.
  SDL_SetTextureColorMod(t, ToByte(color.red_mul * k), ToByte(color.green_mul * k), ToByte(color.blue_mul * k));
  SDL_SetTextureAlphaMod(t, ToByte(a));
  // The rectangle is the unrotated one, and the height stays positive because the flip carries the
  // sign. A 100 by 50 bitmap at scale 2 with its centre at (300, 200) gets 200 by 100 at (200,
  // 150).
  double dw = w * p.scale_x, dh = h * std::fabs(p.scale_y);
  // The bitmap's centre goes where the matrix puts it; SDL turns about the rectangle's centre.
  double cx = m.MapX(w / 2.0, h / 2.0), cy = m.MapY(w / 2.0, h / 2.0);
  SDL_FRect dst{static_cast<float>(cx - dw / 2), static_cast<float>(cy - dh / 2), static_cast<float>(dw),
                static_cast<float>(dh)};
  SDL_RendererFlip flip = p.scale_y < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
  SDL_RenderCopyExF(renderer_, t, nullptr, &dst, p.angle_deg, nullptr, flip);
}

// Composes one node in stage pixels, for skewed matrices and colours SDL cannot modulate. Only the
// part of its bounding box that lies on the stage is worked on.
void SdlRenderer::DrawOnCpu(const DisplayNode& node, const Bitmap& bitmap, const Stage& stage) {
  const Matrix& m = node.matrix;
  double w = bitmap.Width(), h = bitmap.Height();
  // Rotation or skew can make any corner the outermost, so all four are mapped. A node from x
  // -12.4 to 90.3 covers columns 0 to 91.
  double xs[4] = {m.MapX(0, 0), m.MapX(w, 0), m.MapX(0, h), m.MapX(w, h)};
  double ys[4] = {m.MapY(0, 0), m.MapY(w, 0), m.MapY(0, h), m.MapY(w, h)};
  double x0 = std::max(0.0, std::floor(*std::min_element(xs, xs + 4)));
  double y0 = std::max(0.0, std::floor(*std::min_element(ys, ys + 4)));
  double x1 = std::min<double>(stage.Width(), std::ceil(*std::max_element(xs, xs + 4)));
  double y1 = std::min<double>(stage.Height(), std::ceil(*std::max_element(ys, ys + 4)));
  // A node wholly off the stage leaves an empty or reversed box.
  if (!(x1 > x0 && y1 > y0)) return;
  int bw = static_cast<int>(x1 - x0), bh = static_cast<int>(y1 - y0);
  Bitmap scratch(bw, bh);
  Matrix local = m;
  // Moves stage pixel (x0, y0) to the scratch bitmap's corner.
  local.Translate(-x0, -y0);
  ColorTransform color = node.color;
  // As the CPU compositor does: the node's alpha scales the transform's alpha parts.
  color.alpha_mul *= std::min(1.0, node.alpha);
  color.alpha_offset *= std::min(1.0, node.alpha);
  // Blended as Normal here; the node's own blend mode is applied once, when the scratch texture
  // meets the stage.
  scratch.Draw(bitmap, local, &color, BlendMode::Normal, nullptr, node.smoothing);
  if (scratch_ == nullptr || scratch_w_ < bw || scratch_h_ < bh) {
    // The texture only grows, each side on its own: 300 by 100 followed by 100 by 200 makes 300 by
    // 200.
    if (scratch_) SDL_DestroyTexture(scratch_);
    scratch_w_ = std::max(scratch_w_, bw);
    scratch_h_ = std::max(scratch_h_, bh);
    scratch_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, scratch_w_,
                                 scratch_h_);
    if (scratch_ == nullptr) return;
  }
  // Only the used corner of the scratch texture is written and drawn.
  SDL_Rect used{0, 0, bw, bh};
  ++uploads_;
  if (premultiplied_) {
    SDL_UpdateTexture(scratch_, &used, scratch.Data(), scratch.Stride());
  } else {
    Upload(scratch_, scratch);
  }
  SetBlend(scratch_, node.blend);
  // Colour and alpha are already in the pixels, so modulation is set to leave them unchanged.
  SDL_SetTextureColorMod(scratch_, 255, 255, 255);
  SDL_SetTextureAlphaMod(scratch_, 255);
  SDL_FRect dst{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(bw), static_cast<float>(bh)};
  SDL_RenderCopyF(renderer_, scratch_, &used, &dst);
}

void SdlRenderer::DrawNode(const ShownFrame::Item& shown, const Stage& stage) {
  const DisplayNode& node = *shown.node;
  const Bitmap& bitmap = *shown.picture;
  NodePlacement p = DecomposeMatrix(node.matrix);
  if (!p.ok || !ModulationFits(node.color)) {
    DrawOnCpu(node, bitmap, stage);
    return;
  }
  SDL_Texture* t = TextureFor(shown.picture);
  if (t == nullptr) return;
  Copy(t, bitmap.Width(), bitmap.Height(), node.matrix, p, std::min(1.0, node.alpha), node.color, node.blend,
       node.smoothing);
}

// Drops textures whose bitmap is gone or that have not been drawn lately, and texts by age alone.
void SdlRenderer::Evict() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.owner.expired() || frame_ - it->second.last_frame > kEvictAfterFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  std::erase_if(texts_, [this](const auto& kv) { return frame_ - kv.second.last_frame > kEvictAfterFrames; });
}

// Returns false when nothing was drawn, and the caller then presents nothing. Force is for a
// window whose pixels may be lost, where an unchanged stage must still be drawn.
bool SdlRenderer::DrawStage(const Stage& stage, bool force) {
  shown_.Take(stage, [this](const DisplayNode& node) {
    // A node's bitmap wins over its text; with neither, the picture is null.
    return node.bitmap || !node.text ? node.bitmap : TextBitmap(node.text);
  });
  if (drawn_once_ && !force && shown_.Same(last_shown_)) return false;
  // Skipped frames are not counted, so cached textures do not age while the stage stands still.
  ++frame_;
  uint32_t bg = stage.background_argb;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, (bg >> 16) & 255, (bg >> 8) & 255, bg & 255, 255);
  SDL_RenderClear(renderer_);
  for (const ShownFrame::Item& item : shown_.Items()) DrawNode(item, stage);
  // The frame just drawn becomes the one the next call is compared with.
  std::swap(shown_, last_shown_);
  shown_.Clear();
  drawn_once_ = true;
  // Checked every 30 drawn frames, so a texture last drawn in frame 10 goes at frame 150, not at
  // 131.
  if (frame_ % 30 == 0) Evict();
  return true;
}
