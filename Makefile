# make run   builds the editor and starts it
# make test  builds everything and runs every test
# make fuzz  fuzzes the construction-file reader for FUZZ_SECONDS (make fuzz-ldraw: the LDraw import)
# make translations  brings the English texts (translations/tegvald_en.ts) in step with the sources
# make soak  drives the main form with SOAK_EVENTS random events from SOAK_SEED
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
SOAK_EVENTS ?= 1000000
SOAK_SEED ?= 1
PREFIX ?= /usr/local

.PHONY: deps configure build run test fuzz fuzz-ldraw soak format check-format bench install clean translations

deps:
	@scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Only the editor itself is built to start it.
run: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target tegvald
	$(BUILD_DIR)/src/gui/tegvald

# Every test of the normal build, then the whole suite again under the address and undefined-
# behaviour sanitizers (the benchmarks only in the normal build).
test: deps check-format
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTEGVALD_WERROR=ON
	cmake --build $(BUILD_DIR) -j $(JOBS)
	cmake -S . -B $(BUILD_DIR)-sanitize -DCMAKE_BUILD_TYPE=Debug -DTEGVALD_WERROR=ON -DTEGVALD_SANITIZE=ON -DTEGVALD_GUI=ON \
		-DTEGVALD_BENCH=OFF
	cmake --build $(BUILD_DIR)-sanitize -j $(JOBS)
	@# Both trees run their tests, also when the first has failures; the failures of both are
	@# listed again at the end.
	rm -f $(BUILD_DIR)/Testing/Temporary/LastTestsFailed.log $(BUILD_DIR)-sanitize/Testing/Temporary/LastTestsFailed.log
	status=0; \
	(cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)) || status=1; \
	(cd $(BUILD_DIR)-sanitize && ctest --output-on-failure -j $(JOBS)) || status=1; \
	for tree in $(BUILD_DIR) $(BUILD_DIR)-sanitize; do \
		failed=$$tree/Testing/Temporary/LastTestsFailed.log; \
		if [ $$status -ne 0 ] && [ -s $$failed ]; then echo "Failed in $$tree:"; cat $$failed; fi; \
	done; \
	exit $$status

# libFuzzer over a copy of the seed corpus, under the address and undefined-behaviour sanitizers.
# Inputs it finds new are kept in the copy for the next run; a crash or a mismatch is written to
# $(BUILD_DIR)-fuzz/findings/.
FUZZ_FLAGS = -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
fuzz:
	@scripts/install-deps.sh fuzz
	cmake -S . -B $(BUILD_DIR)-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
		-DCMAKE_CXX_FLAGS="$(FUZZ_FLAGS)" -DTEGVALD_FUZZ=ON -DTEGVALD_GUI=OFF -DTEGVALD_BENCH=OFF -DTEGVALD_WERROR=ON
	cmake --build $(BUILD_DIR)-fuzz -j $(JOBS) --target tegvald_construction_file_fuzz
	mkdir -p $(BUILD_DIR)-fuzz/corpus $(BUILD_DIR)-fuzz/findings
	cp -n tests/fuzz/corpus/* $(BUILD_DIR)-fuzz/corpus/
	$(BUILD_DIR)-fuzz/tests/tegvald_construction_file_fuzz -max_total_time=$(FUZZ_SECONDS) \
		-dict=tests/fuzz/construction_file.dict -artifact_prefix=$(BUILD_DIR)-fuzz/findings/ -print_final_stats=1 \
		$(BUILD_DIR)-fuzz/corpus

# The same for the LDraw import, over its own seed corpus.
fuzz-ldraw:
	@scripts/install-deps.sh fuzz
	cmake -S . -B $(BUILD_DIR)-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
		-DCMAKE_CXX_FLAGS="$(FUZZ_FLAGS)" -DTEGVALD_FUZZ=ON -DTEGVALD_GUI=OFF -DTEGVALD_BENCH=OFF -DTEGVALD_WERROR=ON
	cmake --build $(BUILD_DIR)-fuzz -j $(JOBS) --target tegvald_ldraw_import_fuzz
	mkdir -p $(BUILD_DIR)-fuzz/ldraw_corpus $(BUILD_DIR)-fuzz/findings
	cp -n tests/fuzz/ldraw_corpus/* $(BUILD_DIR)-fuzz/ldraw_corpus/
	$(BUILD_DIR)-fuzz/tests/tegvald_ldraw_import_fuzz -max_total_time=$(FUZZ_SECONDS) \
		-artifact_prefix=$(BUILD_DIR)-fuzz/findings/ -print_final_stats=1 $(BUILD_DIR)-fuzz/ldraw_corpus

# The random-event run of the core tests, made long; a fresh form every SOAK_RUN_EVENTS events.
soak: build
	SOAK_EVENTS=$(SOAK_EVENTS) SOAK_SEED=$(SOAK_SEED) $(BUILD_DIR)/tests/tegvald_core_tests \
		--gtest_filter='RandomEvents.*'

# make install [PREFIX=/usr/local] [DESTDIR=staging folder]
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)"

# Brings translations/*.ts up to date with the texts of the sources; the new texts are then
# translated in the .ts files (with Qt Linguist or by hand).
translations: configure
	cmake --build $(BUILD_DIR) --target update_translations

bench: build
	$(BUILD_DIR)/bench/tegvald_bench

format:
	git ls-files --cached --others --exclude-standard '*.cpp' '*.h' | xargs clang-format -i

check-format: deps
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

clean:
	rm -rf $(BUILD_DIR) $(BUILD_DIR)-sanitize $(BUILD_DIR)-fuzz
