#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/api/Trace.h"
#include "platform/headless/FrameRate.h"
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

  void HandleResize(int w, int h) {
    Stage& stage = display->GetStage();
    if (w <= 0 || h <= 0 || (w == stage.Width() && h == stage.Height())) return;
    stage.SetSize(w, h);
    input.SetStageSize(w, h);
    input.Push(InputEvent{InputEventKind::Resize});
  }

  // Takes one event; true when it should bring the next frame at once.
  bool Dispatch(const SDL_Event& e, bool* quit) {
    if (e.type == SDL_QUIT) {
      *quit = true;
      return true;
    }
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      HandleResize(e.window.data1, e.window.data2);
      return false;
    }
    text_input.Handle(e);
    return input.Translate(e);
  }

  void Present() {
    renderer->DrawStage(display->GetStage());
    if (text_input.Visible()) {
      renderer->DrawTextField(text_input.x, text_input.y, text_input.width, text_input.height, text_input.Text());
    }
    SDL_RenderPresent(sdl_renderer);
  }
};

SdlPlatform::SdlPlatform(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlPlatform::~SdlPlatform() = default;

Platform& SdlPlatform::Bundle() { return impl_->bundle; }

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const SdlOptions& options, std::string* error) {
  auto fail = [error](const std::string& why) -> std::unique_ptr<SdlPlatform> {
    if (error) *error = why;
    return nullptr;
  };
  // The mouse stays a mouse; SDL makes mouse events from fingers for the primary pointer.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail(std::string("SDL_Init: ") + SDL_GetError());
  auto impl = std::make_unique<Impl>();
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
  impl->display = std::make_unique<SdlDisplay>(w, h);
  impl->input.SetStageSize(w, h);

  uint64_t seed = options.seed;
  if (seed == 0) impl->random.StrongBytes(reinterpret_cast<uint8_t*>(&seed), sizeof seed);
  impl->random.Seed(seed);

  impl->sound = std::make_unique<SdlSound>(options.package_dir);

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
  double last_frame = now_ms();
  while (!quit) {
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
    m.Present();
    if (max_frames > 0 && ++frames >= max_frames) break;
  }
  return 0;
}
