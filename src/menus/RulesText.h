#pragma once
#include <span>
#include <string>

struct AppShell;

// One rule of a stage as a sentence: when `holds`, the rules text tells
// `text`; the loading's announcements tell the rows with an `announce` key
// (the short form "_s" first), `whole` ones with their full stop. An empty
// announce key stands for the rule's sentence itself.
struct RuleSentence {
  bool (*holds)();
  std::string (*text)(const AppShell& a);
  std::string (*announce)() = nullptr;
  bool whole = false;
};

// Every rule sentence, in the order both the rules text and the game log tell them.
std::span<const RuleSentence> RuleSentences();
