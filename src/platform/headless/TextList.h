#pragma once
#include <string>

class Stage;

// Writes one line per text the stage shows (visible, not transparent, not
// empty), bottom first: "X Y W H SIZE TEXT", the box and the font size in
// stage pixels (the box bounds the field's corners; SIZE is the font size as
// drawn), the text last with its line breaks as "\n". A text drawn into a
// shown picture has the same line after the word "picture", where the
// picture lies in the list, when the notes were recorded (RecordDrawnTexts,
// from before the first drawing). The texts under the topmost shade (an
// opaque picture over the whole stage at alpha 0.5 or more, as a page's dim
// layer over a paused scene) come after the word "behind". False with a
// reason.
bool WriteStageTexts(const Stage& stage, const std::string& path, std::string* error);
