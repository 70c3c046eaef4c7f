#include "data/Global.h"

std::vector<std::vector<std::vector<StageRow>>> Global::stage_setting;
std::vector<std::vector<std::string>> Global::training_bg;
std::vector<std::vector<std::string>> Global::act_enemy_option;
std::vector<std::vector<std::string>> Global::act_soldier_option;
std::vector<std::vector<std::string>> Global::my_soldier_option;
std::vector<std::vector<bool>> Global::card_allow_at_mode;

void Global::ResetCatalogue() {}
