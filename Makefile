# The two entry points: `make run` (the simulator on the shipped example) and `make test`;
# `make check` (format and layers, no build) runs before the tests in CI.
JOBS ?= $(shell nproc)
BUILD_TEST ?= build/test
BUILD_RUN ?= build/run
BUILD_THREAD ?= build/thread
BUILD_BENCH ?= build/rel
# The run build is optimised; a warning only its optimiser gives is shown in its log and does not
# stop the player's `make run` (the test build, which CI builds, stops at every warning).
RUN_CONFIG ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVM_WARNINGS_AS_ERRORS=OFF
TEST_CONFIG = -DCMAKE_BUILD_TYPE=Debug -DVM_SANITIZE=ON
# CI builds once: there `make run` builds the simulator in the sanitized test build and plays it,
# and `make test` builds the rest of that build.
# CI replays the kept fuzz inputs through the clang build of the targets (.ci/run), which it builds
# anyway to see clang's warnings: a second build of every target here would only cost its time.
# CI's reports need function names and lines (the sanitizers' stack traces), not the variables a
# debugger shows: -g1 has both and compiles faster than -g.
ifeq ($(CI),true)
BUILD_RUN = $(BUILD_TEST)
TEST_CONFIG += -DVM_FUZZ_REPLAY=OFF -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1
RUN_CONFIG = $(TEST_CONFIG)
endif
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/lsan.supp
# The system's interpreter: a version manager's shim in PATH can take seconds to start.
PYTHON ?= $(firstword $(wildcard /usr/bin/python3) python3)

.PHONY: setup check run test build-test build-run build-thread test-thread bench clean

setup:
	@bash scripts/setup.sh

# Every check runs even when an earlier one fails, so that one run shows all there is to fix.
check: setup
	@status=0; \
	  bash scripts/check-format.sh || status=1; \
	  $(PYTHON) scripts/check-layers.py --self-test >/dev/null || status=1; \
	  $(PYTHON) scripts/check-layers.py || status=1; \
	  if [ $$status -ne 0 ]; then echo "check: failed (see above)" >&2; exit 1; fi; \
	  echo "check: format and layers are fine"

# The first build takes minutes: its progress shows on the error stream (one line on a terminal, a
# short line per step in a log), the compiler's messages go to build-run.log unless it fails, so
# that nothing buries the trace that follows.
build-run: setup
	@cmake -S . -B $(BUILD_RUN) -G Ninja $(RUN_CONFIG) >/dev/null
	@bash scripts/build-progress.sh $(BUILD_RUN)/build-run.log cmake --build $(BUILD_RUN) -j $(JOBS) --target vmhelper-sim

run: build-run
	@$(SANITIZER_ENV) bash scripts/run-example.sh $(BUILD_RUN)

build-test: setup
	@cmake -S . -B $(BUILD_TEST) -G Ninja $(TEST_CONFIG) >/dev/null
	@cmake --build $(BUILD_TEST) -j $(JOBS)

test: build-test
	@cd $(BUILD_TEST) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS)

# The suites under ThreadSanitizer: the races between the main queue, the global queues, the real
# threads of loopback requests and the loopback servers' handlers. Not part of CI (the address
# sanitizer is); run it after touching anything shared between threads. TSAN_OPTIONS adds to the
# defaults below. tsan.supp drops the reports of Pango's font threads alone (fontconfig on a stack);
# the entry tsan_suppressions holds it to reporting a race in a handler. Whole simulator sessions
# under the same build: scripts/tsan-sessions.sh (README, "The suites also run under ...").
build-thread: setup
	@cmake -S . -B $(BUILD_THREAD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVM_SANITIZE=thread >/dev/null
	@cmake --build $(BUILD_THREAD) -j $(JOBS)

test-thread: build-thread
	@cd $(BUILD_THREAD) && \
	  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$(CURDIR)/tsan.supp $(TSAN_OPTIONS)" \
	  ctest --output-on-failure -j $(JOBS)

# The benchmark in an optimised build of its own (timings of a sanitized build mean nothing).
bench: setup
	@cmake -S . -B $(BUILD_BENCH) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVM_BUILD_TESTS=OFF \
	  -DVM_WARNINGS_AS_ERRORS=OFF >/dev/null
	@cmake --build $(BUILD_BENCH) -j $(JOBS) --target vmhelper-bench
	@echo "bench: built $(BUILD_BENCH)/bench/vmhelper-bench (README, \"Measuring it\")"

clean:
	rm -rf build
