/*
 * Gathers facts about the machine from uname and SDL; a value that cannot be read keeps its
 * DeviceInfo default or gets a fallback, so there is no failure result.
 */
#include "platform/sdl/DeviceProbe.h"

#include <SDL.h>
#include <stdlib.h>
#include <sys/utsname.h>

namespace {
std::vector<std::string> PreferredLanguages() {
  std::vector<std::string> out;
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    // The array ends at an entry without a language and is one block, freed by a single SDL_free.
    for (SDL_Locale* l = locales; l->language != nullptr; ++l) {
      std::string code = l->language;
      if (l->country != nullptr) code += std::string("-") + l->country;
      out.push_back(code);
    }
    SDL_free(locales);
  }
  // Without SDL locales LANG is tried, then English, so the list is never empty.
  if (out.empty()) {
    const char* lang = getenv("LANG");
    std::string code = LocaleFromPosix(lang ? lang : "");
    if (!code.empty()) out.push_back(code);
  }
  if (out.empty()) out.push_back("en");
  return out;
}
}  // namespace

std::string LocaleFromPosix(const std::string& lang) {
  // Cuts off encoding and modifier: sr_RS@latin becomes sr_RS here and sr-RS below.
  std::string code = lang.substr(0, lang.find_first_of(".@"));
  if (code.empty() || code == "C" || code == "POSIX") return "";
  for (char& ch : code) {
    if (ch == '_') ch = '-';
  }
  return code;
}

DeviceInfo ProbeDevice() {
  DeviceInfo d;
  struct utsname u {};
  if (uname(&u) == 0) {
    d.os_text = std::string(u.sysname) + " " + u.release + " " + u.machine;
  } else {
    d.os_text = "Linux";
  }
  float ddpi = 0;
  if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) d.dpi = ddpi;
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
    d.full_screen_width = mode.w;
    d.full_screen_height = mode.h;
  }
  d.languages = PreferredLanguages();
  d.is_android = false;
  d.is_ios = false;
  return d;
}
