/*
 * Times reading a synthetic data file in two ways: inflating its body alone, and the whole path
 * from the outer AMF3 value through inflation to each decoded record. The gap between the two
 * results is roughly the cost of AMF3 decoding. Both benchmarks share one file, which TheFile
 * builds from Record and Point on first use and keeps. The byte layout written there and the
 * offsets read in the decode loop must change together.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/codec/amf/Amf.h"
#include "platform/codec/zlib/Zlib.h"

// A file laid out like the game's data files: one outer AMF3 byte array
// holding a deflated body of a magic, a count and that many AMF3 records,
// each a typed object with nested typed objects and lists.
namespace {

constexpr int kRecords = 20000;

amf::Value Point(double x, double y) {
  auto p = std::make_shared<amf::Object>();
  p->class_name = "Data.Pt";
  p->sealed_names = {"x", "y"};
  p->members = {{"x", amf::Value(x)}, {"y", amf::Value(y)}};
  return amf::Value(p);
}

amf::Value Record(int i) {
  auto boxes = std::make_shared<amf::Array>();
  for (int b = 0; b < 3; ++b) {
    auto box = std::make_shared<amf::Object>();
    box->class_name = "Data.Box";
    box->sealed_names = {"x", "y", "w", "h", "name"};
    box->members = {{"x", amf::Value(int32_t{i % 97})},
                    {"y", amf::Value(int32_t{-b * 11})},
                    {"w", amf::Value(int32_t{40 + b})},
                    {"h", amf::Value(int32_t{80})},
                    {"name", amf::Value("box" + std::to_string(b))}};
    boxes->dense.emplace_back(box);
  }
  auto frame = std::make_shared<amf::Object>();
  frame->class_name = "Data.Frame";
  frame->sealed_names = {"id", "delay", "cat", "rid", "body", "label"};
  frame->members = {{"id", amf::Value(int32_t{i})},
                    {"delay", amf::Value(int32_t{2 + i % 5})},
                    {"cat", Point(i * 0.5, -i * 0.25)},
                    {"rid", Point(1.5, 2.5)},
                    {"body", amf::Value(boxes)},
                    {"label", amf::Value("frame_" + std::to_string(i % 300))}};
  return amf::Value(frame);
}

void Append(amf::Bytes& out, const amf::Bytes& part) { out.insert(out.end(), part.begin(), part.end()); }

struct File {
  amf::Bytes outer;       // the file as stored
  amf::Bytes compressed;  // the outer byte array's payload
  size_t body_size = 0;
};

// Encoding and deflating the records happens once, in the static's initializer; callers fetch the
// reference before their timing loop to keep that cost out of the results.
const File& TheFile() {
  static const File file = [] {
    // 0, 4 is the big-endian length of the four letters after it.
    amf::Bytes body = {0, 4, 'S', 'p', 't', 'O'};
    // High byte first: 20000 is 0x4E20, so 0, 0, 0x4E, 0x20 are appended.
    for (int shift = 24; shift >= 0; shift -= 8) body.push_back(static_cast<uint8_t>(kRecords >> shift));
    for (int i = 0; i < kRecords; ++i) Append(body, amf::Write3(Record(i)));
    File f;
    f.body_size = body.size();
    f.compressed = zlib::Deflate(body);
    f.outer = amf::Write3(amf::Value(std::make_shared<amf::Bytes>(f.compressed)));
    return f;
  }();
  return file;
}

void BM_RawInflate(benchmark::State& state) {
  const File& file = TheFile();
  for (auto _ : state) {
    amf::Bytes body = zlib::Inflate(file.compressed);
    benchmark::DoNotOptimize(body.data());
  }
  // Counts inflated bytes, not compressed ones, so the two benchmarks' rates compare directly.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.body_size));
}
BENCHMARK(BM_RawInflate)->Unit(benchmark::kMillisecond);

void BM_InflateAndDecodeRecords(benchmark::State& state) {
  const File& file = TheFile();
  for (auto _ : state) {
    amf::Value outer = amf::Read3(file.outer);
    amf::Bytes body = zlib::Inflate(*outer.AsByteArray());
    // Skips the length and the letters: 2 + 4 puts pos at 6, the first byte of the count.
    size_t pos = 2 + (size_t{body[0]} << 8 | body[1]);
    uint32_t count = uint32_t{body[pos]} << 24 | uint32_t{body[pos + 1]} << 16 | uint32_t{body[pos + 2]} << 8 |
                     body[pos + 3];
    pos += 4;
    for (uint32_t i = 0; i < count; ++i) {
      size_t used = 0;
      // Records follow each other with no length between them, so the next one is found only from
      // the bytes Read3 reports as used.
      amf::Value record = amf::Read3(std::span(body).subspan(pos), &used);
      benchmark::DoNotOptimize(record);
      pos += used;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.body_size));
  state.counters["records/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kRecords,
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_InflateAndDecodeRecords)->Unit(benchmark::kMillisecond);

}  // namespace
