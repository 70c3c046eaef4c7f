// Cards and hero awards: the stored card draw queue, the card counts and the
// award of new heroes by id or by star rank.

#include <algorithm>
#include <string>

#include "core/Runtime.h"
#include "data/Global.h"
#include "data/SaveValue.h"
#include "platform/api/Store.h"
#include "platform/api/Trace.h"

namespace {

// Card numbers run from 0 to 19 and index card_random_num directly, so that table needs at least
// this many entries.
constexpr int kCards = 20;
constexpr size_t kPowSlots = 100;

// Gives 0 when there is no platform or no generator, and also for a result outside [0, 1), NaN
// included. PickBelow relies on that range.
double PlatformRandom() {
  if (Runtime::platform == nullptr || Runtime::platform->random == nullptr) return 0;
  double r = Runtime::platform->random->Next();
  return (r >= 0 && r < 1) ? r : 0;
}

// An index below n from a platform number in [0, 1).
int PickBelow(int n) { return std::min(n - 1, static_cast<int>(PlatformRandom() * n)); }

// Touches positions a up to but not including b. The early return matters: with an empty span
// PickBelow(0) would give -1, an index before the range.
void Shuffle(std::vector<int>& queue, size_t a, size_t b) {
  if (b <= a) return;
  int span = static_cast<int>(b - a);
  for (int pass = 0; pass < 300; ++pass) {
    for (size_t p = a; p < b; ++p) std::swap(queue[p], queue[a + static_cast<size_t>(PickBelow(span))]);
  }
}

void AppendBatch(std::vector<int>& queue) {
  size_t s = queue.size();
  for (int k = 0; k < kCards; ++k) {
    for (int n = 0; n < Global::card_random_num[k]; ++n) queue.push_back(k);
  }
  // Shuffles from the old end on, so cards that were already waiting keep their order and are
  // drawn before the new batch.
  Shuffle(queue, s, queue.size());
}

bool StoreQueue(Store& store) {
  store.Set("get_card_sequence", savevalue::IntList(Global::get_card_sequence.value_or(std::vector<int>{})));
  return Global::FlushSave(store);
}


bool HasStars(const std::string& id, int stars) {
  auto it = Global::pow.find(id);
  return it != Global::pow.end() && it->second.stars == stars;
}

// Makes the hero owned at the level and writes its entry of "pow_c".
void Award(const std::string& id, int level, Store* store) {
  auto it = Global::pow.find(id);
  if (it == Global::pow.end()) return;
  HeroPow& hero = it->second;
  // The stored form of a level is a thousand times the level: level 2 becomes 2000.
  hero.c = level * 1000;
  hero.lv = level;
  static const std::string kOwned = "a";  // GCC 12 misreports a literal assigned here (-Wrestrict)
  hero.state = kOwned;
  // Hero numbers start at 1 while the list starts at 0, so a hero with i 7 goes to slot 6 and a
  // shorter list grows to 7 entries. Without a store, or with i below 1, the award changes memory
  // alone.
  if (store != nullptr && hero.i >= 1) {
    savevalue::SparseInts list;
    // Starts from the stored list so that the entries of other heroes are written back with this
    // one.
    if (auto v = savevalue::Get(*store, "pow_c")) {
      list = savevalue::ReadSparseInts(*v, kPowSlots, INT32_MIN, INT32_MAX).value_or(savevalue::SparseInts{});
    }
    size_t slot = static_cast<size_t>(hero.i - 1);
    if (list.size() <= slot) list.resize(slot + 1);
    list[slot] = hero.c;
    store->Set("pow_c", savevalue::SparseIntList(list));
    Global::FlushSave(*store);
  }
  // The owned state has just changed, so hero_no is counted again, with or without a store.
  Global::CountHeroNo();
}

// Reorders a 5-star list in place by swaps of positions below n.
void SwapShuffle(std::vector<std::string>& list, int n) {
  // Keeps both picks inside a list shorter than n. Entries from position n on are never moved.
  n = std::min<int>(n, static_cast<int>(list.size()));
  if (n <= 0) return;
  for (int k = 0; k < 200; ++k) {
    int a = PickBelow(n);
    int b = PickBelow(n);
    std::swap(list[a], list[b]);
  }
}

// Five-star heroes come in a fixed order: yaga first, then one from get_hero_5star_3 while none of
// iczzy, raye and heater is owned, then livermore, then get_hero_5star. When the chosen list has
// no candidate left, "lucas" is returned without a call to Award.
std::string AwardFive(int level, Store* store) {
  if (!Global::HeroOwned("yaga")) {
    Award("yaga", level, store);
    return "yaga";
  }
  std::vector<std::string>* list = nullptr;
  if (!Global::HeroOwned("iczzy") && !Global::HeroOwned("raye") && !Global::HeroOwned("heater")) {
    list = &Global::get_hero_5star_3;
    // Works on the global list itself, so the new order remains for later calls.
    SwapShuffle(*list, 3);
  } else if (!Global::HeroOwned("livermore")) {
    Award("livermore", level, store);
    return "livermore";
  } else {
    list = &Global::get_hero_5star;
    SwapShuffle(*list, 5);
  }
  for (const auto& id : *list) {
    if (!Global::HeroOwned(id) && HasStars(id, 5)) {
      Award(id, level, store);
      return id;
    }
  }
  return "lucas";
}

}  // namespace

