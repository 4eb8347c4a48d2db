// The entry point: runs the menu on the console, then gives the exit status
// and, after a failure, its one line on standard error.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "Catalogo.h"
#include "SaidaConsola.h"
#include "funcoes.h"

namespace {

// Writes the one line on standard error that says what failed, and the
// reason when the system gave one; yields the program's status.
int falhou(const char* oQue, int erro) {
  std::string linha = std::string("catalogo: ") + oQue;
  if (erro != 0) linha += ": " + razaoDoErro(erro);
  std::cerr << linha << fimDeLinha;
  return EXIT_FAILURE;
}

}  // namespace

int main() {
  // std::cout writes through a plain buffer that reaches the screen, through
  // C's stdout, at each end of line and before each read. std::cin keeps
  // reading through C's stdin, as the streams do by default: C stdio then
  // sees every read error, and leaves what was not read to the next reader.
  SaidaConsola saida(std::cout, stdout);
  // Each read flushes std::cout itself, so std::cin need not flush it again.
  std::cin.tie(nullptr);

  Catalogo publs;
  publs.processaCatalogo();
  // The status covers everything written, the last bytes included.
  std::cout.flush();
  switch (estadoDialogo()) {
    case Estado::saidaFalhou:
      return falhou("erro ao escrever na saida padrao", saida.erro());
    case Estado::entradaFalhou:
      return falhou("erro ao ler a entrada padrao", erroLeitura());
    case Estado::continua:
    case Estado::entradaTerminada:
      break;
  }
  return 0;
}
