# The Debian packages the project needs, sourced by the scripts that set it
# up: to build and run the programs, and in addition for the test suite and
# the benchmarks (the tests that drive the real window run under Xvfb, with
# input sent by xdotool; a benchmark clicks there through libXtst).
# shellcheck shell=bash disable=SC2034
tarvo_program_packages=(g++ make cmake ninja-build pkg-config libsdl2-dev libpng-dev zlib1g-dev)
tarvo_test_packages=(libgtest-dev libgmock-dev libbenchmark-dev libxtst-dev xvfb xauth xdotool)
