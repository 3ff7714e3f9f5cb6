# carrun: the two commands of the quick start are `make run` and `make test`.
BUILD_DIR ?= build
BUILD_TYPE ?= Release
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BIN := $(BUILD_DIR)/app/carrun
# Exit code carrun uses when it cannot open a display.
NO_DISPLAY := 3
RUN_ARGS ?=
# Game seconds of the headless run `make run` falls back to (never unlimited).
RUN_SECONDS ?= 60

.PHONY: all deps configure build run test bench debug clean format format-check install package sanitize fuzz promo-demo

all: build

deps:
	@scripts/install-deps

$(BUILD_DIR)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

configure: deps $(BUILD_DIR)/CMakeCache.txt

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@$(BIN) $(RUN_ARGS); rc=$$?; \
	if [ $$rc -eq $(NO_DISPLAY) ]; then \
	  echo "carrun: falling back to a headless autopilot run"; \
	  secs=$(RUN_SECONDS); [ "$$secs" != 0 ] || secs=60; \
	  $(BIN) --headless --autopilot --seconds $$secs --summary json; \
	else exit $$rc; fi

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD_DIR)/bench/bench_*; do \
	  [ -x "$$b" ] || continue; echo "== $$b"; \
	  case "$$b" in *desktop*) \
	    if [ -z "$$DISPLAY" ]; then xvfb-run -a -s "-screen 0 1280x720x24" "$$b"; else "$$b"; fi ;; \
	  *) "$$b" --benchmark_min_time=0.2 ;; esac; done

# make install PREFIX=/some/where (default /usr/local); DESTDIR works too.
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# A .deb of the game in $(BUILD_DIR)/.
package: build
	cd $(BUILD_DIR) && cpack -G DEB

debug:
	$(MAKE) build BUILD_DIR=build-debug BUILD_TYPE=Debug

# The whole test suite built with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer. Leaks inside system libraries are suppressed by
# name in tools/sanitizers/lsan.supp; our own never are (tools/sanitizers/preload
# says why the X and GL libraries are loaded up front). install.prefix is left
# out: it checks that the installed release binary holds no build paths, which
# sanitizer metadata always does; `make test` runs it on the release build.
SAN_DIR ?= build-asan
SAN_ENV := ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/tools/sanitizers/lsan.supp:print_suppressions=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LD_PRELOAD="$$($(CURDIR)/tools/sanitizers/preload)"
sanitize: deps
	cmake -S . -B $(SAN_DIR) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCARRUN_SANITIZE=ON -DCARRUN_BUILD_BENCH=ON
	cmake --build $(SAN_DIR) -j $(JOBS)
	cd $(SAN_DIR) && $(SAN_ENV) ctest --output-on-failure -j $(JOBS) -E '^install\.prefix$$'

# The game against a local promotion server with the sample catalogue, on a
# data folder of its own: the icons on the menu and the full-screen ad.
PROMO_PORT ?= 8321
promo-demo: build
	@$(BUILD_DIR)/tools/promo-server/carrun-promo-server --dir $(BUILD_DIR)/promo-sample \
	  --port $(PROMO_PORT) & srv=$$!; trap 'kill $$srv 2>/dev/null' EXIT INT TERM; sleep 0.5; \
	$(BIN) --promo-url http://127.0.0.1:$(PROMO_PORT) --data-dir $(BUILD_DIR)/promo-demo $(RUN_ARGS)

# Every libFuzzer target in fuzz/, each for FUZZ_SECONDS from its seed corpus.
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 30
fuzz: deps
	cmake -S . -B $(FUZZ_DIR) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCARRUN_BUILD_FUZZ=ON -DCARRUN_BUILD_TESTS=OFF \
	  -DCARRUN_BUILD_BENCH=OFF -DCARRUN_BUILD_DESKTOP=OFF
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target carrun_fuzzers
	tools/run-fuzzers $(FUZZ_DIR)/fuzz $(FUZZ_SECONDS)

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

# Fails, naming each place, where a source file differs from the checked-in style.
format-check: deps
	git ls-files '*.h' '*.cpp' | xargs clang-format --dry-run -Werror

clean:
	rm -rf $(BUILD_DIR) build-debug $(SAN_DIR) $(FUZZ_DIR)
