#include <benchmark/benchmark.h>
#include <zlib.h>

#include <chrono>

#include <memory>
#include <vector>

#include "platform/codec/amf/Amf.h"
#include "platform/codec/zlib/Zlib.h"
#include "sprite/AMF_util.h"
#include "sprite/RecordContainer.h"
#include "sprite/SptFileWriter.h"

// Reading a large sprite file set beside the inflating of the same file: parsing
// and binding should cost no more than the inflate itself.

namespace {

constexpr int kFrames = 3000;

std::shared_ptr<Spt> MakeLargeSprite() {
  auto s = std::make_shared<Spt>();
  s->id = "bench";
  for (int i = 0; i < kFrames; ++i) {
    auto f = std::make_shared<Frame>(45);
    f->index = i;
    f->duration = i % 4;
    f->last = i % 8 == 7;
    // As in a character's file, most frames borrow their poses from the reference sprite.
    if (i % 4 != 0) {
      f->rsi = i % 200;
      f->rsn = "ref." + std::to_string(i % 200);
    }
    f->uz = std::vector<std::shared_ptr<LZ>>{};
    f->lmat = std::vector<std::optional<Matrix>>{};
    for (int k = 0; k < 45; ++k) {
      auto& pose = *f->limbPose[k];
      pose.rotation = (i * 13 + k * 7) % 360;
      pose.xScale = 1 + k * 0.01;
      pose.j = {XY{500.0 + k + i % 17, 400.0 - k}, XY{510.5 + k, 390.25 + i % 5}};
      auto lz = std::make_shared<LZ>();
      lz->i = k;
      lz->p = i % 3;
      lz->m = Matrix{0.9, 0.1 * k, -0.1, 0.9, 100.0 + i % 100, 200.0 - k};
      f->uz->push_back(lz);
      f->lmat->push_back(lz->m);
      f->upLimbs.push_back(k);
    }
    auto box = std::make_shared<Box>();
    box->refName = "punch";
    f->attack = {box};
    f->body = {std::make_shared<Body>()};
    s->frame.push_back(f);
    if (i % 8 == 0) {
      auto a = std::make_shared<Action>("A" + std::to_string(i));
      a->index = static_cast<int32_t>(s->action.size());
      a->frameIndex = i;
      s->action.push_back(a);
    }
  }
  return s;
}

const std::vector<uint8_t>& SpriteFile(RecordForm form) {
  static const auto sprite = MakeLargeSprite();
  static const std::vector<uint8_t> amf0 = WriteSptFile(*sprite, RecordForm::Amf0);
  static const std::vector<uint8_t> amf3 = WriteSptFile(*sprite, RecordForm::Amf3);
  return form == RecordForm::Amf0 ? amf0 : amf3;
}

RecordForm FormOf(const benchmark::State& state) {
  return state.range(0) == 0 ? RecordForm::Amf0 : RecordForm::Amf3;
}

void BM_InflateOnly(benchmark::State& state) {
  const auto& file = SpriteFile(FormOf(state));
  auto compressed = RecordContainerReader::OuterBytes(file);
  for (auto _ : state) {
    auto body = zlib::Inflate(*compressed);
    benchmark::DoNotOptimize(body.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
}

void BM_ParseBodyWithoutBinding(benchmark::State& state) {
  RecordForm form = FormOf(state);
  RecordContainerReader whole(SpriteFile(form));
  const auto& body = whole.Body();
  for (auto _ : state) {
    size_t used = 0;
    amf::Value v = amf::Read3(std::span<const uint8_t>(body).subspan(2 + (form == RecordForm::Amf0 ? 3 : 4)), &used);
    if (form == RecordForm::Amf0) v = amf::Read0(*v.AsByteArray());
    benchmark::DoNotOptimize(v);
  }
}

void BM_ReadSpriteFile(benchmark::State& state) {
  RecordForm form = FormOf(state);
  const auto& file = SpriteFile(form);
  Spt::RegisterRequiredClasses();
  for (auto _ : state) {
    RecordContainerReader in(file);
    auto spt = in.ReadRecord<Spt>(in.ReadMagic(DataFileKind::Sprite));
    benchmark::DoNotOptimize(spt.get());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
  state.counters["frames"] = kFrames;
  state.counters["body_bytes"] = static_cast<double>(RecordContainerReader(file).Body().size());
}

// Parsing and binding alone, the body already inflated; the reader and the
// sprite are made and dropped outside the timed part.
template <bool kThroughValue>
void ParseAndBind(benchmark::State& state) {
  RecordForm form = FormOf(state);
  const auto& file = SpriteFile(form);
  Spt::RegisterRequiredClasses();
  for (auto _ : state) {
    state.PauseTiming();
    auto in = std::make_unique<RecordContainerReader>(file);
    state.ResumeTiming();
    RecordForm read = in->ReadMagic(DataFileKind::Sprite);
    auto spt = kThroughValue ? in->ReadRecordThroughValue<Spt>(read) : in->ReadRecord<Spt>(read);
    benchmark::DoNotOptimize(spt.get());
    state.PauseTiming();
    spt.reset();
    in.reset();
    state.ResumeTiming();
  }
}

void BM_ParseAndBind(benchmark::State& state) { ParseAndBind<false>(state); }
// The generic value tree, then the binder: how every form was read before.
void BM_ParseAndBindThroughValue(benchmark::State& state) { ParseAndBind<true>(state); }

// The two sides of BM_ReadBesideInflate, apart so that a profiler can count each.
[[gnu::noinline]] void ReadAndDropSprite(const std::vector<uint8_t>& file) {
  RecordContainerReader in(file);
  auto spt = in.ReadRecord<Spt>(in.ReadMagic(DataFileKind::Sprite));
  benchmark::DoNotOptimize(spt.get());
}
[[gnu::noinline]] bool RawInflate(const amf::Bytes& compressed, size_t inflated) {
  std::vector<uint8_t> out(inflated);
  uLongf size = static_cast<uLongf>(out.size());
  const bool ok = uncompress(out.data(), &size, compressed.data(), static_cast<uLong>(compressed.size())) == Z_OK;
  benchmark::DoNotOptimize(out.data());
  return ok;
}

// The whole read of the sprite file beside raw zlib inflating the same bytes,
// alternating in each iteration: "ratio" is read time over inflate time
// (the read includes its own inflate).
void BM_ReadBesideInflate(benchmark::State& state) {
  RecordForm form = FormOf(state);
  const auto& file = SpriteFile(form);
  auto compressed = RecordContainerReader::OuterBytes(file);
  const size_t inflated = zlib::Inflate(*compressed).size();
  Spt::RegisterRequiredClasses();
  double read = 0, inflate = 0;
  for (auto _ : state) {
    auto t = std::chrono::steady_clock::now();
    ReadAndDropSprite(file);
    const double one = std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
    read += one;
    t = std::chrono::steady_clock::now();
    if (!RawInflate(*compressed, inflated)) state.SkipWithError("uncompress failed");
    inflate += std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
    state.SetIterationTime(one);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["read_ms"] = read / n * 1000;
  state.counters["inflate_ms"] = inflate / n * 1000;
  state.counters["ratio"] = read / inflate;
  state.counters["body_mb"] = static_cast<double>(inflated) / (1 << 20);
}

// A list whose elements all sit under named keys "0".."n-1" in reverse order
// (AMF3 associative part, or an AMF0 ECMA array): binding must stay linear in n.
void BM_BindListUnderNamedKeys(benchmark::State& state) {
  RecordForm form = FormOf(state);
  const int64_t n = state.range(1);
  auto list = std::make_shared<amf::Array>();
  for (int64_t k = n - 1; k >= 0; --k) list->named.emplace_back(std::to_string(k), amf::Value(static_cast<double>(k)));
  auto frame = std::make_shared<amf::Object>();
  frame->class_name = "Data.Frame";
  frame->sealed_names = {"upLimbs"};
  frame->members.emplace_back("upLimbs", amf::Value(list));
  const amf::Bytes bytes = form == RecordForm::Amf0 ? amf::Write0(amf::Value(frame)) : amf::Write3(amf::Value(frame));
  AMF_util::RegisterClassAlias<Frame>();
  for (auto _ : state) {
    BindReader reader;
    auto f = form == RecordForm::Amf0 ? AMF_util::AMFbytesToObject<Frame>(bytes) : reader.Bind<Frame>(amf::Read3(bytes));
    if (f->upLimbs.size() != static_cast<size_t>(n)) state.SkipWithError("list lost elements");
    benchmark::DoNotOptimize(f.get());
  }
  state.counters["keys"] = static_cast<double>(n);
}

}  // namespace

// Argument 0: the AMF0 record form ("Spt"), 1: the AMF3 form ("SptO").
BENCHMARK(BM_InflateOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseBodyWithoutBinding)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSpriteFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseAndBind)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseAndBindThroughValue)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBesideInflate)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BindListUnderNamedKeys)->Args({0, 100000})->Args({1, 100000})->Unit(benchmark::kMillisecond);
