// Work that can run long inside one program line (copying a file, skipping the rest of an
// endless line, rendering a huge text) asks now and then whether the run is to stop, so
// that --timeout reaches it between two program lines. A command that is told to stop ends
// early and quietly; the interpreter's next look at the clock ends the run.
#pragma once

namespace zintar::platform {

// True once the run should stop: by default, once a headless run has outlived --timeout.
bool stop_requested();
// Installs another check (nullptr: back to the default), e.g. one that also sees Ctrl+Break.
void set_stop_check(bool (*check)());

// While one is alive, stop_requested() is false: for drawing that was put off, which the
// program asked for before it was told to stop and which must come out whole.
class StopHold {
 public:
  StopHold();
  ~StopHold();
  StopHold(const StopHold&) = delete;
  StopHold& operator=(const StopHold&) = delete;
};

}  // namespace zintar::platform
