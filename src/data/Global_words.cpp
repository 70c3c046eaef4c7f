#include <string>
#include <unordered_map>

#include "data/Global.h"

std::unordered_map<std::string, LangWord> Global::langWords;

void Global::ResetWords() { langWords.clear(); }

std::optional<std::string> Global::GetWord(const std::string& key) {
  auto it = langWords.find(key);
  if (it == langWords.end()) return std::nullopt;
  if (lang == "en") return it->second.en;
  if (lang == "b5") return it->second.b5;
  return std::nullopt;
}

std::optional<std::string> Global::GetWordEn(const std::string& key) {
  auto it = langWords.find(key);
  if (it == langWords.end()) return std::nullopt;
  return it->second.en;
}

std::optional<std::string> Global::GetWordSN(const std::string& id) {
  if (id.size() > 2 && id.compare(0, 2, "z_") == 0) return GetWord(id);
  auto it = langWords.find(id + "_s");
  if (it != langWords.end() && it->second.en) return it->second.en;
  return GetWordEn(id);
}
