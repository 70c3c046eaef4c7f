/*
 * Builds the windowless platform, wires its parts into one bundle of pointers and runs frames. The
 * constructor chooses the data folder first, since the store opens its database there, and the
 * destructor closes the store before it removes a folder of its own. Each RunFrame applies the
 * script's actions, updates the sound, calls the game and then moves the clock.
 */
#include "platform/headless/HeadlessPlatform.h"

#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <system_error>

#include "platform/api/Trace.h"
#include "platform/store/SqliteStore.h"

namespace {
double WallClockMs() {
  using namespace std::chrono;
  return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

std::filesystem::path MakeTempDir() {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / "kordavine-headless-XXXXXX").string();
  // mkdtemp replaces the X's in place, so on success the string holds the real folder name. On
  // failure the empty path tells the constructor that it owns no folder, and the destructor then
  // removes nothing.
  if (mkdtemp(pattern.data()) == nullptr) {
    trace::Write("headless: cannot make a temporary data folder under " + base.string());
    return {};
  }
  return pattern;
}
}  // namespace

// Members are built in the order the class declares them, so clock_ must stay declared before
// sound_ and input_ before display_, which take them here.
HeadlessPlatform::HeadlessPlatform(HeadlessOptions options)
    : clock_(std::isnan(options.epoch_at_start_ms) ? WallClockMs() : options.epoch_at_start_ms),
      random_(options.seed),
      display_(options.width, options.height, input_),
      sound_(clock_) {
  if (options.data_dir.empty()) {
    data_dir_ = MakeTempDir();
    owns_data_dir_ = !data_dir_.empty();
  } else {
    data_dir_ = options.data_dir;
    std::error_code ec;
    std::filesystem::create_directories(data_dir_, ec);
    if (ec) trace::Write("headless: cannot create data folder " + data_dir_.string() + ": " + ec.message());
  }
  // The run's own temporary store goes with the run: syncing it guards nothing.
  stores_ = std::make_unique<SqliteStoreProvider>((data_dir_ / "kordavine.db").string(), !owns_data_dir_);
  auto canned = std::make_unique<CannedNet>();
  canned->SetAppFolder(options.package_dir);
  // Taken before the move, which empties `canned`; net_ owns the object and this pointer only
  // looks at it.
  canned_net_ = canned.get();
  net_ = std::move(canned);

  bundle_.clock = &clock_;
  bundle_.random = &random_;
  bundle_.display = &display_;
  bundle_.sound = &sound_;
  bundle_.stores = stores_.get();
  bundle_.net = net_.get();
  bundle_.services = &services_;
  bundle_.input = &input_;
  input_.SetClock(&clock_);
  bundle_.text_input = &text_input_;
  bundle_.package_dir = options.package_dir;
  bundle_.wait_for_workers = true;
  bundle_.device.os_text = "Headless";
  bundle_.device.languages = {"en-US"};
  bundle_.device.full_screen_width = options.width;
  bundle_.device.full_screen_height = options.height;
}

HeadlessPlatform::~HeadlessPlatform() {
  // The store may hold the database open; close it before removing its folder.
  bundle_.stores = nullptr;
  stores_.reset();
  if (owns_data_dir_) {
    std::error_code ec;
    std::filesystem::remove_all(data_dir_, ec);
  }
}

void HeadlessPlatform::SetNet(std::unique_ptr<Net> net) {
  net_ = std::move(net);
  // The assignment above destroyed the canned net, so this pointer would dangle if kept. The
  // bundle's pointer must follow for the same reason.
  canned_net_ = nullptr;
  bundle_.net = net_.get();
}

void HeadlessPlatform::SetStores(std::unique_ptr<StoreProvider> stores) {
  stores_ = std::move(stores);
  bundle_.stores = stores_.get();
}

void HeadlessPlatform::ApplyScript(int64_t frame) {
  for (const ScriptAction& a : script_.ActionsAt(frame)) {
    switch (a.kind) {
      case ScriptAction::Kind::Event:
        input_.Push(a.event);
        break;
      case ScriptAction::Kind::Turn:
        // BeginFrame has already run for this frame, so the turn waits for the next one.
        display_.TurnDevice(a.event.orientation);
        break;
      case ScriptAction::Kind::Type:
        text_input_.Type(a.text);
        break;
      case ScriptAction::Kind::Backspace:
        text_input_.Backspace();
        break;
      case ScriptAction::Kind::Return:
        text_input_.PressReturn();
        break;
      case ScriptAction::Kind::AdvanceMs:
        // This comes on top of the frame's own duration, and the game sees the new time in this
        // same frame.
        clock_.Advance(a.ms);
        break;
      case ScriptAction::Kind::Service:
        services_.Fire(a.service);
        break;
      case ScriptAction::Kind::InterstitialReady:
        // A script speaks for a phone, whose service is there.
        services_.interstitial_supported = true;
        services_.interstitial_ready = a.ready;
        break;
      case ScriptAction::Kind::Status:
        // The runner writes it (StatusAsked), which knows the game's state.
        break;
    }
  }
}

bool HeadlessPlatform::StatusAsked(int64_t frame) const {
  for (const ScriptAction& a : script_.ActionsAt(frame)) {
    if (a.kind == ScriptAction::Kind::Status) return true;
  }
  return false;
}

void HeadlessPlatform::RunFrame(const std::function<void(Platform&)>& on_frame) {
  display_.BeginFrame(frame_);
  ApplyScript(frame_);
  sound_.Update();
  if (on_frame) on_frame(bundle_);
  display_.EndFrame(frame_);
  // The rate is read after the game has run, so a change made in this frame already sets its
  // length: at 50 frames per second the clock moves 20 ms.
  clock_.Advance(display_.FrameDurationMs());
  ++frame_;
}
