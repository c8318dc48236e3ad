# The two commands a newcomer needs: `make run` plays the game, `make test` runs every test.
JOBS ?= $(shell nproc)
ARGS ?=
# ccache (when installed) shares compiles between clones of the tree: paths are taken relative
# to the clone.
export CCACHE_BASEDIR ?= $(CURDIR)
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
                UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

.PHONY: run test bench soak story deps build debug asan fuzz format format-check clean

deps:
	@bash scripts/deps.sh

build: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target game

run: build
	@bash scripts/run.sh build/release/src/app/drovan $(ARGS)

# A plain GCC tree for day-to-day work; `make test` does not build it.
debug: deps
	cmake --preset debug >/dev/null
	cmake --build --preset debug -j $(JOBS)

# The test tree: clang with the address and UB sanitizers, holding the tests and the fuzz targets.
asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)

fuzz: asan
	@bash scripts/fuzz.sh build/asan

test: asan
	$(SANITIZER_ENV) ctest --preset asan
	@bash scripts/fuzz.sh build/asan
	@bash scripts/format.sh --check

bench: build
	cmake --build --preset release -j $(JOBS)
	@bash scripts/bench.sh build/release

# The self-playing bot over many seeds for a long time (SEEDS, FRAMES to change them).
soak: build
	@bash scripts/soak.sh build/release/src/app/drovan $(or $(SEEDS),8) $(or $(FRAMES),200000)

# The bot plays the story from a new game to its end, headless (SEEDS, FRAMES to change them;
# odd seeds take the phone paths).
story: build
	@bash scripts/story.sh build/release/src/app/drovan $(or $(FRAMES),3000000) $(or $(SEEDS),1)

format:
	@bash scripts/format.sh

format-check:
	@bash scripts/format.sh --check

clean:
	rm -rf build
