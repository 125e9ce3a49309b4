.PHONY: play test

play:
	bash scripts/install-deps
	cmake --preset release
	cmake --build --preset release
	build/release/tolvanar $(ARGS)

test:
	bash scripts/install-deps
	cmake --preset dev
	cmake --build --preset dev
	ctest --test-dir build/dev --output-on-failure --no-tests=error --parallel $(shell nproc)
