/*
 * Fills a participant slot's identity and empties its key record; Init leaves the result counters
 * and shownUp alone, so a reused slot keeps them.
 */
#include "world/ManList.h"

ManList::ManList(int i_, int cid_, int con_, int team_, const std::string& charid_, bool rand_, bool exist_,
                 int level_, int number_, int reserved_) {
  Init(i_, cid_, con_, team_, charid_, rand_, exist_, level_);
  // Must follow Init, which sets number to 1 and reserved to 0.
  number = number_;
  reserved = reserved_;
  ResetKey();
}

void ManList::Init(int i_, int cid_, int con_, int team_, const std::string& charid_, bool rand_, bool exist_,
                   int level_, int commander_) {
  i = i_;
  cid = cid_;
  con = con_;
  team = team_;
  charid = charid_;
  rand = rand_;
  exist = exist_;
  level = level_;
  commander = commander_;
  mlo = nullptr;
  klen = 0;
  read = 0;
  name.clear();
  number = 1;
  reserved = 0;
}

void ManList::ResetKey() {
  ks.clear();
  kp.clear();
  km.clear();
  kn.clear();
  ki.clear();
}
