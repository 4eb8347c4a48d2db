// Baseline: replays a session's units (unidades.h) with the system calls
// alone: each write with one write(2); the input read with read(2) into a
// buffer of the size that C stdio (glibc) gives a file's, its block size
// when below BUFSIZ and BUFSIZ otherwise, so that its reads are those of
// stdio, and each run of it consumed from there. Nothing can do less: the
// floor under every library. What is written is filler of the units'
// lengths.
//
// usage: bench_replay_posix CYCLES START CYCLE END < SESSION

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "unidades.h"

int main(int argc, char** argv) {
  Sessao sessao;
  if (!leSessao(argc, argv, sessao)) return 2;
  const std::vector<char> enchimento(maiorEscrita(sessao), '.');
  static char entrada[BUFSIZ];
  struct stat estado = {};
  const auto bloco = fstat(0, &estado) == 0 && estado.st_blksize > 0 && estado.st_blksize < BUFSIZ
                         ? static_cast<std::size_t>(estado.st_blksize)
                         : sizeof entrada;
  ssize_t guardados = 0;
  const auto escreve = [&](std::size_t n) {
    return write(1, enchimento.data(), n) == static_cast<ssize_t>(n);
  };
  const auto consome = [&](std::size_t n) {
    for (auto falta = static_cast<ssize_t>(n); falta > 0;) {
      if (guardados == 0 && (guardados = read(0, entrada, bloco)) <= 0) return false;
      const ssize_t tirados = falta < guardados ? falta : guardados;
      guardados -= tirados;
      falta -= tirados;
    }
    return true;
  };
  return percorre(sessao, escreve, consome) ? 0 : 1;
}
