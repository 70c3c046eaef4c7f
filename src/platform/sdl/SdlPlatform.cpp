#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/api/Trace.h"
#include "platform/headless/FrameRate.h"
#include "platform/headless/Screenshot.h"
#include "platform/headless/SeededRandom.h"
#include "platform/net/CurlNet.h"
#include "platform/sdl/DesktopServices.h"
#include "platform/sdl/DeviceProbe.h"
#include "platform/sdl/SdlDisplay.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSound.h"
#include "platform/sdl/SteadyClock.h"
#include "platform/store/SqliteStore.h"

void SdlDisplay::SetFrameRate(double fps) {
  double accepted = AcceptFrameRate(fps, fps_);
  if (accepted != fps) trace::Write("display: frame rate " + std::to_string(fps) + " refused or clamped");
  fps_ = accepted;
}

std::string DefaultDataDir() {
  const char* xdg = getenv("XDG_DATA_HOME");
  if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/kordavine";
  const char* home = getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/share/kordavine";
  return "kordavine-data";
}

namespace {

// With no display to show on, SDL falls back to its offscreen or dummy video
// driver, whose window nobody sees: it then serves only when SDL_VIDEODRIVER
// (a name or a list of names) asks for it.
bool ShowsNothingUnasked() {
  const char* current = SDL_GetCurrentVideoDriver();
  const std::string driver = current ? current : "";
  if (driver != "offscreen" && driver != "dummy") return false;
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  const std::string list = asked ? asked : "";
  for (size_t from = 0; from <= list.size();) {
    const size_t comma = std::min(list.find(',', from), list.size());
    if (SDL_strcasecmp(list.substr(from, comma - from).c_str(), driver.c_str()) == 0) return false;
    from = comma + 1;
  }
  return true;
}

}  // namespace

