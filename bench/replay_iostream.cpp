// Baseline: replays a session's units (unidades.h) through std::cout and
// std::cin as they come: each write with one write and one flush of
// std::cout, each run of input consumed with std::getline, a line at a
// time, and get for a last part without an end of line. The floor for a
// program that writes through std::cout. What is written is filler of the
// units' lengths.
//
// usage: bench_replay_iostream CYCLES START CYCLE END < SESSION

#include <iostream>
#include <string>

#include "unidades.h"

int main(int argc, char** argv) {
  Sessao sessao;
  if (!leSessao(argc, argv, sessao)) return 2;
  const std::string enchimento(maiorEscrita(sessao), '.');
  std::string linha;
  const auto escreve = [&](std::size_t n) {
    return static_cast<bool>(
        std::cout.write(enchimento.data(), static_cast<std::streamsize>(n)).flush());
  };
  const auto consome = [&](std::size_t falta) {
    while (falta > 1) {
      if (!std::getline(std::cin, linha) || linha.size() + 1 > falta) return false;
      falta -= linha.size() + 1;
    }
    char c = 0;
    return falta == 0 || static_cast<bool>(std::cin.get(c));
  };
  return percorre(sessao, escreve, consome) ? 0 : 1;
}
