# Front door: make play, make test, make asan-test.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan

.PHONY: deps build play test asan-test bench balance format clean

deps:
	@bash scripts/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j$(JOBS)

play: build
	./$(BUILD)/zorvat

test: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

asan-test: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DZORVAT_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j$(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j$(JOBS)

bench: build
	./$(BUILD)/zorvat_bench

# The bot over every map, mode and difficulty: build/balance/balance.md, .csv and lives.svg
balance: build
	./$(BUILD)/zorvat-balance --zorvat ./$(BUILD)/zorvat --out $(BUILD)/balance

format:
	@find app engine game tests tools bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