struct SdlPlatform::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* sdl_renderer = nullptr;
  std::unique_ptr<SdlRenderer> renderer;
  std::unique_ptr<SdlDisplay> display;
  SteadyClock clock;
  SeededRandom random;
  SdlInput input;
  SdlTextInput text_input;
  std::unique_ptr<SdlSound> sound;
  DesktopServices services;
  std::unique_ptr<SqliteStoreProvider> stores;
  std::unique_ptr<CurlNet> net;
  Platform bundle;
  HeadlessScript script;
  std::string screenshot;
  std::string screenshot_error;
  bool quit_requested = false;
  // The window's pixels may be gone (exposed, resized, renderer reset): the
  // next frame is drawn even if the stage did not change.
  bool redraw = true;

  ~Impl() {
    // The net, sound and renderer hold SDL and library state; they go first.
    net.reset();
    stores.reset();
    sound.reset();
    renderer.reset();
    if (sdl_renderer) SDL_DestroyRenderer(sdl_renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }

  // Takes one event; true when it should bring the next frame at once.
  bool Dispatch(const SDL_Event& e, bool* quit) {
    if (e.type == SDL_QUIT) {
      *quit = true;
      return true;
    }
    if (e.type == SDL_WINDOWEVENT || e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
      redraw = true;
    }
    text_input.Handle(e);
    if (e.type == SDL_FINGERDOWN || e.type == SDL_FINGERMOTION || e.type == SDL_FINGERUP) {
      return input.Translate(FingerOnStage(e));
    }
    return input.Translate(e);
  }

  // A finger's position comes as a share of the window; the stage is scaled
  // into it, perhaps with bars, so it is mapped back as the mouse is.
  SDL_Event FingerOnStage(SDL_Event e) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    const Stage& stage = display->GetStage();
    if (ww <= 0 || wh <= 0 || stage.Width() <= 0 || stage.Height() <= 0) return e;
    float lx = 0, ly = 0;
    SDL_RenderWindowToLogical(sdl_renderer, static_cast<int>(e.tfinger.x * ww), static_cast<int>(e.tfinger.y * wh),
                              &lx, &ly);
    e.tfinger.x = lx / stage.Width();
    e.tfinger.y = ly / stage.Height();
    return e;
  }

  // Draws the frame, unless the window already shows it; with a path, reads
  // the pixels back before they are shown.
  bool Present(const std::string& shot_path) {
    const bool drawn = renderer->DrawStage(display->GetStage(), redraw || !shot_path.empty());
    redraw = false;
    bool ok = true;
    if (!shot_path.empty()) ok = WriteShot(shot_path);
    if (drawn) SDL_RenderPresent(sdl_renderer);
    return ok;
  }

  bool WriteShot(const std::string& path) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(sdl_renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
      screenshot_error = SDL_GetError();
      return false;
    }
    png::Picture picture;
    picture.width = w;
    picture.height = h;
    picture.pixels.resize(static_cast<size_t>(w) * h);
    if (SDL_RenderReadPixels(sdl_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, picture.pixels.data(), w * 4) != 0) {
      screenshot_error = SDL_GetError();
      return false;
    }
    for (uint32_t& p : picture.pixels) p |= 0xFF000000u;
    return WritePicturePng(picture, path, &screenshot_error);
  }

  // The script's actions of one frame, as SDL events.
  void PushScript(int64_t frame) {
    const Stage& stage = display->GetStage();
    const Uint32 window_id = SDL_GetWindowID(window);
    for (const ScriptAction& a : script.ActionsAt(frame)) {
      SDL_Event e{};
      const InputEvent& in = a.event;
      switch (a.kind) {
        case ScriptAction::Kind::Event:
          switch (in.kind) {
            case InputEventKind::TouchBegin:
            case InputEventKind::TouchMove:
            case InputEventKind::TouchEnd:
              e.type = in.kind == InputEventKind::TouchBegin ? SDL_FINGERDOWN
                       : in.kind == InputEventKind::TouchMove ? SDL_FINGERMOTION
                                                              : SDL_FINGERUP;
              e.tfinger.touchId = 1;
              e.tfinger.fingerId = in.touch_id;
              e.tfinger.x = static_cast<float>(in.x / stage.Width());
              e.tfinger.y = static_cast<float>(in.y / stage.Height());
              e.tfinger.pressure = 1;
              e.tfinger.windowID = window_id;
              break;
            case InputEventKind::PointerDown:
            case InputEventKind::PointerUp:
              // As SDL makes them from a finger: they feed the primary pointer only.
              e.type = in.kind == InputEventKind::PointerDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
              e.button.windowID = window_id;
              e.button.which = SDL_TOUCH_MOUSEID;
              e.button.button = SDL_BUTTON_LEFT;
              e.button.state = in.kind == InputEventKind::PointerDown ? SDL_PRESSED : SDL_RELEASED;
              e.button.clicks = 1;
              e.button.x = static_cast<int>(in.x);
              e.button.y = static_cast<int>(in.y);
              break;
            case InputEventKind::PointerMove:
              e.type = SDL_MOUSEMOTION;
              e.motion.windowID = window_id;
              e.motion.which = SDL_TOUCH_MOUSEID;
              e.motion.x = static_cast<int>(in.x);
              e.motion.y = static_cast<int>(in.y);
              break;
            case InputEventKind::KeyDown:
            case InputEventKind::KeyUp:
              e.type = in.kind == InputEventKind::KeyDown ? SDL_KEYDOWN : SDL_KEYUP;
              e.key.windowID = window_id;
              e.key.state = in.kind == InputEventKind::KeyDown ? SDL_PRESSED : SDL_RELEASED;
              e.key.keysym.sym = in.key_code;
              break;
            case InputEventKind::Activate:
            case InputEventKind::Deactivate:
              e.type = SDL_WINDOWEVENT;
              e.window.windowID = window_id;
              // The window's own way to the background and back.
              e.window.event = in.kind == InputEventKind::Activate ? SDL_WINDOWEVENT_RESTORED
                                                                   : SDL_WINDOWEVENT_MINIMIZED;
              break;
            default:
              continue;
          }
          break;
        case ScriptAction::Kind::Type:
          if (a.text.size() >= sizeof e.text.text) {
            trace::Write("script: typed text longer than one SDL text event is cut");
          }
          e.type = SDL_TEXTINPUT;
          e.text.windowID = window_id;
          SDL_strlcpy(e.text.text, a.text.c_str(), sizeof e.text.text);
          break;
        case ScriptAction::Kind::Backspace:
        case ScriptAction::Kind::Return:
          e.type = SDL_KEYDOWN;
          e.key.windowID = window_id;
          e.key.state = SDL_PRESSED;
          e.key.keysym.sym = a.kind == ScriptAction::Kind::Return ? SDLK_RETURN : SDLK_BACKSPACE;
          break;
        case ScriptAction::Kind::Turn:
        case ScriptAction::Kind::AdvanceMs:
          trace::Write("script: frame " + std::to_string(frame) + ": the window cannot turn or skip time");
          continue;
        case ScriptAction::Kind::Service:
        case ScriptAction::Kind::InterstitialReady:
          // A desktop has no ad services to speak for.
          trace::Write("script: frame " + std::to_string(frame) + ": the window has no phone services to script");
          continue;
        case ScriptAction::Kind::Status:
          trace::Write("script: frame " + std::to_string(frame) + ": the window writes no status line");
          continue;
      }
      if (SDL_PushEvent(&e) < 0) trace::Write(std::string("script: ") + SDL_GetError());
    }
  }
};

