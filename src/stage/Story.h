#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace xml {
struct Element;
}

// The records of a story: bars, their spawns and their cut scenes. Stories are
// read from the story XML, or built directly for training and mission stages,
// which rely on the member defaults below. The readers set every field they
// know and use their own value when an element is absent.

struct DramaTalk {
  std::optional<std::string> s;  // speaker sprite; none for narration
  std::optional<std::string> n;  // message key of the speaker's name
  int i = 0;
  std::string a = "0";
  int team = 0;
  std::map<std::string, std::string> txt;  // language code -> line

  void LoadDramaTalk(const xml::Element& t);
};

struct DramaA {
  std::optional<std::string> id;
  int x = -1, z = 0;
  int y = -1;
  int f = -1;
  int t = -2;
  int c = -1;
  std::optional<std::string> ac;
  std::optional<std::string> wac;

  void LoadDramaA(const xml::Element& a);
};

struct DramaAction {
  std::shared_ptr<DramaTalk> t;
  std::optional<std::vector<std::shared_ptr<DramaA>>> a;

  void LoadDramaAction(const xml::Element& a);
};

struct DramaObj {
  std::optional<std::string> s;
  std::optional<std::string> id;
  std::optional<std::string> a;
  std::optional<std::string> ite;
  std::optional<std::string> att;
  std::optional<std::string> rid;
  int f = 0;
  int t = 0;
  int x = 0, y = 0, z = 0;
  int c = -2;

  void LoadDramaObj(const xml::Element& o);
};

struct StoryDrama {
  std::string state;
  std::optional<std::vector<std::shared_ptr<DramaObj>>> o;
  std::optional<std::vector<std::shared_ptr<DramaAction>>> a;

  void LoadDrama(const xml::Element& drama);
};

struct StoryObj {
  std::optional<std::vector<std::string>> id;
  int hp = 100;
  int mp = 0;
  int mmp = 0;
  int times = 1;
  bool allowsom = true;
  std::optional<std::string> n;
  std::optional<std::string> wk;
  bool lie_invincible = false;
  int facing = 0;
  int x = 0;
  int x1 = 0;
  int y = 0;
  int z = 0;
  int zr = 0;
  std::optional<std::string> a;
  std::optional<std::string> h;
  std::optional<std::string> po;
  std::optional<std::vector<double>> ratio;
  int grp = 0;
  int bossGrp = -1;
  bool toHire = false;

  void LoadObj(const xml::Element& obj);
};

struct StoryBg {
  std::optional<std::string> bgId;
  int x = 0, z = 0, y = 0;
  int facing = 0;

  void LoadBg(const xml::Element& bg);
};

struct StoryBar {
  std::shared_ptr<StoryBg> bg;
  int left = -1234;
  int right = -1234;
  int bot = -1234;
  std::optional<std::string> bgm;
  std::optional<std::vector<std::shared_ptr<StoryObj>>> obj;
  std::optional<std::string> walk;
  std::optional<std::string> effect;
  std::shared_ptr<StoryDrama> drama;

  void LoadBar(const xml::Element& bar);
};

struct Story {
  std::optional<std::string> storyid;
  std::optional<std::string> bgid;
  std::optional<std::map<std::string, std::string>> storyname;
  int level = 0;
  bool bodyLoaded = false;
  std::vector<std::shared_ptr<StoryBar>> bar;

  void LoadStoryHeader(const xml::Element& entry);
  void LoadStoryBody(const xml::Element& root);
};
