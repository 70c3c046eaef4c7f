#pragma once
#include <memory>

class Bitmap;
struct TextField;

// A text drawn into its own transparent picture with a black outline: the
// picture is the field's size plus 3 `unit` each way, the text at (1.5 unit,
// 1.5 unit), outlined by a glow of alpha 0.75, blur `unit` and strength 6.
// `opacity` below 1 fades the whole picture.
std::shared_ptr<Bitmap> OutlinedTextPicture(const TextField& field, double unit, double opacity = 1);