SdlPlatform::SdlPlatform(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

void SdlPlatform::RequestQuit() { impl_->quit_requested = true; }
void SdlPlatform::SetScript(HeadlessScript script) { impl_->script = std::move(script); }
void SdlPlatform::SetScreenshot(const std::string& path) { impl_->screenshot = path; }
const std::string& SdlPlatform::ScreenshotError() const { return impl_->screenshot_error; }
SdlPlatform::~SdlPlatform() = default;

SdlPlatform::RenderCounts SdlPlatform::Counts() const {
  return RenderCounts{impl_->renderer->Uploads(), impl_->renderer->FramesDrawn()};
}

Platform& SdlPlatform::Bundle() { return impl_->bundle; }

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const SdlOptions& options, std::string* error) {
  auto fail = [error](const std::string& why) -> std::unique_ptr<SdlPlatform> {
    if (error) *error = why;
    return nullptr;
  };
  // The mouse stays a mouse; SDL makes mouse events from fingers for the primary pointer.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  // With no display named, the display libraries SDL probes would print their
  // own complaints first: say the one line before they are asked.
  if (!getenv("SDL_VIDEODRIVER") && !getenv("DISPLAY") && !getenv("WAYLAND_DISPLAY")) {
    return fail("no display: set DISPLAY, or use --headless");
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail(std::string("SDL_Init: ") + SDL_GetError());
  if (ShowsNothingUnasked()) {
    SDL_Quit();
    return fail("no display: set DISPLAY, or use --headless");
  }
  auto impl = std::make_unique<Impl>();
  // The sound device is sought while the window and its renderer are made.
  impl->sound = std::make_unique<SdlSound>(options.package_dir);
  impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, SDL_WINDOW_RESIZABLE);
  if (impl->window == nullptr) return fail(std::string("SDL_CreateWindow: ") + SDL_GetError());
  impl->sdl_renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED);
  if (impl->sdl_renderer == nullptr) impl->sdl_renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
  if (impl->sdl_renderer == nullptr) return fail(std::string("SDL_CreateRenderer: ") + SDL_GetError());
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(impl->sdl_renderer, &info) == 0) trace::Write(std::string("renderer: ") + info.name);
  impl->renderer = std::make_unique<SdlRenderer>(impl->sdl_renderer);

  int w = options.width, h = options.height;
  SDL_GetWindowSize(impl->window, &w, &h);
  // The stage keeps this size; SDL scales it to the window and maps the
  // mouse back into stage pixels.
  SDL_RenderSetLogicalSize(impl->sdl_renderer, w, h);
  impl->display = std::make_unique<SdlDisplay>(w, h);
  impl->input.SetStageSize(w, h);
  impl->sound->HintsSettled();

  uint64_t seed = options.seed;
  if (seed == 0) impl->random.StrongBytes(reinterpret_cast<uint8_t*>(&seed), sizeof seed);
  impl->random.Seed(seed);

  std::string data_dir = options.data_dir.empty() ? DefaultDataDir() : options.data_dir;
  std::error_code ec;
  std::filesystem::create_directories(data_dir, ec);
  if (ec) trace::Write("store: cannot create " + data_dir + ": " + ec.message());
  impl->stores = std::make_unique<SqliteStoreProvider>(data_dir + "/kordavine.db");

  CurlNetSettings net;
  net.package_dir = options.package_dir;
  impl->net = std::make_unique<CurlNet>(net);

  Platform& b = impl->bundle;
  b.clock = &impl->clock;
  b.random = &impl->random;
  b.display = impl->display.get();
  b.sound = impl->sound.get();
  b.stores = impl->stores.get();
  b.net = impl->net.get();
  b.services = &impl->services;
  b.input = &impl->input;
  impl->input.SetClock(&impl->clock);
  b.text_input = &impl->text_input;
  b.device = ProbeDevice();
  b.package_dir = options.package_dir;
  return std::unique_ptr<SdlPlatform>(new SdlPlatform(std::move(impl)));
}

int SdlPlatform::Run(const std::function<void(Platform&)>& on_frame, int64_t max_frames) {
  Impl& m = *impl_;
  bool quit = false;
  int64_t frames = 0;
  const double ticks_per_ms = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;
  auto now_ms = [ticks_per_ms] { return static_cast<double>(SDL_GetPerformanceCounter()) / ticks_per_ms; };
  // The first frame is due at once; each later one a frame duration after the last.
  double last_frame = now_ms() - 1000.0 / m.display->FrameRate();
  int status = 0;
  while (!quit) {
    // The script's actions of this frame arrive with the events before it.
    m.PushScript(frames);
    // Events are taken as they come while the next frame is due; a slow
    // background rate ends its wait as soon as the window is active again.
    bool frame_now = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) frame_now |= m.Dispatch(e, &quit);
    while (!quit && !frame_now) {
      double due = last_frame + 1000.0 / m.display->FrameRate();
      double wait = due - now_ms();
      if (wait <= 0) break;
      int wait_ms = static_cast<int>(std::min(wait, 100.0));
      if (wait_ms < 1) {
        SDL_Delay(0);
        continue;
      }
      if (SDL_WaitEventTimeout(&e, wait_ms)) {
        frame_now |= m.Dispatch(e, &quit);
        while (SDL_PollEvent(&e)) frame_now |= m.Dispatch(e, &quit);
      }
    }
    if (quit) break;
    last_frame = now_ms();
    if (on_frame) on_frame(m.bundle);
    ++frames;
    const bool last = m.quit_requested || (max_frames > 0 && frames >= max_frames);
    if (!m.Present(last ? m.screenshot : std::string())) status = 1;
    if (last) break;
  }
  return status;
}
