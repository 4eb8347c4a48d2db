// Baseline: replays a session's units (unidades.h) through C stdio, the
// thinnest path that standard C++ offers. Each write is one fwrite to an
// unbuffered stdout, followed, when built with CATALOGO_REPLAY_FFLUSH=1, by
// one fflush, as the program's own buffer hands its writes over (on an
// unbuffered stream the fflush writes nothing: built without it, the replay
// shows what it costs). Each run of input is consumed with fgets, a line at
// a time, and getc for a last part without an end of line; built with
// CATALOGO_REPLAY_DRENA=1, the whole input is read before the first write
// instead, so that the replay is its writes alone. What is written is
// filler of the units' lengths: the cost of a write does not depend on its
// bytes.
//
// usage: bench_replay_fwrite_fflush CYCLES START CYCLE END < SESSION
//        bench_replay_fwrite CYCLES START CYCLE END < SESSION
//        bench_replay_drenado CYCLES START CYCLE END < SESSION

#include <cstdio>
#include <cstring>
#include <vector>

#include "unidades.h"

#if !defined(CATALOGO_REPLAY_FFLUSH) || !defined(CATALOGO_REPLAY_DRENA)
#error "build with CATALOGO_REPLAY_FFLUSH and CATALOGO_REPLAY_DRENA each 0 or 1"
#endif

int main(int argc, char** argv) {
  Sessao sessao;
  if (!leSessao(argc, argv, sessao)) return 2;
  const std::vector<char> enchimento(maiorEscrita(sessao), '.');
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  char linha[4096];
  if (CATALOGO_REPLAY_DRENA == 1) {
    while (std::fread(linha, 1, sizeof linha, stdin) == sizeof linha) {
    }
  }
  const auto escreve = [&](std::size_t n) {
    return std::fwrite(enchimento.data(), 1, n, stdout) == n &&
           (CATALOGO_REPLAY_FFLUSH == 0 || std::fflush(stdout) == 0);
  };
  const auto consome = [&](std::size_t falta) {
    if (CATALOGO_REPLAY_DRENA == 1) return true;
    while (falta > 1) {
      const int cabe = static_cast<int>(falta + 1 < sizeof linha ? falta + 1 : sizeof linha);
      if (std::fgets(linha, cabe, stdin) == nullptr) return false;
      falta -= std::strlen(linha);
    }
    return falta == 0 || std::getc(stdin) != EOF;
  };
  return percorre(sessao, escreve, consome) ? 0 : 1;
}
