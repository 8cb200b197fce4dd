# Quick start: `make run` starts the service program on its SQLite default, `make test` runs every test.
BUILD_DIR ?= build
# Release: optimised without debug information, which keeps the many statically linked test programs small on
# disk (configure RelWithDebInfo by hand for debugging).
BUILD_TYPE ?= Release
JOBS ?= $(shell nproc)

.PHONY: all deps configure build test soak bench fuzz test-sanitize run clean format format-check screenshots

all: build

deps:
	@scripts/install-deps

$(BUILD_DIR)/build.ninja:
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

configure: deps $(BUILD_DIR)/build.ninja

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The gallery of the desktop library: every window and control rendered offscreen with fixed data into
# $(BUILD_DIR)/screenshots/<name>.png.
screenshots: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target screenshots

# Test database servers: started for the run, stopped also when tests fail or the run is interrupted;
# the exit code is CTest's. A test that runs longer than five minutes counts as failed (the longest take seconds).
TEST_DB_DIR ?= $(abspath $(BUILD_DIR))/test-databases

test: build format-check
	@scripts/test-databases start "$(TEST_DB_DIR)"
	@trap 'scripts/test-databases stop "$(TEST_DB_DIR)"' EXIT; trap 'exit 130' INT TERM; \
	. "$(TEST_DB_DIR)/env" && ctest --test-dir $(BUILD_DIR) --output-on-failure --timeout 300 -j $(JOBS)

# The load and fault tests of the server (label "soak"), each load running SOAK_SECONDS instead of a few seconds,
# with the test database servers started for the run.
SOAK_SECONDS ?= 60

soak: build
	@scripts/test-databases start "$(TEST_DB_DIR)"
	@trap 'scripts/test-databases stop "$(TEST_DB_DIR)"' EXIT; trap 'exit 130' INT TERM; \
	. "$(TEST_DB_DIR)/env" && HL_SOAK_SECONDS=$(SOAK_SECONDS) \
	  ctest --test-dir $(BUILD_DIR) -L soak --output-on-failure -j $(JOBS)

# The benchmarks, with the test database servers started for the run: the microbenchmarks, then the HTTP load
# benchmark (BENCH_SECONDS per load run; its figures go to bench/results/latest.json).
BENCH_SECONDS ?= 5

bench: build
	@scripts/test-databases start "$(TEST_DB_DIR)"
	@trap 'scripts/test-databases stop "$(TEST_DB_DIR)"' EXIT; trap 'exit 130' INT TERM; \
	. "$(TEST_DB_DIR)/env" && $(BUILD_DIR)/bin/horasync_bench && \
	BENCH_SECONDS=$(BENCH_SECONDS) $(BUILD_DIR)/bin/horasync_loadbench bench/results

# Fuzzing: a clang build with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer in FUZZ_BUILD_DIR; each
# fuzz target runs FUZZ_SECONDS on its seed inputs (fuzz/corpus/<target>/, the inputs it finds kept in the build
# dir). The run stops at the first crash (or an input that takes longer than 25 s); the input that caused it is
# left in FUZZ_BUILD_DIR/crashes/. The leaks that system libraries keep to the end (tests/support/lsan.supp) are no
# findings. A target's own settings and flags, where it needs any, are in fuzz/<target>.options.
# Debian 12's clang 19 (its default clang 14 cannot instrument the server's coroutines and qpdf's headers).
FUZZ_CXX ?= clang++-19
FUZZ_BUILD_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := $(basename $(notdir $(wildcard fuzz/fuzz_*.cpp)))
SANITIZE_FLAGS := -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer
# With debug information, so that a finding's stack names files and lines (clang 19's symbolizer reads it).
SANITIZE_BUILD_TYPE ?= RelWithDebInfo
SYMBOLIZER ?= /usr/lib/llvm-19/bin/llvm-symbolizer

fuzz: deps
	cmake -S . -B $(FUZZ_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(SANITIZE_BUILD_TYPE) -DCMAKE_CXX_COMPILER=$(FUZZ_CXX) \
	  -DHL_FUZZ=ON -DHL_STRICT_WARNINGS=OFF -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link $(SANITIZE_FLAGS)"
	cmake --build $(FUZZ_BUILD_DIR) --target hl_fuzz -j $(JOBS)
	@mkdir -p $(FUZZ_BUILD_DIR)/crashes
	@for target in $(FUZZ_TARGETS); do \
	  echo "== $$target: $(FUZZ_SECONDS) s"; \
	  mkdir -p $(FUZZ_BUILD_DIR)/corpus/$$target; \
	  options=fuzz/$$target.options; \
	  settings=$$( [ -f $$options ] && grep -E '^[A-Z_]+=' $$options || true); \
	  flags=$$( [ -f $$options ] && grep -E '^-' $$options || true); \
	  env ASAN_SYMBOLIZER_PATH=$(SYMBOLIZER) \
	    LSAN_OPTIONS=suppressions=$(abspath tests/support/lsan.supp):print_suppressions=0 $$settings \
	    $(FUZZ_BUILD_DIR)/fuzz/$$target -max_total_time=$(FUZZ_SECONDS) -timeout=25 -print_final_stats=1 $$flags \
	    -artifact_prefix=$(FUZZ_BUILD_DIR)/crashes/$$target- \
	    $(FUZZ_BUILD_DIR)/corpus/$$target fuzz/corpus/$$target || exit 1; \
	done

# The unit, SQLite and widget tests (labels "unit", "sqlite" and "ui"; the widgets on Qt's offscreen platform) built
# with g++ and AddressSanitizer and UndefinedBehaviorSanitizer in SANITIZE_BUILD_DIR; the first finding fails its
# test. The project's libraries are shared objects there: each of the many test programs linking them whole, with
# debug information and the sanitizers' runtime, would take many gigabytes. Only those tests' programs are built.
# Leaks of system libraries that are not the program's are listed in tests/support/lsan.supp. SANITIZE_LABELS
# chooses fewer (SANITIZE_LABELS=unit runs the unit tests alone).
SANITIZE_BUILD_DIR ?= build-sanitize
SANITIZE_LABELS ?= unit|sqlite|ui

test-sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(SANITIZE_BUILD_TYPE) -DCMAKE_CXX_COMPILER=g++ \
	  -DHL_STRICT_WARNINGS=OFF -DHL_SHARED_LIBS=ON -DCMAKE_CXX_FLAGS="$(SANITIZE_FLAGS)"
	cmake --build $(SANITIZE_BUILD_DIR) --target $(if $(filter unit,$(SANITIZE_LABELS)),hl_unit_tests,hl_sanitize_tests) -j $(JOBS)
	QT_QPA_PLATFORM=offscreen ASAN_SYMBOLIZER_PATH=$(SYMBOLIZER) UBSAN_OPTIONS=print_stacktrace=1 \
	  LSAN_OPTIONS=suppressions=$(abspath tests/support/lsan.supp):print_suppressions=0 \
	  ctest --test-dir $(SANITIZE_BUILD_DIR) -L '^($(SANITIZE_LABELS))$$' -LE soak --output-on-failure --timeout 600 \
	  -j $(JOBS)

# The service program in the foreground until Ctrl+C. Its program folder is $(BUILD_DIR)/bin: the first run
# creates horasync.ini and the SQLite database horasync.sqlite there.
run: build
	$(BUILD_DIR)/bin/horasyncsvc

# The repository's .clang-format decides the layout of every C++ file: `make format` applies it, `make test`
# checks it before the tests (format-check names every file that would change and fails).
format: deps
	git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format -i

format-check: deps
	@git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

clean:
	rm -rf $(BUILD_DIR)
