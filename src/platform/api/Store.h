#pragma once
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/codec/amf/AmfValue.h"

// One named local key-value store. Set and Remove change the store in memory;
// Flush writes every change since the last flush in one transaction.
class Store {
 public:
  virtual ~Store() = default;
  virtual std::optional<amf::Value> Get(const std::string& key) const = 0;
  virtual void Set(const std::string& key, amf::Value value) = 0;
  virtual void Remove(const std::string& key) = 0;
  virtual std::vector<std::string> Keys() const = 0;
  // Drops every key (takes effect on the next flush).
  virtual void Clear() = 0;
  // True once every change is durable; false with a reason, and the changes
  // stay pending so a later flush can try again. Inside an event (see
  // StoreProvider::BeginEvent) the changes are written at its end, which
  // reports for them, and Flush says true.
  virtual bool Flush(std::string* error = nullptr) = 0;
  // The caller could not use the stored value of `key` (its kind or range is
  // not one it writes). Before anything is written over it, the store keeps
  // a copy of its file and says so in one line naming the key, as it does for
  // a value it cannot decode itself.
  virtual void MarkUnreadable(const std::string& key) { (void)key; }
};

// The one line for a save folder the game cannot keep progress in, whoever
// finds it (the store at start-up, the folder's lock, the runner).
inline std::string CannotSaveIn(const std::string& folder, const std::string& reason) {
  return "cannot save progress in " + folder + ": " + reason;
}

// How an event ends (StoreProvider::EndEvent).
enum class EventEnd {
  Write,    // what the event's flushes asked for is written
  Check,    // the same, and a write even when nothing was asked for: whether the stores can be saved to at all
  Abandon,  // cut short by an error: the event's changes are dropped, the stores are as it found them
};

// Opens stores by name and path; the same name and path give the same store.
class StoreProvider {
 public:
  virtual ~StoreProvider() = default;
  // Null with a reason when the database cannot be opened.
  virtual Store* Open(const std::string& name, const std::string& path, std::string* error = nullptr) = 0;

  // The writes of one event (a match's results, a hero grant, a card draw)
  // reach the disk together: between BeginEvent and its EndEvent a store's
  // Flush only asks for its changes to be written, and the outermost EndEvent
  // writes what was asked of every store in one transaction. Events nest.
  // The defaults suit a provider whose every flush is whole on its own.
  virtual void BeginEvent() {}
  // False with a reason when the event's writes did not reach the disk; the
  // changes stay in memory and the next flush or event end writes them too.
  virtual bool EndEvent(EventEnd how = EventEnd::Write, std::string* error = nullptr) {
    (void)how;
    (void)error;
    return true;
  }
  // Writes what earlier flushes asked for and could not write (at exit);
  // false while any of it is still unsaved.
  virtual bool Commit(std::string* error = nullptr) {
    (void)error;
    return true;
  }
  // The folder the stores live in, for messages; empty when there is none.
  virtual std::string Folder() const { return {}; }
  // Whether the last write failed, so that progress waits in memory only.
  virtual bool Unsaved() const { return false; }
};

// An event of `stores` for the life of the object (see
// StoreProvider::BeginEvent); without a provider there is no event. Unwound by
// an exception, it is abandoned: none of its changes is ever written.
class StoreEvent {
 public:
  explicit StoreEvent(StoreProvider* stores) : stores_(stores), exceptions_(std::uncaught_exceptions()) {
    if (stores_ != nullptr) stores_->BeginEvent();
  }
  ~StoreEvent() {
    if (stores_ != nullptr) {
      stores_->EndEvent(std::uncaught_exceptions() > exceptions_ ? EventEnd::Abandon : EventEnd::Write);
    }
  }
  StoreEvent(const StoreEvent&) = delete;
  StoreEvent& operator=(const StoreEvent&) = delete;

  // Ends the event now, with its result; the destructor then does nothing.
  bool End(EventEnd how = EventEnd::Write, std::string* error = nullptr) {
    StoreProvider* stores = stores_;
    stores_ = nullptr;
    return stores == nullptr || stores->EndEvent(how, error);
  }

 private:
  StoreProvider* stores_;
  int exceptions_;
};
