#pragma once
#include <string>
#include <utility>
#include <vector>

// One client of a match (one device): its state and the display names of its
// three player slots. Local play uses only `online` and `p`.
struct Client {
  Client() = default;
  Client(std::string name_, bool online_, std::vector<std::string> p_, bool hasplayer_, bool pausegame_,
         std::string page_, int latency_, std::string cc_, int leave_f_)
      : name(std::move(name_)),
        online(online_),
        hasplayer(hasplayer_),
        pausegame(pausegame_),
        page(std::move(page_)),
        leave_f(leave_f_),
        latency(latency_),
        cc(std::move(cc_)),
        p(std::move(p_)) {}

  // Empties the names and the page and takes the client offline.
  void ClearAll() {
    p = {"", "", ""};
    name.clear();
    page.clear();
    online = false;
  }

  std::string name;
  bool online = false;
  bool hasplayer = false;
  bool pausegame = false;
  std::string page;
  int leave_f = 0;
  int latency = 0;
  std::string cc;
  std::vector<std::string> p = {"", "", ""};
};
