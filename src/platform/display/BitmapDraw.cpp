/*
 * Draws bitmaps and vector shapes onto a bitmap's cairo surface through a matrix, a colour
 * transform, a blend mode and a clip. Both entry points refuse a degenerate matrix and cut the
 * clip to the target before a context is made. Bitmaps go down as a cairo source pattern, with
 * their pixels recoloured beforehand when plain alpha cannot express the colour transform. Shapes
 * are turned into cairo paths, then filled and stroked, either straight onto the target or through
 * a temporary layer. A draw that reaches cairo ends by raising the target's version and the global
 * write count.
 */
#include <cairo.h>

#include <cmath>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapImpl.h"
#include "platform/display/PixelMath.h"
#include "platform/display/Shape.h"

namespace {

cairo_operator_t ToOperator(BlendMode blend) {
  switch (blend) {
    case BlendMode::Add:
      return CAIRO_OPERATOR_ADD;  // saturating add of premultiplied channels
    case BlendMode::Screen:
      return CAIRO_OPERATOR_SCREEN;
    case BlendMode::Normal:
      break;
  }
  return CAIRO_OPERATOR_OVER;
}

// A matrix that maps the source to something with area: anything else draws nothing.
bool Drawable(const Matrix& m) {
  for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty})
    if (!std::isfinite(v)) return false;
  // Zero area means cairo could not invert the matrix, which would put the context into an error
  // state. A scale of 1e-7 on both axes gives 1e-14 and is refused; a mirrored matrix has a
  // negative determinant and passes, hence the fabs.
  double det = m.a * m.d - m.b * m.c;
  return std::isfinite(det) && std::fabs(det) > 1e-12;
}

cairo_matrix_t ToCairo(const Matrix& m) {
  cairo_matrix_t cm;
  // Cairo's order is xx, yx, xy, yy, so x' = a*x + c*y + tx and y' = b*x + d*y + ty.
  cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
  return cm;
}

// A colour transform that only scales alpha maps onto cairo's paint-with-alpha.
bool AlphaOnly(const ColorTransform& t) {
  // Painting with alpha can only fade, so an alpha_mul of 1.5 takes the per-pixel route. There is
  // no lower bound here; Draw handles zero and negative values itself.
  return t.red_mul == 1 && t.green_mul == 1 && t.blue_mul == 1 && t.red_offset == 0 && t.green_offset == 0 &&
         t.blue_offset == 0 && t.alpha_offset == 0 && t.alpha_mul <= 1;
}

// Owns one surface reference and drops it at scope end, so early returns need no cleanup. Null is
// fine and means nothing was made.
struct SurfaceRef {
  cairo_surface_t* surface = nullptr;
  ~SurfaceRef() {
    if (surface) cairo_surface_destroy(surface);
  }
};

// A copy of `source` with the colour transform applied to every pixel.
cairo_surface_t* TransformedCopy(const Bitmap& source, const ColorTransform& color) {
  // The caller owns the returned surface and must destroy it.
  const Bitmap::Impl& si = source.impl();
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, si.width, si.height);
  cairo_surface_flush(out);
  auto* dst = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(out));
  int dst_stride = cairo_image_surface_get_stride(out) / 4;
  const uint32_t* src = si.BeginRead();
  for (int y = 0; y < si.height; ++y) {
    const uint32_t* srow = si.Row(src, y);
    uint32_t* drow = dst + static_cast<ptrdiff_t>(y) * dst_stride;
    for (int x = 0; x < si.width; ++x) drow[x] = pixel::TransformPremultiplied(srow[x], color);
  }
  cairo_surface_mark_dirty(out);
  return out;
}

// Recolours in place. The flush must come before the direct pixel access and the mark after it, or
// cairo may work from stale contents.
void TransformSurfacePixels(cairo_surface_t* surface, const ColorTransform& color) {
  cairo_surface_flush(surface);
  auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
  int stride = cairo_image_surface_get_stride(surface) / 4;
  int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  for (int y = 0; y < h; ++y) {
    uint32_t* row = data + static_cast<ptrdiff_t>(y) * stride;
    for (int x = 0; x < w; ++x) row[x] = pixel::TransformPremultiplied(row[x], color);
  }
  cairo_surface_mark_dirty(surface);
}

// Cairo takes unpremultiplied components here, so 0x80FF0000 becomes red 1.0 with alpha 128/255,
// about 0.5.
void SetSourceArgb(cairo_t* cr, uint32_t argb) {
  cairo_set_source_rgba(cr, pixel::R(argb) / 255.0, pixel::G(argb) / 255.0, pixel::B(argb) / 255.0,
                        pixel::A(argb) / 255.0);
}

void AddStops(cairo_pattern_t* pattern, const std::vector<GradientStop>& stops) {
  for (const GradientStop& s : stops)
    cairo_pattern_add_color_stop_rgba(pattern, std::clamp(s.offset, 0.0, 1.0), pixel::R(s.argb) / 255.0,
                                      pixel::G(s.argb) / 255.0, pixel::B(s.argb) / 255.0, pixel::A(s.argb) / 255.0);
}

