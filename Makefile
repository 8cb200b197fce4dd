# Quick start: `make run` starts the service program on its SQLite default, `make test` runs every test.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)

.PHONY: all deps configure build test bench run clean format

all: build

deps:
	@scripts/install-deps

$(BUILD_DIR)/build.ninja:
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

configure: deps $(BUILD_DIR)/build.ninja

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Test database servers: started for the run, stopped also when tests fail or the run is interrupted;
# the exit code is CTest's.
TEST_DB_DIR ?= $(abspath $(BUILD_DIR))/test-databases

test: build
	@scripts/test-databases start "$(TEST_DB_DIR)"
	@trap 'scripts/test-databases stop "$(TEST_DB_DIR)"' EXIT; trap 'exit 130' INT TERM; \
	. "$(TEST_DB_DIR)/env" && ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

# The benchmarks, with the test database servers started for the run.
bench: build
	@scripts/test-databases start "$(TEST_DB_DIR)"
	@trap 'scripts/test-databases stop "$(TEST_DB_DIR)"' EXIT; trap 'exit 130' INT TERM; \
	. "$(TEST_DB_DIR)/env" && $(BUILD_DIR)/bin/horasync_bench

run: build
	$(BUILD_DIR)/bin/horasyncsvc

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR)
