#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/api/Net.h"

// The download slots of sprite and limb-picture files. A slot is its busy path
// (Spt.loadingURLn or LimbInfoFile.loadingURLn) and the request it has out;
// completions reach its handlers through Poll, on a later frame than the start.
struct DownloadSlot {
  enum class Kind { Sprite, LimbInfo };

  static constexpr int kSlots = 5;

  // Opens the application-folder load of `path` in slot `number` (1..5) and
  // attaches it; the caller has already marked the registry.
  static void Start(Kind kind, int number, const std::string& path);

  // Once per frame: handles the completions of the slots' requests and hands
  // back every other completion for its own owner.
  static std::vector<NetCompletion> Poll(std::vector<NetCompletion> completions);
  // The same on the platform's net, polled here.
  static std::vector<NetCompletion> Poll();

  // Forgets the requests out (the busy paths are reset by their owners).
  static void Reset();

  // A path a data file names: relative, inside the application folder.
  static bool IsSafeDataPath(const std::string& path);
};