bool Global::GenFirstTimeCardSequence(Store& store) {
  std::vector<int> queue;
  for (int k = 0; k < kCards; ++k) queue.push_back(k);
  for (int k = 0; k < kCards; ++k) {
    // Comes on top of the one copy already queued, so each card appears at least twice in the
    // opening part. A count of 7 gives 1 + 3 = 4 copies, a count of 0 gives 1 + 1 = 2.
    int extra = std::max(1, card_random_num[k] / 2);
    for (int n = 0; n < extra; ++n) queue.push_back(k);
  }
  Shuffle(queue, 0, queue.size());
  // Added after the shuffle, so the whole opening part is drawn before the first regular batch.
  AppendBatch(queue);
  get_card_sequence = std::move(queue);
  return StoreQueue(store);
}

bool Global::GenCardSequence(Store& store) {
  if (!get_card_sequence) get_card_sequence.emplace();
  AppendBatch(*get_card_sequence);
  return StoreQueue(store);
}

int Global::GetACard(Store& store) {
  // The count and the shortened queue are one draw.
  StoreEvent draw(Runtime::Stores());
  if (!get_card_sequence) GenFirstTimeCardSequence(store);
  if (get_card_sequence->empty()) GenCardSequence(store);
  std::vector<int>& queue = *get_card_sequence;
  int card = queue.front();
  // Brings in the stored counts before adding to them. If nothing usable is stored, the counts in
  // memory are the base.
  LoadCardNum(store);
  if (cards_num.size() < static_cast<size_t>(kCards)) cards_num.resize(kCards, 0);
  // A count at card_count_max stays there, yet the card still leaves the queue and is returned.
  if (card >= 0 && card < kCards) cards_num[card] = std::min(card_count_max, cards_num[card] + 1);
  store.Set("cards_num", savevalue::IntList(cards_num));
  queue.erase(queue.begin());
  if (queue.empty()) AppendBatch(queue);
  // Also flushes the cards_num value set above, which has no flush of its own.
  StoreQueue(store);
  return card;
}

void Global::LoadCardNum(Store& store) {
  auto v = savevalue::Get(store, "cards_num");
  if (!v) return;
  auto list = savevalue::ReadIntList(*v, kCards, 0, INT32_MAX);
  if (!list) {
    trace::Write("cards_num: stored value unusable, keeping the counts in memory");
    store.MarkUnreadable("cards_num");
    return;
  }
  cards_num = *list;
  // A single count above the limit resets all of them to 0, not just that one, and the zeros are
  // saved at once.
  if (std::any_of(cards_num.begin(), cards_num.end(), [](int n) { return n > card_count_max; })) {
    store.MarkUnreadable("cards_num");
    std::fill(cards_num.begin(), cards_num.end(), 0);
    SaveCardNum(store);
  }
}

bool Global::SaveCardNum(Store& store) {
  store.Set("cards_num", savevalue::IntList(cards_num));
  return FlushSave(store);
}

bool Global::CheckHeroLeft_star(int stars) {
  for (const auto& [id, hero] : pow) {
    if (hero.stars == stars && hero.state != "a") return true;
  }
  return false;
}

// An unknown or already owned hero is left alone, so this cannot change the level of an owned one.
// With so null the award lasts in memory only.
void Global::GetHeroWithId(const std::string& heroId, int level) {
  if (pow.count(heroId) != 0 && !Global::HeroOwned(heroId)) Award(heroId, level, so);
}

std::string Global::GetHeroWithStar(int stars, Store& store, bool byReferral, int level) {
  if (level < 2) level = 2;
  if (stars == 5) return AwardFive(level, &store);
  // The referral flag changes which list is searched first. Both are searched either way, and the
  // first unowned hero with exactly this star rank wins.
  const auto& first = byReferral ? get_hero_sequence_by_ref : get_hero_sequence;
  const auto& second = byReferral ? get_hero_sequence : get_hero_sequence_by_ref;
  for (const auto* list : {&first, &second}) {
    for (const auto& id : *list) {
      if (!Global::HeroOwned(id) && HasStars(id, stars)) {
        Award(id, level, &store);
        return id;
      }
    }
  }
  return "lucas";
}

bool Global::GainedHeroByEnterCode() {
  // Set before the store check, so the flag holds in memory even when false is returned for lack
  // of a store.
  gained_3_star_by_entercode = true;
  if (so == nullptr) return false;
  so->Set("gained_3_star_by_entercode", amf::Value(true));
  return FlushSave(*so);
}

void Global::CountHeroNo() {
  // Counts afresh from the states instead of adding one, so repeated calls give the same number.
  hero_no = static_cast<int>(std::count_if(pow.begin(), pow.end(), [](const auto& e) { return e.second.state == "a"; }));
}
