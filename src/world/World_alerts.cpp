/*
 * Queues alert banners, runs the banner countdown and fits the go point into the stage. Alerts
 * wait in four parallel vectors, and AlertShift moves the front one into storyEffect and the
 * shared blink fields. Whenever the shown alert changes, the cached banner picture is dropped so
 * that it is drawn again.
 */
#include "platform/api/Numeric.h"
#include "world/ObsEdge.h"
#include "world/World.h"

namespace {

// Slot of the alert banner in the overlay cache.
constexpr size_t kBannerSlot = 7;

void DropBanner() {
  if (World::bmp.size() > kBannerSlot) World::bmp[kBannerSlot] = nullptr;
}

}  // namespace

void World::AlertPush(int code, const std::string& text, uint32_t colour, bool html, bool now) {
  // An immediate alert replaces the shown one and leaves the queue as it was.
  if (now) {
    DropBanner();
    storyEffect = code;
    blinktext = text;
    blinkcolor = colour;
    blinkhtml = html;
    return;
  }
  if (!alertT) {
    alertT.emplace();
    alertB.emplace();
    alertC.emplace();
    alertH.emplace();
  }
  alertT->push_back(code);
  alertB->push_back(text);
  alertC->push_back(colour);
  alertH->push_back(html);
}

void World::AlertShift() {
  // With nothing waiting, the alert on show stays untouched.
  if (!alertT || alertT->empty()) {
    alertT.reset();
    alertB.reset();
    alertC.reset();
    alertH.reset();
    return;
  }
  DropBanner();
  storyEffect = alertT->front();
  blinktext = alertB->front();
  blinkcolor = alertC->front();
  blinkhtml = alertH->front();
  alertT->erase(alertT->begin());
  alertB->erase(alertB->begin());
  alertC->erase(alertC->begin());
  alertH->erase(alertH->begin());
  if (alertT->empty()) {
    alertT.reset();
    alertB.reset();
    alertC.reset();
    alertH.reset();
  }
}

void World::AlertCountDown() {
  if (storyEffect < 7000 || storyEffect >= 8000) return;
  --storyEffect;
  // From 7003, three calls give 7002, 7001 and then 0, which drops the banner.
  if (storyEffect == 7000) {
    storyEffect = 0;
    DropBanner();
  }
}

void World::GoPointObsCheck(int x, int y, int z) {
  gopointx = x;
  gopointy = y;
  gopointz = z;
  gopointObs = false;
  if (!bg) return;
  for (int n = static_cast<int>(bg->obs.size()) - 1; n >= 0; --n) {
    const Bg_obs& ob = bg->obs[n];
    // Stopping here relies on entries nearer the front having an x at least as large.
    if (ob.x >= gopointx) break;
    if (!(ob.x < gopointx && gopointx < ob.x2 && ob.y < gopointz && gopointz < ob.y2)) continue;
    const ObsEdgeHit hit = NearestObsEdge(ob, gopointx, gopointz, [](const Bg_obsPt& p) { return p.t != 3; });
    if (hit.outside || !hit.edge) continue;
    // Later obstacles and the limits below test the moved point.
    gopointx = ToInt32(gopointx - hit.value * hit.edge->ra);
    gopointz = ToInt32(gopointz - hit.value * hit.edge->rb);
    gopointObs = true;
  }
  // The limits come last, so they override any obstacle push.
  if (gopointx < left) {
    gopointx = left;
    gopointObs = true;
  } else if (gopointx > right) {
    gopointx = right;
    gopointObs = true;
  }
  if (gopointz < topy2) {
    gopointz = topy2;
    gopointObs = true;
  } else if (gopointz > boty2) {
    gopointz = boty2;
    gopointObs = true;
  }
}

void World::CheckCleanSptCache(int /*barIndex*/) {}
