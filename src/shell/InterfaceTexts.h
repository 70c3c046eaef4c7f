#pragma once
#include <string>
#include <vector>

// One row of an interface text table: a text key and its text.
struct InterfaceText {
  const char* key;
  std::string text;
};

// The two language tables, in the same key order. The four keys that the
// build decides (`thismodeislocked0`, `tutorial_next`, `tutorial_prev`,
// `share_url`) are not in them; the language switch adds those.
const std::vector<InterfaceText>& EnglishTexts();
const std::vector<InterfaceText>& ChineseTexts();
