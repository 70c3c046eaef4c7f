#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "online/InHouseAd.h"
#include "online/OnlineFixture.h"
#include "online/PicLoad.h"
#include "platform/codec/png/Png.h"
#include "platform/display/Bitmap.h"
#include "support/HeldWorkers.h"

namespace {

std::vector<uint8_t> Png(int w, int h, uint32_t first_pixel = 0xFFFF0000) {
  png::Picture p;
  p.width = w;
  p.height = h;
  p.pixels.assign(static_cast<size_t>(w) * h, 0xFFFF0000);
  p.pixels[0] = first_pixel;
  return png::Encode(p);
}

class PicLoadTest : public OnlineTest {
 protected:
  // One frame as the driver runs it: the queue, then the net's completions.
  void Frame() {
    PicLoad::Run();
    Poll();
  }
  void Serve(const std::string& url, std::vector<uint8_t> body, int delay_polls = 0) {
    CannedReply r;
    r.body = std::move(body);
    r.delay_polls = delay_polls;
    Net().SetReply(url, r);
  }
  size_t Started() const { return platform->canned_net()->Requests().size(); }
  std::string State(const std::string& url) const {
    auto it = PicLoad::bmp.find(url);
    if (it == PicLoad::bmp.end()) return "absent";
    return it->second.picture ? "picture" : it->second.state;
  }
  static std::string Url(int i) { return "http://127.0.0.1:9/p" + std::to_string(i) + ".png"; }
};

TEST_F(PicLoadTest, AtMostThreeRunAndAFinishedOneFreesItsSlotAFrameLater) {
  Serve(Url(0), Png(1, 1), 2);  // ends between frames 3 and 4
  for (int i = 1; i < 5; ++i) Serve(Url(i), Png(1, 1), 1000);
  for (int i = 0; i < 5; ++i) PicLoad::Load(Url(i));
  const size_t expected[] = {1, 2, 3, 3, 4};
  for (size_t frame = 0; frame < 5; ++frame) {
    Frame();
    EXPECT_EQ(Started(), expected[frame]) << "frame " << frame + 1;
  }
  EXPECT_EQ(State(Url(0)), "picture");
  EXPECT_EQ(State(Url(3)), "loading");
  EXPECT_EQ(Net().Requests()[3].url, Url(3));
}

TEST_F(PicLoadTest, OnlyAnAbsentOrFailedPictureIsQueued) {
  PicLoad::bmp[Url(0)] = PicLoad::Entry{PicLoad::kLoading, nullptr};
  PicLoad::bmp[Url(1)] = PicLoad::Entry{"", Bitmap::Create(1, 1)};
  PicLoad::bmp[Url(2)] = PicLoad::Entry{PicLoad::kError, nullptr};
  for (int i = 0; i < 3; ++i) PicLoad::Load(Url(i));
  PicLoad::Load("");
  ASSERT_EQ(PicLoad::ToDo.size(), 1u);
  EXPECT_EQ(PicLoad::ToDo[0]->url, Url(2));
  // Queued twice before it starts: the second job ends at once.
  PicLoad::Load(Url(2));
  Serve(Url(2), Png(1, 1), 1000);
  Frame();
  Frame();
  EXPECT_EQ(Started(), 1u);
  EXPECT_TRUE(PicLoad::ToDo.empty());
}

// Pictures are installed on the frame after they arrive (the headless backend
// waits for the decoder there); anything that is not a picture within
// 2048 x 2048 leaves "error".
TEST_F(PicLoadTest, APictureIsDecodedAFrameLaterOnWhite) {
  Serve(Url(0), Png(2, 1, 0x00000000));
  Serve(Url(1), Png(2049, 1));
  Serve(Url(2), {'n', 'o', 't'});
  CannedReply down;
  down.fail = true;
  Net().SetReply(Url(3), down);
  for (int i = 0; i < 4; ++i) PicLoad::Load(Url(i));
  Frame();
  EXPECT_EQ(State(Url(0)), "loading");  // arrived, not yet decoded
  for (int i = 0; i < 6; ++i) Frame();
  ASSERT_EQ(State(Url(0)), "picture");
  const Bitmap& pic = *PicLoad::bmp[Url(0)].picture;
  EXPECT_EQ(pic.GetPixel32(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(pic.GetPixel32(1, 0), 0xFFFF0000u);
  EXPECT_EQ(State(Url(1)), "error");
  EXPECT_EQ(State(Url(2)), "error");
  EXPECT_EQ(State(Url(3)), "error");
}

// On a device the frames never wait for a decode: while every worker of the
// queue is held, a picture that has arrived stays loading, for the frame
// thread never decodes it. Let go, the pictures are installed in the order
// their downloads ended, a large one holding back a small one that came
// after it.
TEST_F(PicLoadTest, WithoutWaitingPicturesAreDecodedOffTheFrameThreadAndInstalledInTurn) {
  platform->Bundle().wait_for_workers = false;
  HeldWorkers held;
  Serve(Url(0), Png(1024, 1024));
  Serve(Url(1), Png(1, 1), 1);
  PicLoad::Load(Url(0));
  PicLoad::Load(Url(1));
  for (int frame = 0; frame < 20; ++frame) Frame();
  ASSERT_EQ(Started(), 2u);
  EXPECT_EQ(State(Url(0)), "loading");
  EXPECT_EQ(State(Url(1)), "loading");
  held.Release();
  int frames = 0;
  while (State(Url(1)) != "picture" && frames < 5000) {
    Frame();
    ++frames;
    ASSERT_TRUE(State(Url(1)) != "picture" || State(Url(0)) == "picture") << "frame " << frames;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(State(Url(0)), "picture");
  EXPECT_EQ(State(Url(1)), "picture");
}

TEST_F(PicLoadTest, TheCurrentAdsPictureIsTakenOnceAndAFailureReportedOnce) {
  InHouseAd::bmp_URLs = {Url(0)};
  InHouseAd::land_URLs = {"http://127.0.0.1:9/"};
  InHouseAd::show_i = 0;
  InHouseAd::Save();
  Serve(Url(0), Png(1, 1));
  EXPECT_FALSE(InHouseAd::CurrentAdReady());  // queues it
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_TRUE(InHouseAd::CurrentAdReady());
  EXPECT_NE(InHouseAd::GetPicIfLoaded(), nullptr);
  EXPECT_EQ(InHouseAd::GetPicIfLoaded(), nullptr);
  EXPECT_FALSE(InHouseAd::CurrentAdReady());
  EXPECT_EQ(PicLoad::ToDo.size(), 1u);
  // A failed picture is not queued again until CurrentError clears it.
  CannedReply down;
  down.fail = true;
  Net().SetReply(Url(0), down);
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(State(Url(0)), "error");
  EXPECT_FALSE(InHouseAd::CurrentAdReady());
  EXPECT_TRUE(PicLoad::ToDo.empty());
  EXPECT_TRUE(InHouseAd::CurrentError());
  EXPECT_FALSE(InHouseAd::CurrentError());
  EXPECT_EQ(State(Url(0)), "absent");
}

}  // namespace
