# The two commands: `make play` and `make test`. Everything else here serves them.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: play test deps build-release build-asan dev clean bench bench-compare

deps:
	@bash scripts/install-deps.sh

build-release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target gloam

build-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)

play: build-release
	./build/release/app/gloam $(ARGS)

test: build-asan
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

clean:
	rm -rf build
