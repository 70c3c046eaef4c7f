#include "online/PicLoad.h"

#include <algorithm>

#include "core/Runtime.h"
#include "core/Workers.h"
#include "platform/api/Trace.h"
#include "platform/display/Bitmap.h"
#include "platform/display/PngBitmap.h"

std::map<std::string, PicLoad::Entry> PicLoad::bmp;
std::vector<std::shared_ptr<PicLoad>> PicLoad::ToDo;
std::vector<std::shared_ptr<PicLoad>> PicLoad::Doing;
int PicLoad::MaxDownload = 3;
std::deque<std::shared_ptr<PicLoad>> PicLoad::Arrived;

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

// Downloads still out complete into no job and are dropped, and the decodes
// go with their jobs.
void PicLoad::Reset() {
  bmp.clear();
  ToDo.clear();
  Doing.clear();
  Arrived.clear();
  MaxDownload = 3;
}

void PicLoad::Load(const std::string& url) {
  // An address that is loading or already has a picture is ignored, while one in error is queued
  // again, so calling Load is also the way to retry.
  if (url.empty() || !AbsentOrError(url)) return;
  ToDo.push_back(std::make_shared<PicLoad>(url));
}

void PicLoad::Start() {
  // The cache entry is made only at the start, so the same address can be queued twice before
  // then. The later job finds the entry of the first here and ends without a second download.
  if (!AbsentOrError(url)) {
    done = true;
    return;
  }
  bmp[url] = Entry{kLoading, nullptr};
  Net* net = Runtime::platform ? Runtime::Get().net : nullptr;
  if (net == nullptr) {
    // With no network the job counts as ended without bytes, and the next InstallDecoded turns it
    // into an error entry.
    arrived = true;
    return;
  }
  request = net->Download(url);
}

std::shared_ptr<Bitmap> PicLoad::Decode(std::span<const uint8_t> bytes, std::string* error) {
  png::Limits limits;
  limits.max_side = kMaxSide;
  limits.max_pixels = uint64_t{kMaxSide} * kMaxSide;
  std::shared_ptr<Bitmap> decoded = DecodePngBitmap(bytes, limits, error);
  if (!decoded) return nullptr;
  // A standard exception from creating or drawing the bitmap becomes a null picture with its text
  // as the reason, the same form as a refused decode.
  try {
    // Transparent parts show white.
    auto picture = Bitmap::Create(decoded->Width(), decoded->Height(), true, 0xFFFFFFFF);
    picture->Draw(*decoded, Matrix{});
    return picture;
  } catch (const std::exception& e) {
    *error = e.what();
  }
  return nullptr;
}

void PicLoad::Finish(const DecodedPicture& result) {
  done = true;
  // A picture already in the cache wins over this outcome, so a late failure cannot replace it
  // with an error.
  if (HasPicture(url)) return;
  if (result.picture) {
    bmp[url] = Entry{"", result.picture};
    return;
  }
  trace::Write(downloaded ? "online: picture download did not decode: " + result.error
                          : std::string("online: picture download failed"));
  bmp[url] = Entry{kError, nullptr};
}

void PicLoad::InstallDecoded() {
  while (!Arrived.empty()) {
    // The reference stays valid because Arrived still owns the job; it is popped only after
    // Finish.
    PicLoad& job = *Arrived.front();
    DecodedPicture result;
    if (job.downloaded) {
      // Nothing comes back both for a decode still under way and for one that was dropped. Pending
      // tells them apart: the first stops the loop to keep the order, the second ends as an error.
      auto taken = Workers::TakeFinished(job.decode);
      // Still decoding: those that ended after it wait their turn.
      if (!taken && job.decode.Pending()) break;
      if (taken) {
        result = std::move(*taken);
      } else {
        result.error = "the decode was dropped";
      }
    }
    job.Finish(result);
    Arrived.pop_front();
  }
}

void PicLoad::Run() {
  InstallDecoded();
  // A job holds its slot until it is installed, not just until its bytes arrive, so three pictures
  // still decoding hold back a fourth download when MaxDownload is 3.
  if (!ToDo.empty() && static_cast<int>(Doing.size()) < MaxDownload) {
    std::shared_ptr<PicLoad> job = ToDo.front();
    ToDo.erase(ToDo.begin());
    Doing.push_back(job);
    job->Start();
    if (job->arrived) Arrived.push_back(job);
  }
  // After the start, so a job that ended frees its slot only for the next frame.
  for (size_t i = Doing.size(); i-- > 0;) {
    // Walking from the back means an erase shifts only entries already visited.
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
    job.downloaded = c.ok;
    if (c.ok) {
      // The bytes move into the task, which then owns them and depends on neither the completion
      // nor the job.
      job.decode = Workers::Queue().Submit([bytes = std::move(c.body)] {
        DecodedPicture d;
        d.picture = PicLoad::Decode(bytes, &d.error);
        return d;
      });
    }
    Arrived.push_back(*it);
  }
  return others;
}
