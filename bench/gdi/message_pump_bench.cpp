// The message pump runs after every program line: its cost when nothing waits.
#include <benchmark/benchmark.h>

#include "platform/user/user.h"

namespace {

using namespace zintar::platform;

void BM_PeekEmptyQueue(benchmark::State& st) {
  user::init(1024, 768);
  user::Message m;
  for (auto _ : st) benchmark::DoNotOptimize(user::peek_message(m));
  user::shutdown();
}
BENCHMARK(BM_PeekEmptyQueue);

}  // namespace
