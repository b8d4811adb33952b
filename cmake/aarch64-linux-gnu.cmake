# Cross-builds for 64-bit ARM Linux with Debian's g++-aarch64-linux-gnu, against the :arm64 packages of the
# libraries, which multiarch installs beside the native ones. scripts/test-arm uses it.

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# Libraries and package files are then looked for in lib/aarch64-linux-gnu, never in the native folders.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# Test programs run, and list their tests, under user-mode emulation. `-L /` takes the multiarch loader
# of libc6:arm64: the cross toolchain's own loader hangs at the first thread. QEMU_CPU picks the CPU.
find_program(QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${QEMU_AARCH64} -L /)
