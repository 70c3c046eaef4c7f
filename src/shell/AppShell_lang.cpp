/*
 * Switches the interface language: stores the choice, discards pictures and texts lettered in the
 * old one, and refills the text table that the lookups read. The table holds both strings and
 * flags, and each lookup answers only for its own type.
 */
#include "core/G.h"
#include "data/Global.h"
#include "shell/AppShell.h"
#include "shell/InterfaceTexts.h"

namespace {

// Rows overwrite by key and nothing is erased, so a key found in only one table survives a switch
// with its old text.
void FillTexts(std::unordered_map<std::string, LangValue>& langtext, const std::vector<InterfaceText>& table) {
  for (const InterfaceText& row : table) langtext[row.key] = row.text;
}

}  // namespace

void AppShell::SetLang(const std::string& code) {
  // Only "en" and "b5" are ever stored or passed; any other code speaks English.
  const bool b5 = code == "b5";
  Global::SetLang(b5 ? "b5" : "en");

  // Everything that carries lettering in the old language goes; each owner
  // draws it again the next time it is needed.
  RemoveIcons();
  RemoveBoxContent();
  RemoveBoxContentText();
  RemoveChildIfContainsTextField(loadingtext);
  loadingtext.reset();
  herolist_desc_font.clear();
  cardlist_desc_font.clear();
  CleanReferralAd();
  CleanRateAd();
  RemoveHpBarsBmps();
  RemoveGamePlayGamePad();
  RemoveGamePlayGamePad_bmps();

  if (b5) {
    SetLang_b5();
  } else {
    SetLang_en();
  }
  // Copied only after SetLang_en or SetLang_b5 has run, since those set current_lang.
  G::current_lang = current_lang;
  G::lang_i = current_lang == "en" ? 0 : 1;
}

void AppShell::SetLang_en() {
  FillTexts(langtext, EnglishTexts());
  // These entries follow the table fill so that they win over rows with the same key. The explicit
  // std::string matters: under older variant rules a bare char pointer could be stored as a bool.
  langtext["thismodeislocked0"] = true;
  langtext["tutorial_next"] = std::string(android_version ? "Next >" : "Next ▶");
  langtext["tutorial_prev"] = std::string(android_version ? "< Prev" : "◀ Prev");
  langtext["share_url"] = share_url;
  current_lang = "en";
}

void AppShell::SetLang_b5() {
  FillTexts(langtext, ChineseTexts());
  langtext["thismodeislocked0"] = false;
  langtext["tutorial_next"] = std::string(android_version ? "下一頁 >" : "下一頁 ▶");
  langtext["tutorial_prev"] = std::string(android_version ? "< 上一頁" : "◀ 上一頁");
  langtext["share_url"] = share_url;
  current_lang = "b5";
}

std::optional<std::string> AppShell::LangText(const std::string& key) const {
  auto it = langtext.find(key);
  if (it == langtext.end()) return std::nullopt;
  if (const auto* text = std::get_if<std::string>(&it->second)) return *text;
  return std::nullopt;
}

// A missing key and a key that holds a flag both read as empty text.
std::string AppShell::Txt(const std::string& key) const { return LangText(key).value_or(std::string()); }

bool AppShell::LangFlag(const std::string& key) const {
  auto it = langtext.find(key);
  if (it == langtext.end()) return false;
  const bool* flag = std::get_if<bool>(&it->second);
  return flag && *flag;
}
