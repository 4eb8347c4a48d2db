// Preloaded into the program (LD_PRELOAD) by a failure case: a setvbuf that
// refuses every request, so that C's standard output keeps its own buffer,
// as a C library may leave it.
#include <cstddef>

extern "C" int setvbuf(void* /*stream*/, char* /*buffer*/, int /*mode*/, std::size_t /*size*/) {
  return -1;  // EOF: the request is not honoured
}
