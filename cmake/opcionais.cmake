# Checks, at configure time, that this compiler and machine have what each
# optional build needs, and turns the sanitizers on.
include(CheckCXXSourceCompiles)

# Stops the configure with `falta` unless a program `fonte` built with `flags`
# compiles and links; `resultado` caches the answer (and, set before, stands for it).
function(catalogo_exige_flags resultado flags fonte falta)
  list(JOIN flags " " CMAKE_REQUIRED_FLAGS)
  set(CMAKE_REQUIRED_LINK_OPTIONS ${flags})
  set(CMAKE_REQUIRED_QUIET ON)
  check_cxx_source_compiles("${fonte}" ${resultado})
  if(NOT ${resultado})
    message(FATAL_ERROR "${falta}")
  endif()
endfunction()

if((CATALOGO_SANITIZE OR CATALOGO_FUZZ) AND (MSVC OR NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang"))
  message(FATAL_ERROR "CATALOGO_SANITIZE and CATALOGO_FUZZ need GCC or Clang; this is "
                      "${CMAKE_CXX_COMPILER_ID}.")
endif()

if(CATALOGO_SANITIZE)
  set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  catalogo_exige_flags(CATALOGO_TEM_SANITIZERS "${sanitizers}" "int main() { return 0; }"
    "CATALOGO_SANITIZE: ${CMAKE_CXX_COMPILER} cannot build and link with -fsanitize=address,undefined; \
install its sanitizer runtimes.")
  add_compile_options(${sanitizers})
  add_link_options(${sanitizers})
endif()

if(CATALOGO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "CATALOGO_FUZZ needs clang's libFuzzer, and this build folder has "
                        "${CMAKE_CXX_COMPILER_ID}: configure a new folder with "
                        "-DCMAKE_CXX_COMPILER=clang++, as the fuzz preset does.")
  endif()
  catalogo_exige_flags(CATALOGO_TEM_LIBFUZZER "-fsanitize=fuzzer,address,undefined"
    "#include <cstddef>\n#include <cstdint>\nextern \"C\" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }"
    "CATALOGO_FUZZ: ${CMAKE_CXX_COMPILER} cannot link with -fsanitize=fuzzer; install clang's runtime \
(Debian: libclang-rt-dev).")
  # Everything is instrumented for coverage; only the fuzz target gets the
  # fuzzer's own main.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()

if(CATALOGO_MEMCHECK)
  if(NOT CATALOGO_TESTS)
    message(FATAL_ERROR "CATALOGO_MEMCHECK runs the dialogue tests: it needs CATALOGO_TESTS=ON.")
  endif()
  if(CMAKE_CROSSCOMPILING OR CATALOGO_SANITIZE OR CATALOGO_FUZZ)
    message(FATAL_ERROR "CATALOGO_MEMCHECK runs the program under valgrind: it needs a native "
                        "build without sanitizers.")
  endif()
  find_program(CATALOGO_VALGRIND valgrind)
  if(NOT CATALOGO_VALGRIND)
    message(FATAL_ERROR "CATALOGO_MEMCHECK needs valgrind (Debian: valgrind).")
  endif()
endif()

if(CATALOGO_STATIC)
  if(MSVC)
    set(CATALOGO_LIGA_ESTATICO OFF)
  endif()
  catalogo_exige_flags(CATALOGO_LIGA_ESTATICO -static "int main() { return 0; }" "CATALOGO_STATIC: \
${CMAKE_CXX_COMPILER} cannot link a program with -static here; install the static C and C++ libraries \
(Debian: libc6-dev, libstdc++-dev).")
endif()

if(CATALOGO_BENCH AND WIN32)
  message(FATAL_ERROR "CATALOGO_BENCH measures whole processes with POSIX calls; build it on Linux.")
elseif(CATALOGO_BENCH)
  find_package(benchmark QUIET)
  if(NOT benchmark_FOUND)
    message(FATAL_ERROR "CATALOGO_BENCH needs Google Benchmark (Debian: libbenchmark-dev).")
  endif()
endif()
