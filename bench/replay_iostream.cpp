// Baseline: replays a recorded session's units (unidades.h) through
// std::cout and std::cin as they come: each write with one write and one
// flush of std::cout, each run of input consumed with std::getline, a line
// at a time, and get for a last part without an end of line. The floor for
// a program that writes through std::cout. What is written is filler of the
// recorded lengths.
//
// usage: bench_replay_iostream UNITS < SESSION

#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "unidades.h"

int main(int argc, char** argv) {
  std::vector<std::int32_t> unidades;
  if (argc != 2 || !leUnidades(argv[1], unidades)) return 2;
  const std::string enchimento(maiorEscrita(unidades), '.');
  std::string linha;
  for (const std::int32_t u : unidades) {
    if (u > 0) {
      if (!std::cout.write(enchimento.data(), u).flush()) return 1;
      continue;
    }
    for (std::size_t falta = static_cast<std::size_t>(-u); falta > 0;) {
      if (falta == 1) {
        char c = 0;
        if (!std::cin.get(c)) return 1;
        break;
      }
      if (!std::getline(std::cin, linha) || linha.size() + 1 > falta) return 1;
      falta -= linha.size() + 1;
    }
  }
  return 0;
}
