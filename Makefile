# make run   builds the editor and starts it
# make test  builds everything and runs every test
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: deps configure build run test format check-format bench clean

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

# Every test of the normal build, then the core tests again under the sanitizers.
test: deps check-format
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTEGVALD_WERROR=ON
	cmake --build $(BUILD_DIR) -j $(JOBS)
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)
	cmake -S . -B $(BUILD_DIR)-sanitize -DCMAKE_BUILD_TYPE=Debug -DTEGVALD_WERROR=ON -DTEGVALD_SANITIZE=ON \
		-DTEGVALD_GUI=OFF -DTEGVALD_BENCH=OFF
	cmake --build $(BUILD_DIR)-sanitize -j $(JOBS) --target tegvald_core_tests
	cd $(BUILD_DIR)-sanitize && ctest --output-on-failure -j $(JOBS)

bench: build
	$(BUILD_DIR)/bench/tegvald_bench

format:
	git ls-files --cached --others --exclude-standard '*.cpp' '*.h' | xargs clang-format -i

check-format: deps
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

clean:
	rm -rf $(BUILD_DIR) $(BUILD_DIR)-sanitize