// Adds a unit circle under a scaled matrix. The matrix is restored before any stroke, so the pen
// keeps an even width. An empty radius is skipped because a zero scale would break the context.
void AddEllipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  if (rx <= 0 || ry <= 0) return;
  // Without a new subpath, the arc would be joined by a line to the previous figure's last point.
  cairo_new_sub_path(cr);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * Matrix::kPi);
  cairo_restore(cr);
  cairo_close_path(cr);
}

void AddRoundRect(cairo_t* cr, double x, double y, double w, double h, double ew, double eh) {
  // ew and eh are full corner widths, halved to radii and capped at half the box. A 100 x 20 box
  // with 30 x 30 corners gets rx = 15 and ry = 10.
  double rx = std::min(std::fabs(ew) / 2, std::fabs(w) / 2), ry = std::min(std::fabs(eh) / 2, std::fabs(h) / 2);
  if (rx <= 0 || ry <= 0) {
    cairo_rectangle(cr, x, y, w, h);
    return;
  }
  cairo_new_sub_path(cr);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, rx, ry);
  double iw = w / rx, ih = h / ry;  // the box in corner-radius units
  // Cairo links an arc to the current point with a straight line, so four quarter turns in this
  // order also draw the sides; closing the path adds the last one.
  cairo_arc(cr, iw - 1, 1, 1, -Matrix::kPi / 2, 0);
  cairo_arc(cr, iw - 1, ih - 1, 1, 0, Matrix::kPi / 2);
  cairo_arc(cr, 1, ih - 1, 1, Matrix::kPi / 2, Matrix::kPi);
  cairo_arc(cr, 1, 1, 1, Matrix::kPi, 3 * Matrix::kPi / 2);
  cairo_restore(cr);
  cairo_close_path(cr);
}

void BuildPath(cairo_t* cr, const std::vector<PathCommand>& commands) {
  cairo_new_path(cr);
  for (const PathCommand& p : commands) {
    switch (p.op) {
      case PathCommand::Op::MoveTo:
        cairo_move_to(cr, p.a, p.b);
        break;
      case PathCommand::Op::LineTo:
        cairo_line_to(cr, p.a, p.b);
        break;
      case PathCommand::Op::CurveTo:
        // A curve with no current point starts at its own first control point.
        if (!cairo_has_current_point(cr)) cairo_move_to(cr, p.a, p.b);
        cairo_curve_to(cr, p.a, p.b, p.c, p.d, p.e, p.f);
        break;
      case PathCommand::Op::Close:
        cairo_close_path(cr);
        break;
      case PathCommand::Op::Rect:
        cairo_rectangle(cr, p.a, p.b, p.c, p.d);
        break;
      case PathCommand::Op::RoundRect:
        // A missing corner height, zero or less, repeats the corner width.
        AddRoundRect(cr, p.a, p.b, p.c, p.d, p.e, p.f > 0 ? p.f : p.e);
        break;
      case PathCommand::Op::Circle:
        AddEllipse(cr, p.a, p.b, p.c, p.c);
        break;
      case PathCommand::Op::Ellipse:
        // The ellipse comes as a box: a = 10 and c = 40 give centre 30 and radius 20.
        AddEllipse(cr, p.a + p.c / 2, p.b + p.d / 2, p.c / 2, p.d / 2);
        break;
    }
  }
}

void FillPath(cairo_t* cr, const Fill& fill) {
  cairo_pattern_t* pattern = nullptr;
  switch (fill.kind) {
    case Fill::Kind::None:
      return;
    case Fill::Kind::Solid:
      SetSourceArgb(cr, fill.argb);
      break;
    case Fill::Kind::Linear:
      pattern = cairo_pattern_create_linear(fill.x0, fill.y0, fill.x1, fill.y1);
      break;
    case Fill::Kind::Radial:
      pattern = cairo_pattern_create_radial(fill.x0, fill.y0, std::max(fill.r0, 0.0), fill.x1, fill.y1,
                                            std::max(fill.r1, 0.0));
      break;
  }
  if (pattern) {
    AddStops(pattern, fill.stops);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_set_source(cr, pattern);
    // The context holds its own reference by now, so this drops only ours.
    cairo_pattern_destroy(pattern);
  }
  // Keeps the path so that RenderShape can stroke the same outline afterwards.
  cairo_fill_preserve(cr);
}

void RenderShape(cairo_t* cr, const Shape& shape) {
  // Under even-odd, a figure nested inside another in the same path cuts a hole, whichever way the
  // two are wound.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (const ShapePath& path : shape.paths) {
    BuildPath(cr, path.commands);
    FillPath(cr, path.fill);
    // The stroke follows the fill, so its inner half lies over the fill. Its width is in shape
    // units and scales with the matrix.
    if (path.stroke.width > 0) {
      cairo_set_line_width(cr, path.stroke.width);
      SetSourceArgb(cr, path.stroke.argb);
      cairo_stroke_preserve(cr);
    }
    cairo_new_path(cr);
  }
}

}  // namespace

