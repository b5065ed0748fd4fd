# The two commands: `make run` plays the game, `make test` runs the tests. Both set up what is missing.
PRESET ?= release
JOBS ?= $(shell nproc)
BUILD := build/$(PRESET)
ARGS ?=
PREFIX ?= /usr/local

.PHONY: run test asan-test bench deps configure build install package clean

deps:
	@scripts/install-deps

configure: deps
	@[ -f $(BUILD)/build.ninja ] || cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Without a display it says so and plays a headless demo race on a fresh profile instead.
run: build
	@if [ -n "$${DISPLAY:-}$${WAYLAND_DISPLAY:-}" ]; then \
	  $(BUILD)/src/app/zarvek $(ARGS); \
	else \
	  echo "make run: no display here, so playing a headless demo race with the autoplay driver."; \
	  demo=$$(mktemp -d); \
	  $(BUILD)/src/app/zarvek --headless --prefs $$demo/prefs.sqlite --race street --win yes --autoplay perfect --report $(ARGS); \
	  rm -rf $$demo; \
	fi

test: build
	@ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure

asan-test:
	@$(MAKE) --no-print-directory test PRESET=asan

bench: build
	@scripts/run-benchmarks $(BUILD)

# The program, its data and fonts, the desktop entry, icons and metainfo under $(PREFIX)
# (stripped of debugging symbols; DESTDIR stages them elsewhere, as packagers do).
install: build
	@cmake --install $(BUILD) --prefix $(PREFIX) --strip

# A Debian package of the same files, in $(BUILD)/; its dependencies are the libraries the program links.
package: build
	@cd $(BUILD) && cpack -G DEB

clean:
	rm -rf build
