#pragma once

#include <memory>

class ArtClip;
class Bitmap;

// The clip drawn smoothed into a new transparent picture of its bounds times
// `scale`, at least one pixel each way.
std::shared_ptr<Bitmap> ClipPicture(ArtClip& clip, double scale);

// The clip drawn smoothed across the whole of `picture`, `over` times the
// picture's size each way so that no edge of it shows; nothing for an empty clip.
void DrawOver(ArtClip& clip, Bitmap& picture, double over);

// A three-part art (caps around a middle `b`, right cap `r`) made wider: the
// middle stretched by `stretch`, the right cap moved along with its edge.
// False, and nothing changed, when the clip has no middle.
bool StretchMiddle(ArtClip& clip, double stretch);
