# The two commands: `make play` and `make test`. Everything else here serves them.
JOBS ?= $(shell nproc)
ARGS ?=
# Builds show their progress and errors, not every directory the inner makes walk through.
MAKEFLAGS += --no-print-directory

FUZZ_SECONDS ?= 180

.PHONY: play test deps build-release build-asan build-clang dev clean bench bench-compare fuzz web test-web assets bake

deps:
	@bash scripts/install-deps.sh

build-release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target gloam

build-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)

# The clang build: the same sources must compile warning-free with clang too.
build-clang: deps
	@cmake --preset clang >/dev/null
	@cmake --build --preset clang -j $(JOBS)

play: build-release
	@./build/release/app/gloam $(ARGS)

# The baked light of the shipped scenes (content/scenes/NAME.light/, committed), by the release
# build's baker; the same files on any machine and any number of threads.
BAKE_SCENES ?= gameScene
bake: build-release
	@for scene in $(BAKE_SCENES); do ./build/release/app/gloam bake $$scene -j $(JOBS) || exit 1; done

test: build-asan build-clang
	ctest --preset asan -j $(JOBS)

# Every benchmark's figures (release build; see bench/run_all.sh), and house-bench side by side
# with the reference build of ../shared/bench/peers/ (bench/compare.sh).
bench: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)
	@bash bench/run_all.sh

bench-compare: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target bench_house_bench
	@bash bench/compare.sh

dev: deps
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev -j $(JOBS)

# Builds the readers' libFuzzer targets with clang in build/fuzz and runs each for FUZZ_SECONDS.
fuzz: deps
	@cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
	  -DGLOAM_FUZZ=ON -DGLOAM_TESTS=OFF >/dev/null
	@cmake --build build/fuzz -j $(JOBS) --target fuzz_targets
	@bash fuzz/run.sh build/fuzz $(FUZZ_SECONDS)

# The browser build in build/web/ (index.html, .js, .wasm, packed content), and its test in
# headless chromium. Their own packages come from scripts/install-web-deps.sh.
web: deps
	@bash scripts/install-web-deps.sh
	@cmake --preset web >/dev/null
	@cmake --build --preset web -j $(JOBS) --target gloam

test-web: web
	@/usr/bin/python3 tests/web/browser_playtest.py build/web

# The models of content/models/, rebuilt from their scripts in assets/ by Debian's Blender, which
# scripts/install-asset-deps.sh installs; the outputs are committed, so nothing else needs Blender.
assets:
	@bash scripts/install-asset-deps.sh
	@bash scripts/build-assets.sh

clean:
	rm -rf build
