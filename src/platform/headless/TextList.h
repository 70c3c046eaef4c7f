#pragma once
#include <string>

class Stage;

// Writes one line per text the stage shows (visible, not transparent, not
// empty), bottom first: "X Y W H SIZE TEXT", the box and the font size in
// stage pixels (the box bounds the field's corners; SIZE is the font size as
// drawn), the text last with its line breaks as "\n". False with a reason.
bool WriteStageTexts(const Stage& stage, const std::string& path, std::string* error);