void Bitmap::Draw(const Bitmap& source, const Matrix& matrix, const ColorTransform* color, BlendMode blend,
                  const IntRect* clip, bool smoothing) {
  if (!Drawable(matrix)) return;
  IntRect area = ClipToBounds(clip ? *clip : IntRect{0, 0, impl_->width, impl_->height}, impl_->width, impl_->height);
  if (area.width == 0 || area.height == 0) return;

  // Drawing a bitmap into itself reads from a snapshot.
  std::shared_ptr<Bitmap> snapshot;
  const Bitmap* src = &source;
  if (src == this) {
    snapshot = Clone();
    src = snapshot.get();
  }

  double alpha = 1;
  SurfaceRef transformed;
  cairo_surface_t* source_surface = src->impl().surface;
  if (color && !color->IsIdentity()) {
    if (AlphaOnly(*color)) {
      alpha = color->alpha_mul;
      // Fully faded: leaves before touching the target, so its version does not grow.
      if (!(alpha > 0)) return;
    } else {
      transformed.surface = TransformedCopy(*src, *color);
      source_surface = transformed.surface;
    }
  }
  cairo_surface_flush(source_surface);

  cairo_t* cr = cairo_create(impl_->surface);
  // The clip is set before the matrix because area is in target pixels; afterwards it would be
  // scaled and moved with the source.
  cairo_rectangle(cr, area.x, area.y, area.width, area.height);
  cairo_clip(cr);
  cairo_matrix_t cm = ToCairo(matrix);
  cairo_transform(cr, &cm);
  cairo_set_source_surface(cr, source_surface, 0, 0);
  cairo_pattern_t* pattern = cairo_get_source(cr);
  // Filter and extend belong to the pattern that cairo_set_source_surface has just made, so they
  // must be set after it.
  cairo_pattern_set_filter(pattern, smoothing ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_NONE);
  cairo_set_operator(cr, ToOperator(blend));
  if (alpha < 1) {
    cairo_paint_with_alpha(cr, alpha);
  } else {
    cairo_paint(cr);
  }
  cairo_destroy(cr);
  cairo_surface_flush(impl_->surface);
  ++impl_->version;
  CountWrite();
  // True only when the drawn pixels replace what was beneath: normal blend, opaque source and no
  // loss of alpha. An alpha_mul of 0.5 makes it false.
  const bool covers = blend == BlendMode::Normal && !source.Transparent() && alpha >= 1 &&
                      (!color || (color->alpha_mul >= 1 && color->alpha_offset >= 0));
  if (!color || color->alpha_mul > 0 || color->alpha_offset > 0) CarryTexts(*this, source, matrix, area, covers);
}

void Bitmap::DrawShape(const Shape& shape, const Matrix& matrix, const ColorTransform* color, BlendMode blend,
                       const IntRect* clip, bool smoothing) {
  if (!Drawable(matrix) || shape.paths.empty()) return;
  IntRect area = ClipToBounds(clip ? *clip : IntRect{0, 0, impl_->width, impl_->height}, impl_->width, impl_->height);
  if (area.width == 0 || area.height == 0) return;
  cairo_antialias_t antialias = smoothing ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE;
  cairo_matrix_t cm = ToCairo(matrix);
  // Even a plain fade needs the layer, since fading fill and stroke separately would show the fill
  // through the stroke.
  bool direct = blend == BlendMode::Normal && (!color || color->IsIdentity());

  if (direct) {
    cairo_t* cr = cairo_create(impl_->surface);
    cairo_rectangle(cr, area.x, area.y, area.width, area.height);
    cairo_clip(cr);
    cairo_transform(cr, &cm);
    cairo_set_antialias(cr, antialias);
    RenderShape(cr, shape);
    cairo_destroy(cr);
  } else {
    // The shape is drawn whole first, so its own overlaps are not blended twice.
    SurfaceRef layer{cairo_image_surface_create(CAIRO_FORMAT_ARGB32, area.width, area.height)};
    cairo_t* lr = cairo_create(layer.surface);
    // Shifts target pixels to layer pixels: with area at (100, 50), target (130, 60) lands on
    // layer (30, 10). It precedes the matrix so that the shift is not scaled.
    cairo_translate(lr, -area.x, -area.y);
    cairo_transform(lr, &cm);
    cairo_set_antialias(lr, antialias);
    RenderShape(lr, shape);
    cairo_destroy(lr);
    // Runs over the whole layer, empty pixels included, before it is blended onto the target.
    if (color && !color->IsIdentity()) TransformSurfacePixels(layer.surface, *color);
    cairo_t* cr = cairo_create(impl_->surface);
    cairo_set_source_surface(cr, layer.surface, area.x, area.y);
    cairo_set_operator(cr, ToOperator(blend));
    cairo_rectangle(cr, area.x, area.y, area.width, area.height);
    cairo_fill(cr);
    cairo_destroy(cr);
  }
  cairo_surface_flush(impl_->surface);
  ++impl_->version;
  CountWrite();
}
