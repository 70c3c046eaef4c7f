#include "platform/sdl/ErrorBox.h"

#include <SDL.h>

#include <cstdlib>
#include <fstream>

#include "platform/api/Trace.h"

void ShowErrorBox(const std::string& text) {
  if (const char* record = std::getenv("KORDAVINE_MESSAGE_BOXES"); record != nullptr && *record != '\0') {
    std::ofstream(record, std::ios::app) << text << '\n';
    return;
  }
  // SDL needs no initialised video for the box; without a display it fails at once.
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Kordavine", text.c_str(), nullptr) != 0) {
    trace::Write(std::string("message box: ") + SDL_GetError());
  }
}
