# Two commands set everything up: `make run` and `make test`.
JOBS ?= $(shell nproc)
DEV := build/dev
REL := build/release

.PHONY: deps run test bench build-dev build-release format clean

deps:
	@bash scripts/install-deps.sh

$(DEV)/build.ninja: | deps
	cmake --preset dev

$(REL)/build.ninja: | deps
	cmake --preset release

build-dev: deps $(DEV)/build.ninja
	cmake --build $(DEV) -j $(JOBS)

build-release: deps $(REL)/build.ninja
	cmake --build $(REL) -j $(JOBS)

run: build-release
	$(REL)/app/hexpop $(ARGS)

test: build-dev
	cd $(DEV) && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ctest --output-on-failure -j $(JOBS)

bench: build-release
	@for b in $(REL)/bench/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
