// Pictures of the dialogs and pop-ups at 1280 x 720 in both languages, written
// into the build tree (shell_pictures/) for a person to look at.
#include <filesystem>

#include "core/Runtime.h"
#include "platform/display/Stage.h"
#include "platform/headless/Screenshot.h"
#include "shell/ShellFixture.h"

using ShellPictures = ShellTest;

// Four dialogs in two languages give eight files, such as hero_b5.png. The checks only prove that
// a picture was written; how it looks is left to the person.
TEST_F(ShellPictures, DialogsAndPopupsInBothLanguages) {
  const std::filesystem::path folder = std::filesystem::path(KORDAVINE_PACK_DIR).parent_path() / "shell_pictures";
  std::filesystem::create_directories(folder);
  const struct {
    const char* name;
    void (*show)(AppShell&);
  } dialogs[] = {
      {"message_box",
       [](AppShell& a) {
         a.AddAlert(a.Txt("get_all_3_star_hero_already"));
         a.AlertRun();
       }},
      {"update_prompt", [](AppShell& a) { a.AskUpdateAppRun(); }},
      {"three_cards",
       [](AppShell& a) {
         a.getcard_card_id = {0, 5, 12};
         a.GetCardRun();
       }},
      {"hero",
       [](AppShell& a) {
         a.gethero_hero_id = "vivian";
         a.gethero_reason = a.Txt("being_referred_bonus");
         a.GetHeroRun();
       }},
  };
  for (const char* lang : {"en", "b5"}) {
    for (const auto& d : dialogs) {
      // A fresh shell for each picture keeps a dialog left open by the last one out of the next.
      // The language is put in the store before the boot, so the whole start-up can run in it.
      ShellSetup s;
      s.stored = {{"current_lang", amf::Value(std::string(lang))}};
      AppShell& a = Boot(s);
      Stage& stage = Runtime::Get().display->GetStage();
      // Opaque slate blue, red 0x30, green 0x40, blue 0x60, set before the dialog is shown and the
      // stage is written.
      stage.background_argb = 0xFF304060;
      d.show(a);
      std::string error;
      const auto path = folder / (std::string(d.name) + "_" + lang + ".png");
      EXPECT_TRUE(WriteStagePng(stage, path.string(), &error)) << error;
      // A file of 1000 bytes or less fails.
      EXPECT_GT(std::filesystem::file_size(path), 1000u) << path;
      Shutdown();
    }
  }
}
