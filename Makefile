# carrun: the two commands of the quick start are `make run` and `make test`.
BUILD_DIR ?= build
BUILD_TYPE ?= Release
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BIN := $(BUILD_DIR)/app/carrun
# Exit code carrun uses when it cannot open a display.
NO_DISPLAY := 3
RUN_ARGS ?=

.PHONY: all deps configure build run test bench debug clean format install package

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
	  $(BIN) --headless --autopilot --seconds 60 --summary json; \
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

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR) build-debug
