// Baseline: replays a recorded session's units (unidades.h) with the system
// calls alone: each write with one write(2); the input read with read(2)
// into a buffer of 4096 bytes, as C stdio reads a file, and each run of it
// consumed from there. Nothing can do less: the floor under every library.
// What is written is filler of the recorded lengths.
//
// usage: bench_replay_posix UNITS < SESSION

#include <unistd.h>

#include <cstdint>
#include <vector>

#include "unidades.h"

int main(int argc, char** argv) {
  std::vector<std::int32_t> unidades;
  if (argc != 2 || !leUnidades(argv[1], unidades)) return 2;
  const std::vector<char> enchimento(maiorEscrita(unidades), '.');
  char entrada[4096];
  ssize_t guardados = 0;
  for (const std::int32_t u : unidades) {
    if (u > 0) {
      if (write(1, enchimento.data(), static_cast<size_t>(u)) != u) return 1;
      continue;
    }
    for (ssize_t falta = -u; falta > 0;) {
      if (guardados == 0 && (guardados = read(0, entrada, sizeof entrada)) <= 0) return 1;
      const ssize_t tirados = falta < guardados ? falta : guardados;
      guardados -= tirados;
      falta -= tirados;
    }
  }
  return 0;
}
