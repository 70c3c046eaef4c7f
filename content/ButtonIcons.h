#pragma once
#include <vector>

#include "platform/display/Shape.h"

// The small white icons that stand at the left end of a 300 x 90 button face,
// where the dialogs leave room for them beside the label. Each is drawn
// centred on (cx, 45), `r` across from the centre to its edge.
namespace content {

enum class ButtonIcon { Play, Restart, Exit, Pad, Check, Cross, Flag, Next };

std::vector<ShapePath> ButtonIconPaths(ButtonIcon icon, double cx, double r, uint32_t well_rgb);

}  // namespace content
