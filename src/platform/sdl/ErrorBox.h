#pragma once
#include <string>

// Shows `text` in the desktop's message box and waits until it is closed: a
// player who started the game from a menu sees no standard error. With
// KORDAVINE_MESSAGE_BOXES naming a file, the text is added to that file as
// one line instead, so that a test sees the box asked for without a modal
// window waiting for a click.
void ShowErrorBox(const std::string& text);
