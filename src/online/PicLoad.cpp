#include "online/PicLoad.h"

#include <algorithm>

#include "core/Runtime.h"
#include "platform/api/Trace.h"
#include "platform/codec/png/Png.h"
#include "platform/display/Bitmap.h"

std::map<std::string, PicLoad::Entry> PicLoad::bmp;
std::vector<std::shared_ptr<PicLoad>> PicLoad::ToDo;
std::vector<std::shared_ptr<PicLoad>> PicLoad::Doing;
int PicLoad::MaxDownload = 3;

namespace {

bool AbsentOrError(const std::string& url) {
  auto it = PicLoad::bmp.find(url);
  return it == PicLoad::bmp.end() || (!it->second.picture && it->second.state == PicLoad::kError);
}

bool HasPicture(const std::string& url) {
  auto it = PicLoad::bmp.find(url);
  return it != PicLoad::bmp.end() && it->second.picture;
}

}  // namespace

void PicLoad::init() {}

// Downloads still out complete into no job and are dropped.
void PicLoad::Reset() {
  bmp.clear();
  ToDo.clear();
  Doing.clear();
  MaxDownload = 3;
}

void PicLoad::Load(const std::string& url) {
  if (url.empty() || !AbsentOrError(url)) return;
  ToDo.push_back(std::make_shared<PicLoad>(url));
}

void PicLoad::Start() {
  if (!AbsentOrError(url)) {
    done = true;
    return;
  }
  bmp[url] = Entry{kLoading, nullptr};
  Net* net = Runtime::platform ? Runtime::Get().net : nullptr;
  if (net == nullptr) {
    arrived = true;
    return;
  }
  request = net->Download(url);
}

void PicLoad::Finish() {
  done = true;
  if (HasPicture(url)) return;
  if (ok) {
    try {
      png::Limits limits;
      limits.max_side = kMaxSide;
      limits.max_pixels = uint64_t{kMaxSide} * kMaxSide;
      std::shared_ptr<Bitmap> decoded;
      png::DecodeInto(bytes, [&decoded](int w, int h) {
        decoded = Bitmap::Create(w, h, true, 0);
        return png::Target{reinterpret_cast<uint32_t*>(decoded->MutableData()), static_cast<size_t>(decoded->Stride())};
      }, limits);
      decoded->MarkDirty();
      // Transparent parts show white.
      auto picture = Bitmap::Create(decoded->Width(), decoded->Height(), true, 0xFFFFFFFF);
      picture->Draw(*decoded, Matrix{});
      bmp[url] = Entry{"", std::move(picture)};
      bytes.clear();
      return;
    } catch (const std::exception&) {
      trace::Write("online: picture download did not decode");
    }
  } else {
    trace::Write("online: picture download failed");
  }
  bytes.clear();
  bmp[url] = Entry{kError, nullptr};
}

void PicLoad::Run() {
  for (auto& job : Doing) {
    if (job->arrived && !job->done) job->Finish();
  }
  if (!ToDo.empty() && static_cast<int>(Doing.size()) < MaxDownload) {
    std::shared_ptr<PicLoad> job = ToDo.front();
    ToDo.erase(ToDo.begin());
    Doing.push_back(job);
    job->Start();
  }
  // After the start, so a job that ended frees its slot only for the next frame.
  for (size_t i = Doing.size(); i-- > 0;) {
    if (Doing[i]->done) Doing.erase(Doing.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

std::vector<NetCompletion> PicLoad::Poll(std::vector<NetCompletion> completions) {
  std::vector<NetCompletion> others;
  for (NetCompletion& c : completions) {
    auto it = std::find_if(Doing.begin(), Doing.end(),
                           [&](const auto& job) { return job->request == c.id && !job->arrived; });
    if (it == Doing.end()) {
      others.push_back(std::move(c));
      continue;
    }
    PicLoad& job = **it;
    job.arrived = true;
    job.ok = c.ok;
    job.bytes = std::move(c.body);
  }
  return others;
}
