#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "stage/Story.h"

struct StageRow;

// The pieces the training and mission generators build their stories from.
// Every draw is the platform's uniform generator, never the shared table.
namespace gen {

double Draw();
// A uniform position in a list of `size` entries.
size_t DrawIndex(size_t size);
// 300 swaps of two uniformly drawn positions.
void Shuffle(std::vector<std::string>& pool);

// The stage being played in the catalogue; null when it is not there.
const StageRow* PlayedRow();

std::shared_ptr<StoryBar> Bar(int left, int right);
// The background of the stage with the player's team at (400, 800), facing right.
std::shared_ptr<StoryBar> OpeningBar(int left, int right);
std::shared_ptr<StoryBar> ClosingBar();

// An enemy entering beyond the section's right limit at a random depth.
std::shared_ptr<StoryObj> Enemy(const std::string& id, const std::optional<std::string>& app);
// A hireling kneeling at `x` from the view's left edge with `lives` lives.
std::shared_ptr<StoryObj> Hireling(const std::string& id, int x, int lives);

// Lives of a soldier outside a boss section, by the act and a position.
int TimesByAct(int act, int position);
// The potion of the n-th soldier: red, puppet HP, blue in turn.
const char* SoldierPotion(int n);

}  // namespace gen
