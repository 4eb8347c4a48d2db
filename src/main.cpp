#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <system_error>

#include "Catalogo.h"
#include "SaidaConsola.h"
#include "funcoes.h"

namespace {

// Writes the one line on standard error that says what failed, and the
// system's reason when it gave one; yields the program's status.
int falhou(const char* oQue, int erro) {
  std::string linha = std::string("catalogo: ") + oQue;
  if (erro != 0) linha += ": " + std::generic_category().message(erro);
  std::cerr << linha << std::endl;
  return EXIT_FAILURE;
}

}  // namespace

int main() {
  // Nothing reads C's stdin but std::cin, so the streams need not keep step
  // with C stdio. std::cout writes through a plain buffer that reaches the
  // screen, through C's stdout, at each end of line and before each read.
  std::ios::sync_with_stdio(false);
  SaidaConsola saida(std::cout, stdout);

  Catalogo publs;
  publs.processaCatalogo();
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
