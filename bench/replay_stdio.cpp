// Baseline: replays a recorded session's units (unidades.h) through C stdio,
// the thinnest path that standard C++ offers: each write with one fwrite
// and one fflush to an unbuffered stdout, as the program's own buffer hands
// them over; each run of input consumed with fgets, a line at a time, and
// getc for a last part without an end of line. What is written is filler of
// the recorded lengths: the cost of a write does not depend on its bytes.
//
// usage: bench_replay_stdio UNITS < SESSION

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "unidades.h"

int main(int argc, char** argv) {
  std::vector<std::int32_t> unidades;
  if (argc != 2 || !leUnidades(argv[1], unidades)) return 2;
  const std::vector<char> enchimento(maiorEscrita(unidades), '.');
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  char linha[4096];
  for (const std::int32_t u : unidades) {
    if (u > 0) {
      const auto n = static_cast<std::size_t>(u);
      if (std::fwrite(enchimento.data(), 1, n, stdout) != n || std::fflush(stdout) != 0) return 1;
      continue;
    }
    for (std::size_t falta = static_cast<std::size_t>(-u); falta > 0;) {
      if (falta == 1) {
        if (std::getc(stdin) == EOF) return 1;
        break;
      }
      const int cabe = static_cast<int>(falta + 1 < sizeof linha ? falta + 1 : sizeof linha);
      if (std::fgets(linha, cabe, stdin) == nullptr) return 1;
      falta -= std::strlen(linha);
    }
  }
  return 0;
}
