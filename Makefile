# Front door: make play, make test, make asan-test.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
CLANG_BUILD ?= build-clang
FUZZ_SECONDS ?= 20

.PHONY: deps build play test asan-test fuzz-test clang-golden package package-test bench balance format clean

deps:
	@bash scripts/install-deps.sh

build: deps
	@echo "== building the game, the tests and the tools in $(BUILD)/ ($(JOBS) jobs: several minutes the first time, seconds after)"
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j$(JOBS)

play: build
	./$(BUILD)/zorvat

test: build
	@echo "== running the tests (ctest: about a minute on 2 cores)"
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)
	@$(MAKE) --no-print-directory fuzz-test
	@$(MAKE) --no-print-directory package-test
	@$(MAKE) --no-print-directory clang-golden

# The kept bot matches (tests/golden) played by a clang build: the same checksums, wave by
# wave, as the g++ builds (floating-point contraction is off for every compiler).
clang-golden: deps
	@echo "== building the game with clang in $(CLANG_BUILD)/ and replaying the kept bot matches (a few minutes the first time)"
	@cmake -S . -B $(CLANG_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DZORVAT_WERROR=OFF >/dev/null
	@cmake --build $(CLANG_BUILD) -j$(JOBS) --target zorvat
	bash scripts/golden-checksums.sh --check $(CLANG_BUILD)/zorvat

# The map loader, the script parser, the replay reader, the command layer and the server's
# replay uploads under libFuzzer (clang, ASan, UBSan), each for FUZZ_SECONDS, seeded with the
# shipped maps and scripts and the seeds of fuzz/seeds and tests/replays.
fuzz-test: deps
	@echo "== building the fuzzers with clang and sanitizers in $(FUZZ_BUILD)/ (about 3 minutes the first time)"
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DZORVAT_FUZZ=ON -DZORVAT_SANITIZE=ON -DZORVAT_WERROR=OFF \
		-DZORVAT_FUZZ_SECONDS=$(FUZZ_SECONDS) >/dev/null
	@cmake --build $(FUZZ_BUILD) -j$(JOBS) --target zorvat_fuzz_map zorvat_fuzz_script \
		zorvat_fuzz_replay zorvat_fuzz_command zorvat_fuzz_upload
	@echo "== fuzzing the readers and the command layer, $(FUZZ_SECONDS) s each, two at a time"
	cd $(FUZZ_BUILD) && ctest --output-on-failure -L fuzz -j2

# The Debian packages of the game and the server: $(BUILD)/packages/*.deb
package: build
	cd $(BUILD) && cpack -G DEB

package-test: build
	@echo "== building the Debian packages, installing them into a throw-away root, lintian (about a minute)"
	@bash scripts/package-test.sh $(BUILD)

asan-test: deps
	@echo "== building and running the tests under AddressSanitizer and UBSan in $(ASAN_BUILD)/ (several minutes the first time)"
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DZORVAT_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j$(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j$(JOBS)

bench: build
	./$(BUILD)/zorvat_bench
	bash scripts/leaderboard-bench.sh $(BUILD)
	bash scripts/verify-bench.sh $(BUILD)
	bash scripts/startup-bench.sh ./$(BUILD)/zorvat

# The bot over every map, mode and difficulty: build/balance/balance.md, .csv and lives.svg
balance: build
	./$(BUILD)/zorvat-balance --zorvat ./$(BUILD)/zorvat --out $(BUILD)/balance

format:
	@find app engine game tests tools bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(CLANG_BUILD)
