/*
 * Keeps the process-wide tables of class aliases and of the reader and writer for externalizable
 * classes. The functions share one instance and hold its mutex for the whole lookup or change.
 */
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "platform/codec/amf/Amf.h"

namespace amf {
namespace {

struct Registry {
  std::mutex mutex;
  std::unordered_set<std::string> aliases;
  std::unordered_map<std::string, std::pair<ExternalReader, ExternalWriter>> externals;
};

Registry& TheRegistry() {
  // Built on the first call, which the language makes thread-safe, so registering from another
  // file's static initialiser works too.
  static Registry registry;
  return registry;
}

}  // namespace

void RegisterClassAlias(const std::string& alias) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  r.aliases.insert(alias);
}

bool IsClassAliasRegistered(const std::string& alias) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  return r.aliases.count(alias) != 0;
}

void RegisterExternalizable(const std::string& alias, ExternalReader reader, ExternalWriter writer) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  r.aliases.insert(alias);
  // Registering an alias again replaces both callbacks. No lookup can run between the two changes,
  // as both happen under one lock.
  r.externals[alias] = {std::move(reader), std::move(writer)};
}

ExternalReader FindExternalReader(const std::string& alias) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  auto it = r.externals.find(alias);
  // The reader is returned by value, so it can run after the lock is released. An alias registered
  // without callbacks gives a default-constructed one.
  return it == r.externals.end() ? ExternalReader() : it->second.first;
}

ExternalWriter FindExternalWriter(const std::string& alias) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  auto it = r.externals.find(alias);
  return it == r.externals.end() ? ExternalWriter() : it->second.second;
}

void ResetClassRegistry() {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  r.aliases.clear();
  r.externals.clear();
}

}  // namespace amf
