# The two commands a newcomer needs: `make run` plays the game, `make test` runs every test.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: run test bench deps build debug asan fuzz format format-check clean

deps:
	@bash scripts/deps.sh

build: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target drovan drovan-save

run: build
	@bash scripts/run.sh build/release/src/app/drovan $(ARGS)

debug: deps
	cmake --preset debug >/dev/null
	cmake --build --preset debug -j $(JOBS)

asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)

fuzz: deps
	@if [ -f fuzz/CMakeLists.txt ]; then \
	  cmake --preset fuzz >/dev/null && cmake --build --preset fuzz -j $(JOBS) && bash scripts/fuzz.sh build/fuzz; \
	fi

test: debug asan
	ctest --preset debug
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --preset asan
	$(MAKE) --no-print-directory fuzz
	@bash scripts/format.sh --check

bench: build
	cmake --build --preset release -j $(JOBS)
	@bash scripts/bench.sh build/release

format:
	@bash scripts/format.sh

format-check:
	@bash scripts/format.sh --check

clean:
	rm -rf build
