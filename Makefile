# Two commands set everything up: `make run` and `make test`.
JOBS ?= $(shell nproc)
DEV := build/dev
REL := build/release
FUZZ := build/fuzz

.PHONY: deps run test fuzz fuzz-long bench build-dev build-release format format-check tidy clean

deps:
	@bash scripts/install-deps.sh

$(DEV)/build.ninja: | deps
	cmake --preset dev

$(REL)/build.ninja: | deps
	cmake --preset release

$(FUZZ)/build.ninja: | deps
	cmake --preset fuzz

build-dev: deps $(DEV)/build.ninja
	cmake --build $(DEV) -j $(JOBS)

build-release: deps $(REL)/build.ninja
	cmake --build $(REL) -j $(JOBS)

# Only the game and the sandbox it talks to: tests and benchmarks wait for `make test`/`make bench`.
run: deps $(REL)/build.ninja
	cmake --build $(REL) -j $(JOBS) --target hexpop hexpop-sandbox
	@bash scripts/run-game.sh $(REL) $(ARGS)

# The fuzz targets run first for a fixed number of inputs, so the suite's summary ends the output.
test: build-dev fuzz
	cd $(DEV) && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ctest --output-on-failure -j $(JOBS)

FUZZ_TARGETS := GameServer PayCenter Request
FUZZ_SECONDS ?= 600

fuzz: deps $(FUZZ)/build.ninja
	cmake --build $(FUZZ) -j $(JOBS) $(addprefix --target fuzz_,$(FUZZ_TARGETS))
	cd $(FUZZ) && ctest --output-on-failure -R '^fuzz_(GameServer|PayCenter|Request)$$'

# Every target for FUZZ_SECONDS each; what they find stays in $(FUZZ)/tests/fuzz/*_work.
fuzz-long: deps $(FUZZ)/build.ninja
	cmake --build $(FUZZ) -j $(JOBS) $(addprefix --target fuzz_,$(FUZZ_TARGETS))
	@bash scripts/fuzz-long.sh $(FUZZ) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

bench: build-release
	@for b in $(REL)/bench/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

# Fails, naming each file and line, where the sources differ from .clang-format (CI runs it).
format-check: deps
	@git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

# The naming of data members (.clang-tidy), on a compile database of its own: clang without
# precompiled headers, configured only. Not run by CI (minutes on the whole tree); TIDY_FILES
# (patterns of paths) narrows it.
TIDY := build/tidy
tidy: deps
	@cmake -S . -B $(TIDY) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang \
	  -DCMAKE_CXX_COMPILER=clang++ -DHEXPOP_PCH=OFF -DHEXPOP_BENCH=OFF >/dev/null
	@run-clang-tidy -quiet -p $(TIDY) -j $(JOBS) -extra-arg=-Wno-error $(TIDY_FILES) \
	  >$(TIDY)/tidy.log 2>&1; status=$$?; \
	  sed 's/\x1b\[[0-9;]*m//g' $(TIDY)/tidy.log | grep -E ': (error|warning): ' | sort -u; \
	  exit $$status

clean:
	rm -rf build
