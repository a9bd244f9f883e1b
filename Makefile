# Front door: make play, make test, make asan-test.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 20

.PHONY: deps build play test asan-test fuzz-test bench balance format clean

deps:
	@bash scripts/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j$(JOBS)

play: build
	./$(BUILD)/zorvat

test: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)
	@$(MAKE) --no-print-directory fuzz-test

# The map loader, the script parser and the server's replay uploads under libFuzzer (clang,
# ASan, UBSan), each for FUZZ_SECONDS, seeded with the shipped maps, scripts and replays.
fuzz-test: deps
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DZORVAT_FUZZ=ON -DZORVAT_SANITIZE=ON -DZORVAT_WERROR=OFF \
		-DZORVAT_FUZZ_SECONDS=$(FUZZ_SECONDS) >/dev/null
	@cmake --build $(FUZZ_BUILD) -j$(JOBS) --target zorvat_fuzz_map zorvat_fuzz_script zorvat_fuzz_upload
	cd $(FUZZ_BUILD) && ctest --output-on-failure -L fuzz -j2

asan-test: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DZORVAT_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j$(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j$(JOBS)

bench: build
	./$(BUILD)/zorvat_bench
	bash scripts/leaderboard-bench.sh $(BUILD)
	bash scripts/verify-bench.sh $(BUILD)

# The bot over every map, mode and difficulty: build/balance/balance.md, .csv and lives.svg
balance: build
	./$(BUILD)/zorvat-balance --zorvat ./$(BUILD)/zorvat --out $(BUILD)/balance

format:
	@find app engine game tests tools bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
