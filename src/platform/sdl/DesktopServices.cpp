#include "platform/sdl/DesktopServices.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/api/Trace.h"
#include "platform/headless/WebLink.h"

namespace {
constexpr const char* kUnavailable = "not available on this device";
}

void DesktopServices::CacheInterstitial() {
  events_.push_back(ServiceEvent::Ad(AdKind::Interstitial, AdEvent::FailedToLoad, kDefaultAdLocation, kUnavailable));
}

void DesktopServices::ShowInterstitial() {
  events_.push_back(ServiceEvent::Ad(AdKind::Interstitial, AdEvent::FailedToLoad, kDefaultAdLocation, kUnavailable));
}

void DesktopServices::ShowVideoAd() {
  // The video-ad service's own word for a video that did not play to its end.
  events_.push_back(ServiceEvent::VideoStatus(kVideoAdLevel, "AdFinished|false"));
}

// Start-up never creates a sharing service here, so the pages never call
// these; a stray call is traced and does nothing.
void DesktopServices::OpenTargetCompose(ShareTarget, const std::string&, std::shared_ptr<Bitmap>, const std::string&) {
  trace::Write("services: no sharing on this device");
}

void DesktopServices::OpenShareSheet(const std::string&, const std::string&, bool, std::shared_ptr<Bitmap>) {
  trace::Write("services: no sharing on this device");
}

void DesktopServices::OpenSystemCompose(ShareTarget, const std::string&, const std::string&, std::shared_ptr<Bitmap>) {
  trace::Write("services: no sharing on this device");
}

void DesktopServices::ScheduleNotification(const ScheduledNotification& n) {
  std::erase_if(notifications_, [&n](const ScheduledNotification& old) { return old.id == n.id; });
  notifications_.push_back(n);
}

void DesktopServices::CancelNotification(int id) {
  std::erase_if(notifications_, [id](const ScheduledNotification& n) { return n.id == id; });
}

bool DesktopServices::OpenLink(const std::string& url) {
  if (!IsWebLink(url)) {
    trace::Write("services: link refused: " + url.substr(0, 200));
    return false;
  }
  return SpawnDetached("xdg-open", {url});
}

std::vector<ServiceEvent> DesktopServices::TakeEvents() {
  std::vector<ServiceEvent> out;
  out.swap(events_);
  return out;
}

bool SpawnDetached(const std::string& program, const std::vector<std::string>& args) {
  // Everything the child needs is built before fork: after it, only
  // async-signal-safe calls are made.
  std::vector<std::string> owned;
  owned.push_back(program);
  owned.insert(owned.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& s : owned) argv.push_back(s.data());
  argv.push_back(nullptr);

  // The pipe closes on a successful exec; a failed exec writes its errno.
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    trace::Write("services: pipe failed");
    return false;
  }
  pid_t child = fork();
  if (child < 0) {
    close(fds[0]);
    close(fds[1]);
    trace::Write("services: fork failed");
    return false;
  }
  if (child == 0) {
    close(fds[0]);
    // The middle process exits at once, so the opener is adopted by init.
    pid_t grandchild = fork();
    if (grandchild == 0) {
      execvp(argv[0], argv.data());
      int err = errno;
      ssize_t ignored = write(fds[1], &err, sizeof err);
      (void)ignored;
      _exit(127);
    }
    _exit(grandchild < 0 ? 1 : 0);
  }
  close(fds[1]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int exec_errno = 0;
  ssize_t n;
  while ((n = read(fds[0], &exec_errno, sizeof exec_errno)) < 0 && errno == EINTR) {
  }
  close(fds[0]);
  bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && n == 0;
  if (!ok) trace::Write("services: could not start " + program);
  return ok;
}
