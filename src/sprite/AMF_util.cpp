#include "sprite/AMF_util.h"

std::vector<std::string> AMF_util::registered;
std::unordered_set<std::string> AMF_util::lookup_;

// The codec keeps the registry that every reader and writer shares; the local
// set spares its lock on the many look-ups of one read.
void AMF_util::RegisterAlias(const std::string& alias) {
  if (lookup_.insert(alias).second) {
    registered.push_back(alias);
    amf::RegisterClassAlias(alias);
  }
}

bool AMF_util::IsRegistered(const std::string& alias) {
  return lookup_.contains(alias) || amf::IsClassAliasRegistered(alias);
}

void AMF_util::Reset() {
  registered.clear();
  lookup_.clear();
  amf::ResetClassRegistry();
}

bool AliasRegistered(const std::string& alias) { return AMF_util::IsRegistered(alias); }
