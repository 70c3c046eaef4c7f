#pragma once
#include <optional>
#include <string>

// One record of the message catalogue. An empty text is a text; a missing one
// (nullopt) is not.
struct LangWord {
  std::optional<std::string> en;
  std::optional<std::string> b5;
};
