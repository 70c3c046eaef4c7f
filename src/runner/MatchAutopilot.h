#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runner/MatchKeyEvent.h"
#include "world/MatchRandom.h"

struct Obj;
struct ObjH;
struct ObjI;
struct World;

// Player 1 of the runner's --ai-vs-ai: presses and releases pad keys as a
// player would, choosing with its own generator so that it never moves the
// match's draws. It reads the world and never writes it.
//
// Each tick it taps attack through a scene or a title card. Otherwise, while
// no foe is near, it goes for a potion lying near when it is hurt or short of
// mana, else for a hireling kneeling near, which its touch hires; else for the
// nearest foe it can reach; one standing off beyond a stage bound it draws in
// by stepping back inside. In reach it faces the foe and attacks, with the
// dearest special move it can pay for now and then; it guards a lone foe's
// swing and a shot coming at it; it leaps over the side with fewer foes when
// they stand on both sides. With no foe on the field it walks the way the
// stage's arrow points. Held against a wall, a body or a mount that will not
// go, it jumps and steps aside.
class MatchAutopilot {
 public:
  explicit MatchAutopilot(uint64_t seed);

  // The key events of tick `t`, sent before the tick runs. `player` is the
  // character of player 1's slot (none while the slot is empty); `storyMode`
  // says whether the match plays a story, whose title cards take no keys.
  void Play(const World& w, const ObjH* player, bool storyMode, int64_t t, std::vector<MatchKeyEvent>& out);

 private:
  using Key = std::optional<PadKey>;  // a pad key, or none

  struct Goal {
    const Obj* foe = nullptr;  // the character to beat, or none
    double x = 0, z = 0;       // where to stand
    bool walk = false;         // whether to go there
    bool errand = false;       // a potion or a hireling is there
    bool face = false;         // face the foe when there
  };

  Goal Choose(const World& w, const ObjH& me, int64_t t);
  const ObjI* Potion(const World& w, const ObjH& me) const;
  const Obj* Hireling(const World& w, const ObjH& me) const;
  // Inside the bounds and not given up on.
  bool Worth(const World& w, const Obj& o) const;
  bool CanShoot(const ObjH& me) const;
  bool Guarding(const World& w, const ObjH& me);
  bool UnderAttack(const World& w, const ObjH& me) const;
  bool Leap(const World& w, const ObjH& me, int64_t t, std::vector<MatchKeyEvent>& out);
  // A special move toward `foe`; with `shotOnly` the cheapest shot whatever
  // the distance.
  bool TrySpecial(const ObjH& me, const Obj& foe, int64_t t, std::vector<MatchKeyEvent>& out,
                  bool shotOnly = false);
  void Unstick(const ObjH& me, bool pressing);

  static void Send(int64_t t, MatchKeyEvent::Kind kind, PadKey key, std::vector<MatchKeyEvent>& out);
  // Pressed now, released at the start of the next tick.
  void Tap(int64_t t, PadKey key, std::vector<MatchKeyEvent>& out);
  // Holds at most one key across, one in depth and the guard.
  void Hold(int64_t t, Key across, Key depth, bool guard, std::vector<MatchKeyEvent>& out);

  MatchRandom random_;
  Key across_, depth_;
  bool guard_ = false;
  std::vector<PadKey> tapped_;
  int guardLeft_ = 0;    // ticks the guard stays up
  int guarded_ = 0;      // ticks it has been up
  int strikeBack_ = 0;   // ticks of striking back, no guard
  double lastX_ = 0, lastZ_ = 0;
  int stillFor_ = 0;     // ticks pressed without moving
  int sidestepFor_ = 0;  // ticks of a step aside in depth
  Key sidestep_;
  int64_t nextSpecial_ = 0;  // no special move before this tick
  int leapFor_ = 0;          // ticks of a leap still held
  Key leap_;
  std::string errand_;  // the potion or hireling it walks to, and since when
  int64_t errandSince_ = 0;
  std::vector<std::string> skipped_;  // the ones it gave up on
};
